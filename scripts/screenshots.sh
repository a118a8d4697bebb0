#!/usr/bin/env bash
# Takes the README's screenshots of every page under Xvfb: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target vexmora_screenshots >/dev/null
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
DISPLAY=$display "$build/tests/vexmora_screenshots" "$root/data" "$root/docs/screenshots"
ls "$root/docs/screenshots"
