#!/usr/bin/env bash
# Times --check over a tree of 10,000 small sources in 1,000 folders (10
# groups of 100) with the word list found four ways: one list at the top of
# the tree, which every file finds by looking up (one); a list in each of the
# 1,000 folders, copies of one list (each), which the run loads once, or
# each with a word of its own (distinct), which it loads 1,000 times; and
# --words naming the one list, which searches nothing (words). Prints the median, least and greatest wall seconds of each
# and the ratios; with strace installed, also how often the run with a list
# in each folder opened a list.
#
#   bench/list_tree.sh      RUNS=n sets the measured runs per case (default 7)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${RECASE_BENCH_BUILD:-$root/build-bench}
runs=${RUNS:-7}

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
echo "== building in $build"
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DRECASE_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target recase >/dev/null
recase=$build/recase

work=$build/list-tree
rm -rf "$work"
mkdir -p "$work"
echo "== making the tree in $work"
awk -v d="$work/tree" 'BEGIN {
  for (g = 0; g < 10; g++) for (l = 0; l < 100; l++) {
    dir = d "/g" g "/d" l
    system("mkdir -p " dir)
    for (i = 0; i < 10; i++) {
      f = dir "/f" i ".asm"
      printf "start:  MOV AX,%d   ; Load\n        Add AX,BX\n        RET\n", i > f
      close(f)
    }
  } }'

# median, least and greatest of the arguments
stats() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%.3f %.3f %.3f", v[int((NR + 1) / 2)], v[1], v[NR] }'; }

# run_case NAME ARGS...: RUNS timed runs of recase --check ARGS in the tree
declare -A median
run_case() {
  local name=$1 times=() start end
  shift
  (cd "$work/tree" && "$recase" --check "$@" >/dev/null) || [ $? -eq 1 ]
  for ((r = 0; r < runs; r++)); do
    start=$(date +%s.%N)
    (cd "$work/tree" && "$recase" --check "$@" >/dev/null) || [ $? -eq 1 ]
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")
  done
  read -r med least most <<<"$(stats "${times[@]}")"
  median[$name]=$med
  printf '  %-6s median %s s, least %s s, greatest %s s (%d runs)\n' "$name" "$med" "$least" "$most" "$runs"
}

echo "== --check . over 10,000 files in 1,000 folders"
cp "$root/data/RECASE.DAT" "$work/tree/RECASE.DAT"
run_case one .
run_case words --words "$work/tree/RECASE.DAT" .
find "$work/tree" -mindepth 2 -type d -name 'd*' -exec cp "$root/data/RECASE.DAT" {}/RECASE.DAT \;
run_case each .
n=0
for list in "$work"/tree/g*/d*/RECASE.DAT; do
  n=$((n + 1))
  printf ' w%d \r\n' "$n" >>"$list"
done
run_case distinct .
awk -v o="${median[one]}" -v e="${median[each]}" -v d="${median[distinct]}" -v w="${median[words]}" 'BEGIN {
  printf "  each / one:     %.2f   (target <= 1.2)\n", e / o
  printf "  distinct / one: %.2f\n", d / o
  printf "  one / words:    %.2f\n", o / w
}'

if command -v strace >/dev/null; then
  (cd "$work/tree" && strace -f -e trace=open,openat -o "$work/opens.txt" "$recase" --check . >/dev/null) || true
  opened=$(grep -c 'RECASE\.DAT' "$work/opens.txt" || true)
  distinct=$(grep -o '"[^"]*RECASE\.DAT"' "$work/opens.txt" | sort -u | wc -l)
  echo "  opens of a list with a distinct list in each folder: $opened, of $distinct lists"
fi
