#!/bin/sh
# Runs one fuzz target for a while:
#
#   fuzz/run.sh TARGET SECONDS [BUILD_DIR]
#
# TARGET is line_reader, word_list or conversion; BUILD_DIR defaults to
# build-fuzz beside this directory and is configured with clang and built
# when needed. New inputs are kept in BUILD_DIR/fuzz/corpus/TARGET and
# inputs that fail in BUILD_DIR/fuzz/findings; the seeds in fuzz/corpus are
# only read. JOBS=N runs N fuzzing processes side by side.
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 line_reader|word_list|conversion SECONDS [BUILD_DIR]" >&2
  exit 2
fi
target=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
build=${3:-$root/build-fuzz}
case $target in
  line_reader|word_list|conversion) ;;
  *) echo "$0: no fuzz target $target" >&2; exit 2 ;;
esac

if [ ! -f "$build/CMakeCache.txt" ]; then
  CXX=${CXX:-clang++} cmake -S "$root" -B "$build" -G Ninja -DRECASE_FUZZ=ON
fi
cmake --build "$build" --target "fuzz_$target"

corpus=$build/fuzz/corpus/$target
findings=$build/fuzz/findings
mkdir -p "$corpus" "$findings"
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
  -fork="${JOBS:-0}" \
  -dict="$root/fuzz/recase.dict" -artifact_prefix="$findings/$target-" \
  "$corpus" "$root/fuzz/corpus/$target"
