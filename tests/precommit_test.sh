#!/bin/sh
# The hooks of .pre-commit-hooks.yaml run through the real pre-commit, with
# try-repo on a clone of this project and the built program on the PATH: the
# check fails and lists the source out of style, the fix rewrites it, and a
# second check passes.
#   tests/precommit_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$(cd "$1" && pwd) source=$2
if ! command -v pre-commit >/dev/null 2>&1; then
  echo "SKIP: pre-commit is not installed (Debian package pre-commit)"
  exit 77
fi
if ! git -C "$source" rev-parse --verify --quiet HEAD >/dev/null; then
  echo "SKIP: $source is no git repository with a commit, which try-repo needs"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Hooks as committed: try-repo takes them from a repository's HEAD.
git clone --quiet "$source" "$work/recase"
export HOME=$work/home PRE_COMMIT_HOME=$work/cache PATH="$build:$PATH"
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.com
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.com
mkdir "$HOME"

repo=$work/project
mkdir "$repo"
cd "$repo"
git init --quiet
printf 'start:  mov ax,1\r\n' >good.asm
printf 'start:  MOV AX,1\r\n        ret\r\n' >bad.ASM
printf 'MOV stays in a text file\n' >notes.txt
git add good.asm bad.ASM notes.txt

status=0
pre-commit try-repo "$work/recase" recase-check --all-files >"$work/check1" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "the check passed a source out of style: $(cat "$work/check1")"
grep -q '^bad.ASM:1:9: MOV -> mov$' "$work/check1" || fail "the check did not list bad.ASM: $(cat "$work/check1")"
grep -q '^bad.ASM:1:13: AX -> ax$' "$work/check1" || fail "the check did not list AX: $(cat "$work/check1")"
grep -q 'good.asm\|notes.txt' "$work/check1" && fail "the check listed a file in style: $(cat "$work/check1")"

status=0
pre-commit try-repo "$work/recase" recase-fix --all-files >"$work/fix" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "the fix did not report that it changed a file: $(cat "$work/fix")"
[ "$(cat bad.ASM)" = "$(printf 'start:  mov ax,1\r\n        ret\r')" ] || fail "the fix wrote: $(cat -A bad.ASM)"
[ "$(cat notes.txt)" = "MOV stays in a text file" ] || fail "the fix touched notes.txt"

git add bad.ASM
pre-commit try-repo "$work/recase" recase-check --all-files >"$work/check2" 2>&1 ||
  fail "the check fails after the fix: $(cat "$work/check2")"
echo "the hooks check, fix and pass"
