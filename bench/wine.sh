#!/usr/bin/env bash
# Times the Windows build once under wine beside the Linux build, on the
# generated sources of 1, 10 and 100 MiB (the DOS run, and --stdout into a
# file). Builds both with optimisation: the Linux one in build-bench/ as
# bench/run.sh does, recase.exe in build-bench-win/ with the MinGW-w64
# toolchain. Wine's own start (a wineserver kept running) is in every run,
# so the figures say what a user of wine sees, not what Windows would.
#
#   bench/wine.sh            RUNS=n sets the measured runs per case (default 3)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${RECASE_BENCH_BUILD:-$root/build-bench}
build_win=${RECASE_BENCH_WIN_BUILD:-$root/build-bench-win}
runs=${RUNS:-3}
sizes=(1 10 100)

echo "== building in $build and $build_win"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRECASE_BENCH=ON -DRECASE_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target recase gen_source measure >/dev/null
cmake -S "$root" -B "$build_win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DRECASE_TESTS=OFF >/dev/null
cmake --build "$build_win" -j"$(nproc)" --target recase >/dev/null
measure=$build/bench/measure

work=$build/wine-work
rm -rf "$work"
mkdir -p "$work"
cp "$root/data/RECASE.DAT" "$work/RECASE.DAT"
for s in "${sizes[@]}"; do "$build/bench/gen_source" "${s}M" >"$work/S$s.ASM"; done

export WINEDEBUG=-all
sh "$root/tests/windows/wine_session.sh" start
trap 'sh "$root/tests/windows/wine_session.sh" stop >/dev/null' EXIT
# wine's cost of starting any program, with the session up.
start=$("$measure" "$runs" /dev/null /dev/null - wine "$build_win/recase.exe" --version | cut -d' ' -f1)

cd "$work"
printf '%-8s %-26s %10s %9s %11s\n' size program seconds MiB/s "x Linux"
for s in "${sizes[@]}"; do
  linux=$("$measure" "$runs" /dev/null "screen$s.log" "S$s.FMT" "$build/recase" "S$s" | cut -d' ' -f1)
  cp "S$s.FMT" "S$s.linux"
  windows=$("$measure" "$runs" /dev/null "screen$s.log" "S$s.FMT" wine "$build_win/recase.exe" "S$s" | cut -d' ' -f1)
  cmp -s "S$s.FMT" "S$s.linux" || { echo "the outputs of the two builds differ for $s MiB" >&2; exit 1; }
  linux_out=$("$measure" "$runs" "S$s.out" /dev/null "S$s.out" "$build/recase" --stdout "S$s.ASM" | cut -d' ' -f1)
  windows_out=$("$measure" "$runs" "S$s.out" /dev/null "S$s.out" wine "$build_win/recase.exe" --stdout "S$s.ASM" |
    cut -d' ' -f1)
  awk -v s="$s" -v l="$linux" -v w="$windows" -v lo="$linux_out" -v wo="$windows_out" 'BEGIN {
    printf "%-8s %-26s %10.4f %9.1f %10.2fx\n", s " MiB", "recase (Linux)", l, s / l, 1
    printf "%-8s %-26s %10.4f %9.1f %10.2fx\n", s " MiB", "recase.exe under wine", w, s / w, w / l
    printf "%-8s %-26s %10.4f %9.1f %10.2fx\n", s " MiB", "--stdout (Linux)", lo, s / lo, 1
    printf "%-8s %-26s %10.4f %9.1f %10.2fx\n", s " MiB", "--stdout, exe under wine", wo, s / wo, wo / lo }'
done
printf 'wine starting recase.exe --version: %.4f s\n' "$start"
echo "the outputs of both builds are the same bytes at every size"
