#!/usr/bin/env bash
# Runs a command on a desktop of its own: an Xvfb display with the openbox window manager, as a
# user's window manager places, stacks and reparents the program's windows (the offscreen
# platform has none). desktop-session.sh COMMAND [ARGS...]; exits with the command's status.
set -euo pipefail

display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "desktop-session: no free X display" >&2; exit 1; }

Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$wm" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
DISPLAY="$display" openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The window manager is there once it has named itself on the root window.
for _ in $(seq 1 100); do
  DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@"
