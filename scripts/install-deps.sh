#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# As root it uses apt-get directly, otherwise sudo; without either it lists the packages and stops.
set -euo pipefail

packages=(
  cmake ninja-build g++ make
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev
  librtmidi-dev libjack-jackd2-dev libgtest-dev libbenchmark-dev
  jackd2 xvfb openbox x11-utils xdotool
  clang libclang-rt-14-dev
  appstream desktop-file-utils dpkg-dev
  g++-mingw-w64-x86-64-posix googletest wine wine64
)

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-deps: not a Debian system; make sure these (or your system's equivalents) are installed:"
  echo "  ${packages[*]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "install-deps: these Debian packages are missing: ${missing[*]}" >&2
  echo "install-deps: run as root, or install sudo, or install them yourself:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${run[@]}" apt-get update
# jackd2 otherwise stops to ask about realtime priority.
echo "jackd2 jackd/tweak_rt_limits boolean false" | "${run[@]}" debconf-set-selections
"${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
