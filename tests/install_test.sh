#!/usr/bin/env bash
# Installs the build into a temporary prefix and converts a source of its own
# with the installed program, in a directory without RECASE.DAT, so that the
# list installed with it is the one found.
# Checks the documents it installs too: the licence, and their links.
#   tests/install_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake=$1 build=$2 source=$3

# Installing writes the manifest install_manifest.txt into the build tree.
if [ ! -w "$build" ]; then
  echo "SKIP: the build tree $build is not writable here, and installing writes its manifest there"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }

[ -x "$prefix/bin/recase" ] || fail "bin/recase is missing or not executable"
for list in RECASE.DAT masm61.dat; do
  cmp -s "$source/data/$list" "$prefix/share/recase/$list" || fail "share/recase/$list differs from data/$list"
done
cmp -s "$source/doc/recase.1" "$prefix/share/man/man1/recase.1" ||
  fail "share/man/man1/recase.1 differs from doc/recase.1"
docs=$prefix/share/doc/recase
for doc in README.md doc/word-list.md doc/compatibility.md doc/editors.md doc/ci.md; do
  [ -s "$docs/$doc" ] || fail "share/doc/recase/$doc is missing"
done
# The licence: MIT, the holders named, installed with the documents.
grep -qx 'MIT License' "$source/LICENSE" &&
  grep -Eqx 'Copyright \(c\) [0-9]{4}(-[0-9]{4})? The RECASE authors' "$source/LICENSE" ||
  fail "LICENSE is not the MIT licence of The RECASE authors"
cmp -s "$source/LICENSE" "$docs/LICENSE" || fail "share/doc/recase/LICENSE differs from LICENSE"
# The documents that the manual page names are where it says.
for doc in $(grep -o 'share/doc/recase/[^ ,]*' "$source/doc/recase.1"); do
  [ -f "$prefix/$doc" ] || fail "the manual page names $doc, which the install lacks"
done
# Every relative link of the installed documents reaches an installed file.
. "$source/tests/support/doc_links.sh"
broken=$(doc_links "$docs")
[ -z "$broken" ] || fail "links of the installed documents lead nowhere:
$broken"

# No list of the user's own is looked at: a home of its own, no XDG_CONFIG_HOME.
export HOME=$work/home
unset XDG_CONFIG_HOME
mkdir "$HOME"

# A directory without RECASE.DAT: the list installed with the program is used.
run=$work/run
mkdir "$run"
printf '%s\r\n' \
  '        .model small' \
  '        .code' \
  'start:  MOV AX,@data   ; Set DS' \
  '        Mov Dx, OFFSET msg' \
  "msg     db \"MOV AX\", 13, 10, '\$'" \
  'COMMENT *' \
  '  MOV stays' \
  '*' \
  '        end start' >"$run/hello.asm"

# switch | expected hello.FMT without its CR LF line ends and closing Ctrl-Z
cases=(
  "|        .MODEL SMALL
        .CODE
start:  mov ax,@data   ; Set DS
        mov dx, OFFSET msg
msg     DB \"MOV AX\", 13, 10, '\$'
COMMENT *
  MOV stays
*
        END start"
  "-u|        .MODEL SMALL
        .CODE
start:  MOV AX,@DATA   ; Set DS
        MOV DX, OFFSET msg
msg     DB \"MOV AX\", 13, 10, '\$'
COMMENT *
  MOV stays
*
        END start"
  "/l|        .model small
        .code
start:  mov ax,@data   ; Set DS
        mov dx, offset msg
msg     db \"MOV AX\", 13, 10, '\$'
comment *
  MOV stays
*
        end start"
)
for entry in "${cases[@]}"; do
  switch=${entry%%|*}
  want=${entry#*|}
  rm -f "$run/hello.FMT"
  status=0
  (cd "$run" && "$prefix/bin/recase" $switch HELLO 2>"$work/screen") || status=$?
  [ "$status" -eq 0 ] || fail "recase $switch HELLO: status $status"
  expected=$work/expected
  { while IFS= read -r line; do printf '%s\r\n' "$line"; done <<<"$want"; printf '\032'; } >"$expected"
  cmp -s "$expected" "$run/hello.FMT" ||
    fail "recase $switch HELLO wrote: $(cat -A "$run/hello.FMT")"
  screen=$(printf 'Converting hello.asm => hello.FMT, Processing line: ')
  for n in 1 2 3 4 5 6 7 8 9; do screen+=$(printf '%6d\b\b\b\b\b\b' "$n"); done
  screen+=$'\r'
  [ "$(cat "$work/screen")" = "$screen" ] ||
    fail "recase $switch HELLO showed: $(cat -A "$work/screen")"
done

echo "installed under $prefix and converted hello.asm under three switches"

# A list in the current directory comes before the installed one.
printf ' MOV \r\n' >"$run/RECASE.DAT"
printf 'mov ax\r\n' >"$run/two.asm"
(cd "$run" && "$prefix/bin/recase" two 2>/dev/null) || fail "recase two with a list of its own"
[ "$(cat "$run/two.FMT")" = $'MOV ax\r\n\032' ] || fail "the current directory's list was not used: $(cat -A "$run/two.FMT")"
