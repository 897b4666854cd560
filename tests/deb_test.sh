#!/usr/bin/env bash
# Builds the Debian package with CPack from the build's install, checks its
# control fields and contents, and runs the program it holds.
#   tests/deb_test.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=$1 build=$2 version=$3

# Installing writes the manifest install_manifest.txt into the build tree.
if [ ! -w "$build" ]; then
  echo "SKIP: the build tree $build is not writable here, and installing writes its manifest there"
  exit 77
fi

if ! command -v dpkg-deb >/dev/null; then
  echo "SKIP: dpkg-deb cannot be had here (not a Debian system)"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = recase ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Section)" = devel ] || fail "Section: $(field Section)"
[[ $(field Maintainer) == *?" <"*@*">" ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Depends) == *libc6* && $(field Depends) == *libstdc++6* ]] ||
  fail "Depends: $(field Depends)"
[[ $(field Description) == "rewrite the letter case of reserved words in MASM"* ]] ||
  fail "Description: $(field Description)"

dpkg-deb --contents "$deb" >"$work/contents"
cat "$work/contents"
for part in ./usr/bin/recase ./usr/share/recase/RECASE.DAT ./usr/share/recase/masm61.dat ./usr/share/man/man1/recase.1 \
            ./usr/share/doc/recase/README.md ./usr/share/doc/recase/word-list.md \
            ./usr/share/doc/recase/compatibility.md ./usr/share/doc/recase/editors.md \
            ./usr/share/doc/recase/ci.md; do
  grep -q " $part\$" "$work/contents" || fail "the package lacks $part"
done
grep -q '^-rwxr-xr-x .* \./usr/bin/recase$' "$work/contents" || fail "usr/bin/recase is not executable"

dpkg-deb --extract "$deb" "$work/root"
out=$("$work/root/usr/bin/recase" --version 2>/dev/null)
[ "$out" = 'RECASE v1.1 - Convert assembly language instructions to lower case,' ] ||
  fail "the packaged recase --version shows: $out"
echo "built $(basename "$deb")"
