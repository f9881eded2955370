#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: dist_test.sh CMAKE BUILD_DIR SOURCE_DIR [CPACK]
# Makes the source release twice and checks that it is the same both
# times, that it holds under NAME-VERSION/ exactly the files git tracks,
# and that making it leaves git's view of the sources as it was.  Then
# checks that CPack's source package, from cpack run in another folder and
# from the package_source target, is that same release, and that they
# write nothing else.
set -eu
cmake=$1
build=$(cd "$2" && pwd)
source=$3
cpack=${4-cpack}
if ! git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
	echo "skipped: the sources are not a git checkout"
	exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tarball=$build/bridge-fall-check-1.0.0.tar.gz

git -C "$source" status --porcelain --ignored=no >"$work/status-before"
"$cmake" --build "$build" --target dist >/dev/null
cp "$tarball" "$work/first.tar.gz"
"$cmake" --build "$build" --target dist >/dev/null
cmp "$work/first.tar.gz" "$tarball"
git -C "$source" status --porcelain --ignored=no >"$work/status-after"
cmp "$work/status-before" "$work/status-after"

tar -tzf "$tarball" | grep -v '/$' >"$work/listed"
git -C "$source" ls-tree -r --name-only HEAD |
	sed 's|^|bridge-fall-check-1.0.0/|' >"$work/tracked"
if ! cmp -s "$work/listed" "$work/tracked"; then
	echo "$tarball holds, against what git tracks:" >&2
	diff "$work/listed" "$work/tracked" >&2 || true
	exit 1
fi

ls -A "$build" >"$work/build-before"
mkdir "$work/elsewhere"
rm "$tarball"
(cd "$work/elsewhere" && "$cpack" --config "$build/CPackSourceConfig.cmake" \
	>/dev/null)
cmp "$work/first.tar.gz" "$tarball"
rm "$tarball"
"$cmake" --build "$build" --target package_source >/dev/null
cmp "$work/first.tar.gz" "$tarball"
if [ -n "$(ls -A "$work/elsewhere")" ] ||
	! ls -A "$build" | cmp -s "$work/build-before" -; then
	echo "CPack's source package wrote more than $tarball:" >&2
	ls -A "$work/elsewhere" >&2
	ls -A "$build" | diff "$work/build-before" - >&2 || true
	exit 1
fi
