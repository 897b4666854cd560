#!/bin/sh
# The soak, not part of the test suite: converts a generated source of
# SIZE_MB megabytes (2048 unless given) in one run, compares the output as it
# streams with what the generator expects, and checks that the peak memory is
# that of a run over 1 MB.
#
#   tests/soak/soak.sh [SIZE_MB] [BUILD_DIR] [-U|-L]
#
# BUILD_DIR defaults to build beside the sources and is built first. The
# work files (about twice SIZE_MB) go to a directory below $TMPDIR or /tmp,
# which is removed afterwards.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
size=${1:-2048}
build=${2:-$root/build}
flag=${3:-}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target recase
build=$(cd "$build" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/recase-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
"${CXX:-c++}" -std=c++20 -O2 -I"$root/tests" -o "$work/soak_check" "$root/tests/soak/soak_check.cpp"
mkdir "$work/run"
"$work/soak_check" "$build/recase" "$work/run" "$size" $flag
