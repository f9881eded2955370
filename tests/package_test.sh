#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: package_test.sh CMAKE CPACK BUILD_DIR SOURCE_DIR ARCH SECONDS
#        SANITIZED [EMULATOR ...]
# Builds the Debian package for ARCH under a umask that would keep
# everything private, checks its fields, every path in it with its mode
# and owner, and the bytes of each document, then unpacks it and runs the
# program from it, behind the emulator if one is given.  cpack with no
# generator named, and the package target, make that package alone.
# SANITIZED is "sanitized" for a build whose program needs the sanitizers'
# runtimes.
set -eu
cmake=$1
cpack=$2
build=$3
source=$4
arch=$5
seconds=$6
sanitized=$7
shift 7

# dpkg-shlibdeps finds the package's dependencies in the target's libc6.
if [ "$arch" != "$(dpkg --print-architecture)" ] &&
	! dpkg-query -W -f '${Status}' "libc6:$arch" 2>/dev/null |
	grep -q 'ok installed'; then
	echo "skipped: libc6:$arch is not installed, and the package's" \
		"dependencies are found in it"
	exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=bridge-fall-check_1.0.0_$arch.deb

# Checks that what CPack said, in the file $1, is that it made the one
# package $2.
made_alone() {
	sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$1" \
		>"$work/made"
	if [ "$(cat "$work/made")" != "$2" ]; then
		echo "CPack made, where it should make $2 alone:" >&2
		cat "$work/made" >&2
		exit 1
	fi
}
(umask 077 && "$cpack" --config "$build/CPackConfig.cmake" -B "$work" \
	>"$work/cpack.out")
deb=$work/$name
made_alone "$work/cpack.out" "$deb"
"$cmake" --build "$build" --target package >"$work/package.out"
made_alone "$work/package.out" "$build/$name"

fail() {
	echo "$deb: $1" >&2
	exit 1
}
field() {
	[ "$(dpkg-deb -f "$deb" "$1")" = "$2" ] ||
		fail "$1 is '$(dpkg-deb -f "$deb" "$1")', not '$2'"
}
field Package bridge-fall-check
field Version 1.0.0
field Architecture "$arch"
field Section science
field Priority optional
# The program needs the C library alone.
if [ "$sanitized" != sanitized ]; then
	dpkg-deb -f "$deb" Depends | grep -Eqx 'libc6 \(>= [0-9.]+\)' ||
		fail "Depends is '$(dpkg-deb -f "$deb" Depends)'," \
			"not libc6 alone"
fi
dpkg-deb -f "$deb" Description | sed -n 2p | grep -q . ||
	fail "no long description"

cat >"$work/expected" <<'LIST'
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/bridge-fall-check
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/bridge-fall-check/
-rw-r--r-- root/root ./usr/share/doc/bridge-fall-check/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/bridge-fall-check/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/bridge-fall-check.1.gz
LIST
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' >"$work/contents"
if ! cmp -s "$work/contents" "$work/expected"; then
	echo "$deb holds, against what it should:" >&2
	diff "$work/contents" "$work/expected" >&2 || true
	exit 1
fi

dpkg-deb -x "$deb" "$work/root"
sh "$(dirname "$0")/check_installed.sh" "$work/root/usr" "$build" "$source" \
	"$seconds" "$@"
