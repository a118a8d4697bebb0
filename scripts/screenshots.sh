#!/usr/bin/env bash
# Takes the README's screenshots of every page under Xvfb: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target vexmora_screenshots >/dev/null
display=:$((90 + RANDOM % 9))
# Large enough for the window at twice the scale.
Xvfb "$display" -screen 0 2400x1600x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
shots=$root/docs/screenshots
mkdir -p "$shots/1024x700" "$shots/scale-2"
# At the default size, every page and window; then the pages larger, and at twice the scale.
DISPLAY=$display "$build/tests/vexmora_screenshots" "$root/data" "$shots"
DISPLAY=$display "$build/tests/vexmora_screenshots" "$root/data" "$shots/1024x700" 1024x700
DISPLAY=$display QT_SCALE_FACTOR=2 "$build/tests/vexmora_screenshots" "$root/data" "$shots/scale-2" 800x557
ls -R "$shots"
