#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a while, each from its seed corpus in
# tests/fuzz/corpus/<target>/, and fails when one finds a crash, a sanitizer report or a hang.
#   tools/run-fuzzers.sh <fuzz build folder> <seconds per target>
# New corpus entries go to a scratch folder under the build folder, never into tests/fuzz/corpus;
# inputs that fail are kept as <build folder>/fuzz-artifacts/<target>-crash-... for replaying.
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: run-fuzzers.sh <fuzz build folder> <seconds per target>}
seconds=${2:-20}
build=$(cd "$build" && pwd)

mapfile -t targets < <(find "$build/tests/fuzz" -maxdepth 1 -type f -name '*_fuzz' -perm -u+x | sort)
if [ ${#targets[@]} -eq 0 ]; then
  echo "No fuzz targets in $build/tests/fuzz" >&2
  exit 1
fi

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
failed=()
for target in "${targets[@]}"; do
  name=$(basename "$target")
  scratch="$build/fuzz-corpus/$name"
  rm -rf "$scratch"
  mkdir -p "$scratch"
  seeds="$repo/tests/fuzz/corpus/$name"
  [ -d "$seeds" ] && cp -r "$seeds/." "$scratch/"
  echo "== $name: ${seconds}s from $(find "$scratch" -type f | wc -l) seeds"
  # -timeout: one input running longer than 10 s counts as a hang.
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/$name-" "$scratch" > "$build/fuzz-$name.log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$build/fuzz-$name.log" || true
  else
    tail -n 30 "$build/fuzz-$name.log"
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzz targets that failed: ${failed[*]} (inputs in $artifacts)"
  exit 1
fi
echo "All ${#targets[@]} fuzz targets ran ${seconds}s without a failure"
