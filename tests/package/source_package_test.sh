#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The release tarball `make dist` writes is what a distribution builds from: it holds the commit's
# sources without debian/, and with the packaging beside it dpkg-buildpackage builds the source
# package from it as the orig tarball, which unpacks to the same tree; lintian finds nothing in it.
#   source_package_test.sh SOURCE_DIR VERSION
set -eu
src=$1
version=$2

for tool in git make xz dpkg-source dpkg-buildpackage dpkg-parsechangelog dh lintian; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed"
    exit 0
  fi
done
if ! git -C "$src" rev-parse HEAD >/dev/null 2>&1; then
  echo "SKIPPED: $src is not a git checkout, which make dist packs"
  exit 0
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# This test may run inside a make or a package build, whose settings are not the release's.
unset MAKEFLAGS MFLAGS MAKELEVEL DEB_BUILD_OPTIONS DEB_BUILD_PROFILES

make -s -C "$src" dist DIST_DIR="$out/dist" >"$out/dist.log" 2>&1 || fail "make dist: $(cat "$out/dist.log")"
tarball="$out/dist/quillory-$version.tar.xz"
[ -f "$tarball" ] || fail "make dist wrote no quillory-$version.tar.xz: $(ls "$out/dist")"
tar -tJf "$tarball" >"$out/list"
grep -qvx "quillory-$version/.*" "$out/list" && fail "a file outside quillory-$version/ in the tarball"
grep -qx "quillory-$version/CMakeLists.txt" "$out/list" || fail "the tarball lacks CMakeLists.txt"
grep -q "^quillory-$version/debian/" "$out/list" && fail "the tarball holds debian/"
# The same commit packs into the same bytes.
first=$(sha256sum <"$tarball")
make -s -C "$src" dist DIST_DIR="$out/dist" >/dev/null 2>&1
[ "$(sha256sum <"$tarball")" = "$first" ] || fail "two make dist runs gave different tarballs"

# The tarball as the orig tarball, the packaging from this tree beside it.
debian_version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
[ "${debian_version%-*}" = "$version" ] || fail "debian/changelog is at $debian_version, not $version"
cp "$tarball" "$out/quillory_$version.orig.tar.xz"
tar -xJf "$tarball" -C "$out"
cp -R "$src/debian" "$out/quillory-$version/debian"
# Only the sources are packed, so the build dependencies are left to the binary build.
(cd "$out/quillory-$version" && dpkg-buildpackage -S -us -uc -d) >"$out/build.log" 2>&1 ||
  fail "dpkg-buildpackage -S: $(tail -n 40 "$out/build.log")"
dsc="$out/quillory_$debian_version.dsc"
[ -f "$dsc" ] || fail "no quillory_$debian_version.dsc: $(ls "$out")"
grep -q " quillory_$version.orig.tar.xz$" "$dsc" || fail "the .dsc does not name the orig tarball"
grep -q " quillory_$debian_version.debian.tar.xz$" "$dsc" || fail "the .dsc names no debian tarball"

# The source package unpacks to the tarball's tree with the packaging in it.
# (The build's list of files it made, and quilt's record of the patches it applied, none, aside.)
dpkg-source -x "$dsc" "$out/unpacked" >/dev/null 2>&1 || fail "dpkg-source -x failed"
rm -rf "$out/unpacked/.pc" "$out/quillory-$version/debian/files"
diff -r "$out/quillory-$version" "$out/unpacked" >"$out/diff" || fail "unpacked differs: $(head -n 20 "$out/diff")"

# Info and pedantic tags too: each is mended or overridden with its reason in debian/source/.
lintian --display-info --pedantic --fail-on error,warning,info,pedantic "$dsc" >"$out/lintian" 2>&1 ||
  fail "lintian on the source package: $(cat "$out/lintian")"
echo "source package: ok"
