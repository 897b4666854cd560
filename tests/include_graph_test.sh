#!/bin/sh
# Keeps the layers pointing down: src/main.cpp above driver, driver above dos
# and modes, which stand side by side and never include each other, both
# above core, core above platform and platform above base. Nothing includes
# driver but src/main.cpp, and no POSIX or Windows header is included outside
# src/platform.
#
#   tests/include_graph_test.sh [SRC_DIR]    checks SRC_DIR (default: src)
#   tests/include_graph_test.sh --self-test  shows that each rule catches a
#                                            tree that breaks it
set -eu
here=$(cd "$(dirname "$0")" && pwd)

# The layer's rank: a file may include its own layer and those of lower rank.
rank() {
  case $1 in
    base) echo 0 ;;
    platform) echo 1 ;;
    core) echo 2 ;;
    dos | modes) echo 3 ;;
    driver) echo 4 ;;
    .) echo 5 ;;
    *) echo "" ;;
  esac
}

# Prints every broken rule as FILE: RULE: LINE and fails when there is one.
check() {
  src=$1
  broken=$(
    cd "$src"
    find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | while read -r file; do
      dir=${file%%/*}
      [ "$dir" = "$file" ] && dir=.
      from=$(rank "$dir")
      [ -n "$from" ] || echo "$file: a folder outside the layers: $dir"
      grep -n '^[[:space:]]*#[[:space:]]*include' "$file" | while IFS= read -r line; do
        target=$(printf '%s\n' "$line" | sed -n 's/.*#[[:space:]]*include[[:space:]]*["<]\([^">]*\)[">].*/\1/p')
        layer=${target%%/*}
        to=$(rank "$layer")
        if [ "$layer" != "$target" ] && [ -n "$to" ] && [ "$layer" != . ] && [ -n "$from" ]; then
          if [ "$layer" = driver ] && [ "$dir" != driver ] && [ "$dir" != . ]; then
            echo "$file: only main.cpp and driver include driver: $line"
          elif { [ "$dir" = dos ] && [ "$layer" = modes ]; } || { [ "$dir" = modes ] && [ "$layer" = dos ]; }; then
            echo "$file: dos and modes do not include each other: $line"
          elif [ "$to" -gt "$from" ]; then
            echo "$file: $dir includes a layer above it: $line"
          fi
        fi
        if [ "$dir" != platform ]; then
          case $target in
            unistd.h | fcntl.h | sys/* | signal.h | dirent.h | poll.h | time.h | termios.h | \
              dlfcn.h | grp.h | pwd.h | pthread.h | spawn.h | sched.h | glob.h | fnmatch.h | \
              libgen.h | utime.h | netdb.h | arpa/* | netinet/*)
              echo "$file: a POSIX header outside platform: $line" ;;
            windows.h | win*.h | shellapi.h | io.h | direct.h | conio.h | share.h)
              echo "$file: a Windows header outside platform: $line" ;;
          esac
        fi
      done
    done
  )
  if [ -n "$broken" ]; then
    printf '%s\n' "$broken"
    return 1
  fi
}

# Each case: a file, its text, and what the check must say of it ("" when the
# tree is sound).
self_test() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/recase-include-XXXXXX")
  trap 'rm -rf "$work"' EXIT
  failures=0
  try() {
    rm -rf "$work/src"
    mkdir -p "$work/src/base" "$work/src/platform" "$work/src/core" "$work/src/dos" "$work/src/modes" \
      "$work/src/driver"
    printf '%s\n' '#include <cstdint>' >"$work/src/base/ok.h"
    printf '%s\n' '#include "base/ok.h"' '#include <unistd.h>' >"$work/src/platform/ok.cpp"
    printf '%s\n' '#include <windows.h>' '#include <io.h>' >"$work/src/platform/ok_win32.cpp"
    printf '%s\n' '#include "platform/ok.h"' '#include "base/ok.h"' '#include "support/lines.h"' \
      >"$work/src/core/ok.cpp"
    printf '%s\n' '#include "core/ok.h"' '#include "platform/ok.h"' >"$work/src/dos/ok.cpp"
    printf '%s\n' '#include "core/ok.h"' '#include <string>' >"$work/src/modes/ok.cpp"
    printf '%s\n' '#include "dos/ok.h"' '#include "modes/ok.h"' '#include "driver/ok.h"' >"$work/src/driver/ok.cpp"
    printf '%s\n' '#include "driver/command_line.h"' '#include "dos/ok.h"' '#include "platform/ok.h"' \
      >"$work/src/main.cpp"
    [ -n "$1" ] && mkdir -p "$(dirname "$work/src/$1")" && printf '%s\n' "$2" >"$work/src/$1"
    said=$(check "$work/src" 2>&1) && status=0 || status=1
    if [ -z "$3" ] && [ $status -ne 0 ]; then
      echo "FAIL: a sound tree is refused: $said"
      failures=$((failures + 1))
    elif [ -n "$3" ] && { [ $status -eq 0 ] || [ "$said" != "$3" ]; }; then
      echo "FAIL: $1 with '$2': want '$3', got '$said' (status $status)"
      failures=$((failures + 1))
    fi
  }
  try "" "" ""
  try base/bad.h '#include "platform/console.h"' \
    'base/bad.h: base includes a layer above it: 1:#include "platform/console.h"'
  try platform/bad.cpp '  #  include "core/word_list.h"' \
    'platform/bad.cpp: platform includes a layer above it: 1:  #  include "core/word_list.h"'
  try core/bad.cpp '#include "dos/line_reader.h"' \
    'core/bad.cpp: core includes a layer above it: 1:#include "dos/line_reader.h"'
  try core/bad_test.cpp '#include "modes/text_convert.h"' \
    'core/bad_test.cpp: core includes a layer above it: 1:#include "modes/text_convert.h"'
  try dos/bad.cpp '#include "modes/in_place.h"' \
    'dos/bad.cpp: dos and modes do not include each other: 1:#include "modes/in_place.h"'
  try modes/bad.h '#include "dos/dos_files.h"' \
    'modes/bad.h: dos and modes do not include each other: 1:#include "dos/dos_files.h"'
  try modes/bad.cpp '#include "driver/long_options.h"' \
    'modes/bad.cpp: only main.cpp and driver include driver: 1:#include "driver/long_options.h"'
  try platform/bad.h '#include "driver/command_line.h"' \
    'platform/bad.h: only main.cpp and driver include driver: 1:#include "driver/command_line.h"'
  try extra/bad.cpp '#include "base/ok.h"' \
    'extra/bad.cpp: a folder outside the layers: extra'
  try core/bad_test.cpp '#include <sys/stat.h>' \
    'core/bad_test.cpp: a POSIX header outside platform: 1:#include <sys/stat.h>'
  try driver/bad.cpp '#include <fcntl.h>' \
    'driver/bad.cpp: a POSIX header outside platform: 1:#include <fcntl.h>'
  try main.cpp '#include <signal.h>' \
    'main.cpp: a POSIX header outside platform: 1:#include <signal.h>'
  try dos/bad_win32.cpp '#include <windows.h>' \
    'dos/bad_win32.cpp: a Windows header outside platform: 1:#include <windows.h>'
  try main.cpp '#include <io.h>' \
    'main.cpp: a Windows header outside platform: 1:#include <io.h>'
  try base/bad.h '#include <winbase.h>' \
    'base/bad.h: a Windows header outside platform: 1:#include <winbase.h>'
  if [ $failures -ne 0 ]; then
    echo "$failures case(s) of the include check failed"
    return 1
  fi
  echo "the include check catches every broken rule"
}

if [ "${1:-}" = --self-test ]; then
  self_test
else
  check "${1:-$here/../src}" && echo "the includes keep the layers"
fi
