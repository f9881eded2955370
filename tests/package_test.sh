#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: package_test.sh CPACK BUILD_DIR [EMULATOR ...]
# Builds the Debian package, checks its fields and contents, unpacks it and
# runs the program from it, behind the emulator if one is given.
set -eu
cpack=$1
build=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
for deb in "$work"/bridge-fall-check_*.deb; do :; done
test -f "$deb" || {
	echo "no bridge-fall-check package in $work" >&2
	exit 1
}

fail() {
	echo "$deb: $1" >&2
	exit 1
}
[ "$(dpkg-deb -f "$deb" Package)" = bridge-fall-check ] || fail "wrong Package"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "no libc6 in Depends"
dpkg-deb -f "$deb" Description | sed -n 2p | grep -q . ||
	fail "no long description"

dpkg-deb -c "$deb" >"$work/contents"
for path in ./usr/bin/bridge-fall-check \
	./usr/share/man/man1/bridge-fall-check.1.gz; do
	grep -q " $path\$" "$work/contents" || fail "no $path"
done

dpkg-deb -x "$deb" "$work/root"
sh "$(dirname "$0")/check_verdict.sh" "$@" "$work/root/usr/bin/bridge-fall-check"
