#!/usr/bin/env bash
# Runs every fuzz target for the given number of seconds on its seed corpus (tests/fuzz/corpus),
# with new inputs kept in the build folder. Usage: fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1 seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
mkdir -p "$build/fuzz-runs"
for target in "$build"/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  seeds="$root/tests/fuzz/corpus/${name#fuzz_}"
  found="$build/fuzz-runs/found/$name"
  mkdir -p "$found" "$build/fuzz-runs/crashes"
  echo "fuzz: $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$build/fuzz-runs/crashes/$name-" -print_final_stats=1 "$found" "$seeds" \
      >"$build/fuzz-runs/$name.log" 2>&1; then
    echo "fuzz: $name FAILED; see $build/fuzz-runs/$name.log" >&2
    tail -30 "$build/fuzz-runs/$name.log" >&2
    status=1
  fi
  grep -E "^stat::number_of_executed_units" "$build/fuzz-runs/$name.log" || true
done
exit $status
