#!/usr/bin/env bash
# Runs a Windows program under wine in the wine prefix of the build folder it lies in (the
# folder that holds CMakeCache.txt), with wine's own messages off. The first run makes the
# prefix and waits for wineboot, under a lock, so that no test waits for it; wine's server then
# stays up for a while after its last program, so that each test need not start it again.
# `wine-run.sh --boot BUILD` only makes the prefix.
set -euo pipefail

if [ "${1:-}" = "--boot" ]; then
  build=$(cd "$2" && pwd)
  program=
else
  program=$1
  shift
  build=$(cd "$(dirname "$program")" && pwd)
  while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
  [ "$build" = / ] && build=$(cd "$(dirname "$program")" && pwd)
fi

export WINEPREFIX="$build/wine-prefix"
export WINEDEBUG=-all
# No Mono or Gecko installer at the first start, and no X display: the tests open no window.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init </dev/null >"$build/wineboot.log" 2>&1 9>&-
    wineserver -w 9>&-
  fi
  # Started here unless it runs already (then this one stops at once, with status 2). Wine's
  # services start with a server's first program, and keep the output they inherit open: they
  # start here on no one's output, or ctest and the test listing would wait for them to end.
  # (Neither may inherit the lock.)
  if wineserver -p 30 >/dev/null 2>&1 9>&-; then
    wine cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$build/wine-prefix.lock"

[ -z "$program" ] && exit 0
exec wine "$program" "$@"
