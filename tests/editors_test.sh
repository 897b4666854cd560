#!/usr/bin/env bash
# Runs every editor set-up of doc/editors.md that is marked "<!-- check: NAME -->"
# exactly as it stands there, in the editor itself, on a source with a
# COMMENT warning (written to standard error, which must stay out of the
# buffer); then once more with recase failing, which must leave the buffer
# as it was. An editor that is not installed is skipped with a message.
#   tests/editors_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd) source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export HOME=$work/home PATH="$build:$PATH"
unset XDG_CONFIG_HOME
mkdir "$HOME"
# A recase that fails, as one without a word list does.
mkdir "$work/failing"
printf '#!/bin/sh\necho "recase: no list" >&2\nexit 1\n' >"$work/failing/recase"
chmod +x "$work/failing/recase"
failing="PATH=$work/failing:$PATH"

# block FILE NAME: the command block after the marker for NAME in FILE.
. "$(dirname "$0")/support/marked_block.sh"

source_text=$'start:  MOV AX,1   ; MOV\n  comment  \n        END start\n'
converted=$'start:  mov ax,1   ; MOV\n  COMMENT  \n        END start\n'

# Runs editor $1 with the set-up of block $1 in file $2 of a fresh directory,
# then the command line $3 (the file is a.asm); checks a.asm against $4.
try() {
  local name=$1 setup=$2 command=$3 want=$4 dir
  dir=$(mktemp -d "$work/$name-XXXXXX")
  block "$source/doc/editors.md" "$name" >"$dir/$setup"
  [ -s "$dir/$setup" ] || fail "doc/editors.md has no block marked '$name'"
  printf '%s' "$source_text" >"$dir/a.asm"
  (cd "$dir" && timeout 60 bash -c "$command") >"$dir/log" 2>&1 || fail "$name: $(tail -5 "$dir/log")"
  [ "$(cat "$dir/a.asm")" = "$(printf '%s' "$want")" ] || fail "$name left: $(cat -A "$dir/a.asm")"
  echo "$name: $5"
}

# block | set-up file | program | how the program runs on a.asm; then the
# command that converts the whole buffer, and one for gq where there is one.
editors=(
  "vim|asm.vim|vim|vim -N -es -u NONE -i NONE a.asm -c 'source asm.vim'|-c Recase -c wq|-c 'normal! gggqG' -c wq"
  "neovim|init.lua|nvim|nvim --headless -u init.lua -i NONE a.asm -c 'set filetype=asm'|-c Recase -c wq|-c 'normal! gggqG' -c wq"
  "emacs|init.el|emacs|emacs --batch -Q -l init.el a.asm|-f recase-buffer -f save-buffer|"
)
ran=0
for entry in "${editors[@]}"; do
  IFS='|' read -r name setup program run whole lines <<<"$entry"
  if ! command -v "$program" >/dev/null; then
    echo "SKIP $name: $program is not installed"
    continue
  fi
  try "$name" "$setup" "$run $whole </dev/null" "$converted" "converts the buffer"
  [ -z "$lines" ] || try "$name" "$setup" "$run $lines </dev/null" "$converted" "gq converts the lines"
  try "$name" "$setup" "$failing $run $whole </dev/null" "$source_text" "a failing recase leaves the buffer"
  ran=$((ran + 1))
done
[ "$ran" -gt 0 ] || { echo "SKIP: none of vim, nvim and emacs is installed"; exit 77; }
echo "$ran editor set-ups work as doc/editors.md gives them"
