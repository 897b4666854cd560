#!/bin/sh
# Keeps the layers pointing down: no file of src/common includes a subsystem,
# no subsystem but driver includes driver (src/main.cpp may), and no POSIX or
# Windows header is included outside src/common.
#
#   tests/include_graph_test.sh [SRC_DIR]    checks SRC_DIR (default: src)
#   tests/include_graph_test.sh --self-test  shows that each rule catches a
#                                            tree that breaks it
set -eu
here=$(cd "$(dirname "$0")" && pwd)

# Prints every broken rule as FILE: RULE: LINE and fails when there is one.
check() {
  src=$1
  broken=$(
    cd "$src"
    find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | while read -r file; do
      dir=${file%%/*}
      [ "$dir" = "$file" ] && dir=.
      grep -n '^[[:space:]]*#[[:space:]]*include' "$file" | while IFS= read -r line; do
        target=$(printf '%s\n' "$line" | sed -n 's/.*#[[:space:]]*include[[:space:]]*["<]\([^">]*\)[">].*/\1/p')
        case $dir in
          common)
            case $target in
              driver/* | dictionary/* | files/* | format/*)
                echo "$file: common includes a subsystem: $line" ;;
            esac ;;
          dictionary | files | format)
            case $target in
              driver/*) echo "$file: only main.cpp and driver include driver: $line" ;;
            esac ;;
        esac
        if [ "$dir" != common ]; then
          case $target in
            unistd.h | fcntl.h | sys/* | signal.h | dirent.h | poll.h | time.h | termios.h | \
              dlfcn.h | grp.h | pwd.h | pthread.h | spawn.h | sched.h | glob.h | fnmatch.h | \
              libgen.h | utime.h | netdb.h | arpa/* | netinet/*)
              echo "$file: a POSIX header outside common: $line" ;;
            windows.h | win*.h | shellapi.h | io.h | direct.h | conio.h | share.h)
              echo "$file: a Windows header outside common: $line" ;;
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
    mkdir -p "$work/src/common" "$work/src/dictionary" "$work/src/driver" "$work/src/files" "$work/src/format"
    printf '%s\n' '#include "common/console.h"' '#include <string>' >"$work/src/format/ok.cpp"
    printf '%s\n' '#include "format/line_pass.h"' '#include "driver/command_line.h"' >"$work/src/main.cpp"
    printf '%s\n' '#include <unistd.h>' >"$work/src/common/ok.cpp"
    printf '%s\n' '#include <windows.h>' '#include <io.h>' >"$work/src/common/ok_win32.cpp"
    printf '%s\n' '#include "driver/command_line.h"' >"$work/src/driver/ok.cpp"
    [ -n "$1" ] && printf '%s\n' "$2" >"$work/src/$1"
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
  try common/bad.cpp '#include "format/line_pass.h"' \
    'common/bad.cpp: common includes a subsystem: 1:#include "format/line_pass.h"'
  try common/bad.h '  #  include "dictionary/word_list.h"' \
    'common/bad.h: common includes a subsystem: 1:  #  include "dictionary/word_list.h"'
  try format/bad.cpp '#include "driver/command_line.h"' \
    'format/bad.cpp: only main.cpp and driver include driver: 1:#include "driver/command_line.h"'
  try files/bad_test.cpp '#include <sys/stat.h>' \
    'files/bad_test.cpp: a POSIX header outside common: 1:#include <sys/stat.h>'
  try driver/bad.cpp '#include <fcntl.h>' \
    'driver/bad.cpp: a POSIX header outside common: 1:#include <fcntl.h>'
  try main.cpp '#include <signal.h>' \
    'main.cpp: a POSIX header outside common: 1:#include <signal.h>'
  try files/bad_win32.cpp '#include <windows.h>' \
    'files/bad_win32.cpp: a Windows header outside common: 1:#include <windows.h>'
  try main.cpp '#include <io.h>' \
    'main.cpp: a Windows header outside common: 1:#include <io.h>'
  try format/bad.cpp '#include <winbase.h>' \
    'format/bad.cpp: a Windows header outside common: 1:#include <winbase.h>'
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
