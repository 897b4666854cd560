#!/bin/sh
# Packs the Windows build's ZIP with CPack, checks what it holds, and runs
# the program it holds under wine in a directory without a word list, so that
# the list beside the program is the one found.
#   tests/windows/zip_test.sh CPACK BUILD_DIR TOP_FOLDER SOURCE_DIR
set -eu
cpack=$1 build=$2 top=$3 source=$4
cmake=$(dirname "$cpack")/cmake

if [ ! -w "$build" ]; then
  echo "SKIP: the build tree $build is not writable here, and packing installs into it"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G ZIP"; }
zip=$work/out/$top.zip
[ -f "$zip" ] || fail "no $top.zip: $(ls "$work/out")"
(cd "$work" && "$cmake" -E tar xf "$zip")
"$cmake" -E tar tf "$zip" | sort
for file in recase.exe RECASE.DAT masm61.dat README.md LICENSE recase.txt doc/compatibility.md \
            doc/word-list.md doc/editors.md doc/ci.md; do
  [ -f "$work/$top/$file" ] || fail "the ZIP holds no $top/$file"
done
cmp "$work/$top/RECASE.DAT" "$source/data/RECASE.DAT" || fail "RECASE.DAT differs from data/RECASE.DAT"
cmp "$work/$top/LICENSE" "$source/LICENSE" || fail "LICENSE differs from the repository's"
. "$source/tests/support/doc_links.sh"
broken=$(doc_links "$work/$top")
[ -z "$broken" ] || fail "links of the documents in the ZIP lead nowhere: $broken"
grep -q '^NAME' "$work/$top/recase.txt" || fail "recase.txt is not the manual as text"
if LC_ALL=C grep -q "$(printf '\b')" "$work/$top/recase.txt"; then fail "recase.txt holds backspaces"; fi

# Only the system's DLLs: the runtimes are linked in.
if command -v x86_64-w64-mingw32-objdump >/dev/null; then
  dlls=$(x86_64-w64-mingw32-objdump -p "$work/$top/recase.exe" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
  echo "recase.exe imports: $dlls"
  for dll in $dlls; do
    case $dll in
      kernel32.dll | msvcrt.dll | shell32.dll | advapi32.dll | user32.dll | ntdll.dll) ;;
      *) fail "recase.exe imports $dll, which Windows does not bring" ;;
    esac
  done
fi

if ! command -v wine >/dev/null; then
  echo "SKIP: the ZIP is sound, but wine cannot be had here to run its program"
  exit 77
fi
mkdir "$work/run"
cp "$source/examples/clock.asm" "$work/run/"
(cd "$work/run" && WINEDEBUG=-all wine "$work/$top/recase.exe" clock >"$work/out.txt" 2>"$work/screen.txt") ||
  { cat "$work/out.txt" "$work/screen.txt"; fail "recase.exe clock"; }
grep -q 'Converting clock.asm => clock.FMT' "$work/screen.txt" || fail "no progress row: $(cat "$work/screen.txt")"
grep -q '^        mov     ax, @data' "$work/run/clock.FMT" || fail "clock.FMT is not converted"
[ "$(tail -c 1 "$work/run/clock.FMT" | od -An -tu1 | tr -d ' ')" = 26 ] || fail "clock.FMT has no closing Ctrl-Z"
echo "the ZIP holds the program, its lists and documents, and its program runs"
