#!/usr/bin/env bash
# Runs the commands of README.md and doc/ci.md as a new user would: on a
# fresh clone of the committed HEAD, in a temporary directory, with a home
# directory of its own. Each command block marked "<!-- check: NAME -->" in
# the README is run as written, from the top of the clone, and what it gives
# is checked; so are the steps of the CI job of doc/ci.md.
#   tests/quickstart.sh [SOURCE_DIR]    (default: the repository holding this script)
# It runs the whole test suite of the clone, so it is not a CTest test.
set -euo pipefail

source_dir=$(cd "${1:-$(dirname "$0")/..}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# As an ordinary clone would be: some tests run the program as another user.
chmod 755 "$work"
clone=$work/recase
home=$work/home
mkdir "$home"

fail() { echo "FAIL: $*" >&2; exit 1; }

commit=$(git -C "$source_dir" rev-parse HEAD)
git clone --quiet --no-checkout "$source_dir" "$clone"
git -C "$clone" checkout --quiet --detach "$commit"
echo "fresh clone of $commit in $clone"

# block FILE NAME: the command block after the marker for NAME in FILE.
. "$(dirname "$0")/support/marked_block.sh"

# Runs block $2 of file $1 in directory $3 with HOME set to the temporary home;
# its output goes to $work/$2.log. Ends the check when the block fails.
run_block() {
  local file=$1 name=$2 dir=$3 text
  text=$(block "$clone/$file" "$name")
  [ -n "$text" ] || fail "$file has no command block marked '$name'"
  echo "--- $file, $name:"
  echo "$text" | sed 's/^/    /'
  if ! (cd "$dir" && HOME=$home bash -e -c "$text") >"$work/$name.log" 2>&1; then
    tail -n 40 "$work/$name.log" >&2
    fail "the '$name' commands of $file failed"
  fi
}

# The quick start: the example is converted, and only the program was built
# for it: no test program, no test library (the libraries of the program's
# layers aside).
run_block README.md convert "$clone"
built=$(cd "$clone/build" && find . -path ./CMakeFiles -prune -o -type f \( -perm -u+x -o -name '*.a' -o -name '*.so' \) -print |
  grep -vx -e ./recase -e './librecase_\(base\|platform\|core\|dos\|modes\|driver\)\.a' || true)
[ -z "$built" ] || fail "the quick start built more than the program: $built"
fmt=$clone/examples/clock.FMT
[ -f "$fmt" ] || fail "the quick start wrote no examples/clock.FMT"
grep -q 'Converting clock.asm => clock.FMT, Processing line: ' "$work/convert.log" ||
  fail "the quick start did not show the progress row"
[ "$(tail -c 1 "$fmt" | od -An -tu1 | tr -d ' ')" = 26 ] || fail "clock.FMT does not end in Ctrl-Z"
head -c -1 "$fmt" | tr 'a-z' 'A-Z' >"$work/fmt.upper"
tr 'a-z' 'A-Z' <"$clone/examples/clock.asm" >"$work/asm.upper"
cmp -s "$work/asm.upper" "$work/fmt.upper" ||
  fail "clock.FMT differs from clock.asm in more than letter case"
cmp -s "$clone/examples/clock.asm" <(head -c -1 "$fmt") && fail "clock.FMT is clock.asm unchanged"
grep -q $'^        mov     ax, @data\r$' "$fmt" || fail "clock.FMT lacks the converted 'mov     ax, @data'"

# The quick start: every test passes.
run_block README.md test "$clone"
grep -q '100% tests passed' "$work/test.log" || fail "the test command did not pass every test"
grep -E '^[0-9]+% tests passed' "$work/test.log"

# Install into the home directory, and the Debian package.
run_block README.md install "$clone"
for part in bin/recase share/recase/RECASE.DAT share/man/man1/recase.1 \
            share/doc/recase/README.md share/doc/recase/LICENSE share/doc/recase/doc/word-list.md \
            share/doc/recase/doc/compatibility.md share/doc/recase/doc/editors.md \
            share/doc/recase/doc/ci.md; do
  [ -e "$home/.local/$part" ] || fail "the install left no ~/.local/$part"
done
if command -v dpkg-deb >/dev/null; then
  run_block README.md deb "$clone"
  debs=("$clone"/build/recase_*.deb)
  [ -f "${debs[0]}" ] || fail "the package commands made no build/recase_*.deb"
  contents=$(dpkg-deb --contents "${debs[0]}") || fail "dpkg-deb cannot list the .deb"
  grep -q ' \./usr/bin/recase$' <<<"$contents" || fail "the .deb holds no usr/bin/recase"
else
  echo "--- README.md, deb: skipped, dpkg-deb cannot be had here"
fi

# The Windows ZIP, cross-built in a folder of its own.
if command -v x86_64-w64-mingw32-g++ >/dev/null; then
  run_block README.md windows "$clone"
  zip=$clone/build-win/recase-1.1-win64.zip
  [ -f "$zip" ] || fail "the Windows commands made no build-win/recase-1.1-win64.zip"
  listing=$(cd "$work" && cmake -E tar tf "$zip")
  for file in recase.exe RECASE.DAT LICENSE README.md; do
    grep -qx "recase-1.1-win64/$file" <<<"$listing" || fail "the ZIP holds no recase-1.1-win64/$file"
  done
else
  echo "--- README.md, windows: skipped, MinGW-w64 cannot be had here"
fi

# The first run of the installed program, in a directory without RECASE.DAT.
run_block README.md use "$clone"
[ ! -e "$home/asm-demo/RECASE.DAT" ] || fail "the first run needed a RECASE.DAT of its own"
printf 'start:  mov ax,@data   ; Set DS\r\n        int 21h\r\n\032' >"$work/hello.expected"
cmp -s "$work/hello.expected" "$home/asm-demo/hello.FMT" ||
  fail "the first run wrote: $(cat -A "$home/asm-demo/hello.FMT")"
# The example, converted by the installed program with the installed list,
# is what the build tree made of it.
mkdir "$work/example"
cp "$clone/examples/clock.asm" "$work/example/"
(cd "$work/example" && HOME=$home "$home/.local/bin/recase" clock >/dev/null 2>&1) ||
  fail "the installed program cannot convert the example"
cmp -s "$fmt" "$work/example/clock.FMT" || fail "the installed program converts the example otherwise"

# A 16-bit source with x64 words as names, converted with MASM 6.1's list
# as the README gives it: the names stay, the words of the 6.1 list change.
mkdir "$work/sixteen"
printf 'RAX:    MOV AX,K1\r\nframe:  CALL SYSCALL\r\n' >"$work/sixteen/clock.asm"
PATH="$home/.local/bin:$PATH" run_block README.md masm61 "$work/sixteen"
printf 'RAX:    mov ax,K1\r\nframe:  call SYSCALL\r\n\032' | cmp -s - "$work/sixteen/clock.FMT" ||
  fail "the 6.1 list wrote: $(cat -A "$work/sixteen/clock.FMT")"

# The wildcard examples, in a folder that holds what their comments name,
# and a file that none of them takes.
wild=$work/wildcards
mkdir -p "$wild/src" "$wild/lib"
cp "$clone/data/RECASE.DAT" "$wild/"
for f in x.asm Y.ASM src/a.inc lib/io.asm lib/io1.inc lib/ioa lib/other.asm; do
  printf 'MOV AX,BX\r\n' >"$wild/$f"
done
PATH="$home/.local/bin:$PATH" run_block README.md wildcards "$wild"
for f in x Y a io io1 ioa; do
  [ -f "$wild/$f.FMT" ] || fail "the wildcard examples made no $f.FMT: $(ls "$wild")"
done
[ ! -e "$wild/other.FMT" ] || fail "'lib\\io?.*' took lib/other.asm"
printf 'MOV AX,BX\r\n\032' | cmp -s - "$wild/a.FMT" || fail "recase -u 'src/*.inc' wrote: $(cat -A "$wild/a.FMT")"
printf 'mov ax,bx\r\n\032' | cmp -s - "$wild/io1.FMT" || fail "'lib\\io?.*' wrote: $(cat -A "$wild/io1.FMT")"

if command -v man >/dev/null; then
  run_block README.md man "$clone"
  grep -Eq 'rewrite +the +letter +case +of +reserved +words' "$work/man.log" ||
    fail "man recase did not show the manual page"
else
  echo "--- README.md, man: skipped, man cannot be had here"
fi

# The word-list check, in both documents that give it: the bundled list is clean.
for file in README.md doc/word-list.md; do
  lists=$work/list-$(basename "$file" .md)
  mkdir "$lists"
  cp "$clone/data/RECASE.DAT" "$lists/"
  PATH="$home/.local/bin:$PATH" run_block "$file" word-list "$lists"
  grep -Eqx 'RECASE\.DAT: [0-9]+ words can be found' "$work/word-list.log" &&
    [ "$(wc -l <"$work/word-list.log")" -eq 1 ] ||
    fail "the word-list check of $file did not pass on data/RECASE.DAT: $(head -5 "$work/word-list.log")"
done

# The GitHub Actions job of doc/ci.md, its steps run as the runner runs them,
# on a project with a source out of style: RECASE_REPOSITORY is the clone and
# RECASE_COMMIT its commit, checkout is the project as it stands, and the
# step that installs packages with sudo is left out (this machine has the
# tools, and a check installs nothing on it).
if python3 -c 'import yaml' 2>/dev/null; then
  echo "--- doc/ci.md, github-actions:"
  steps=$work/steps project=$work/project
  mkdir "$steps" "$project" "$project/.github" "$project/.github/workflows" "$work/runner-temp"
  workflow=$project/.github/workflows/asm-style.yml
  block "$clone/doc/ci.md" 'github-actions .github/workflows/asm-style.yml' >"$workflow"
  python3 -c '
import sys, yaml
workflow = yaml.safe_load(sys.stdin)
if workflow.get("permissions") != {"contents": "read"}:
    sys.exit("the job may do more than read the repository")
job = workflow["jobs"]["recase"]
# The runner reads the check as it is, from a recase pinned by its commit.
for step in job["steps"]:
    if step.get("shell", "bash") != "bash":
        sys.exit("a step runs in %s, not in plain bash" % step["shell"])
    if "sed " in step.get("run", "") or "matcher" in step.get("run", ""):
        sys.exit("a step reads the check through sed or a problem matcher")
if not any("RECASE_COMMIT" in step.get("run", "") for step in job["steps"]):
    sys.exit("the job builds recase at no commit id")
for n, step in enumerate(job["steps"]):
    for part in ("uses", "name", "run", "shell"):
        if part in step:
            open(f"{sys.argv[1]}/{n:02}.{part}", "w").write(step[part])
' "$steps" <"$workflow" || fail "the GitHub Actions job of doc/ci.md is not valid YAML, or not as it should be"
  printf 'start:  mov ax,1\r\n' >"$project/good.asm"
  printf 'start:  MOV AX,1\r\n' >"$project/bad.asm"
  export RUNNER_TEMP=$work/runner-temp GITHUB_PATH=$work/github-path GITHUB_WORKSPACE=$project
  : >"$GITHUB_PATH"
  step_path=$PATH
  for uses in "$steps"/*.uses; do
    [ "$(cat "$uses")" = actions/checkout@v4 ] || fail "the job uses $(cat "$uses")"
  done
  scripts=("$steps"/*.run)
  for script in "${scripts[@]}"; do
    n=${script%.run}
    name=$(cat "$n.name" 2>/dev/null || echo "step ${n##*/}")
    if grep -q 'sudo' "$script"; then
      echo "    $name: left out, it installs with sudo"
      continue
    fi
    sed -i "s|RECASE_REPOSITORY|file://$clone|g; s|RECASE_COMMIT|$commit|g" "$script"
    shell='bash -e {0}'
    [ -f "$n.shell" ] && shell=$(cat "$n.shell")
    # What the runner makes of the shell named bash.
    [ "$shell" = bash ] && shell='bash --noprofile --norc -eo pipefail {0}'
    status=0
    (cd "$project" && HOME=$home PATH=$step_path ${shell//\{0\}/$script}) >"$n.log" 2>&1 || status=$?
    echo "    $name: status $status"
    [ "$status" -eq 0 ] || [ "$script" = "${scripts[-1]}" ] || fail "$name failed: $(tail -20 "$n.log")"
    # Each line of GITHUB_PATH comes before the PATH of the later steps.
    while IFS= read -r dir; do step_path=$dir:$step_path; done <"$GITHUB_PATH"
    : >"$GITHUB_PATH"
  done
  # The last step, the check, fails the job and marks the line of both
  # words, then sums up.
  [ "$status" -eq 1 ] || fail "the check step ended with status $status: $(tail -5 "$n.log")"
  [ "$(cat "$n.log")" = "::error file=bad.asm,line=1,col=9,title=recase::MOV -> mov, AX -> ax
recase: 1 of 2 files would change (2 words)" ] || fail "the check step wrote: $(cat "$n.log")"
else
  echo "--- doc/ci.md, github-actions: skipped, python3-yaml cannot be had here"
fi

echo "every checked command of README.md and doc/ci.md works on a fresh clone"
