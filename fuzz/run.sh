#!/usr/bin/env bash
# Builds the fuzz targets with clang++ in build-fuzz (beside the normal build, which it leaves
# alone) and runs each of them from its seeds in fuzz/corpus: 20 seconds each, or as many
# seconds each as the first argument says (fuzz/run.sh 600). New inputs go to
# build-fuzz/corpus, a failing input to build-fuzz/artifacts; a failure ends the script with
# a non-zero status.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
case "$seconds" in
  ''|*[!0-9]*) echo "usage: fuzz/run.sh [seconds per target]" >&2; exit 2 ;;
esac
build="$here/build-fuzz"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz/run.sh: the fuzz targets are built with clang++, which is not installed" \
       "(on Debian: apt-get install clang libclang-rt-14-dev)" >&2
  exit 2
fi

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFUZZ=ON >/dev/null
cmake --build "$build" -j2 --target fuzz_book fuzz_keys fuzz_page fuzz_search fuzz_state fuzz_cache \
  >/dev/null

# The longest input of each target (a book reaches past the text buffer through its first byte,
# not its length).
declare -A maxlen=([book]=2048 [keys]=512 [page]=2048 [search]=4096 [state]=4096 [cache]=4096)
mkdir -p "$build/artifacts"
for target in book keys page search state cache; do
  work="$build/corpus/$target"
  log="$build/fuzz_$target.log"
  mkdir -p "$work"
  echo "fuzz_$target: $seconds s"
  status=0
  # No memory watch thread (-rss_limit_mb=0): beside a second thread every getc of the book
  # loader takes a lock, which costs the book target a third of its speed. An allocation of
  # more than 2 GB still counts as a failure.
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="${maxlen[$target]}" \
    -rss_limit_mb=0 -malloc_limit_mb=2048 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$work" "$here/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec|stat::new_units_added)' \
    "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "fuzz_$target found a failure (status $status); the input is in $build/artifacts" >&2
    exit 1
  fi
done
