#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR SECONDS [EMULATOR ...]
# Installs the build into a temporary prefix under a umask that would keep
# everything private, checks every path installed with its mode and the
# bytes of each document, and runs the installed program, behind the
# emulator if one is given.  It installs the project's one component, so
# that the build folder's install_manifest.txt, the record of a real
# install, is left as it was.
set -eu
cmake=$1
build=$2
source=$3
seconds=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

(umask 077 && "$cmake" --install "$build" --prefix "$prefix" \
	--component bridge-fall-check >/dev/null)

cat >"$work/expected" <<'LIST'
755 ./bin
755 ./bin/bridge-fall-check
755 ./share
755 ./share/doc
755 ./share/doc/bridge-fall-check
644 ./share/doc/bridge-fall-check/changelog.gz
644 ./share/doc/bridge-fall-check/copyright
755 ./share/man
755 ./share/man/man1
644 ./share/man/man1/bridge-fall-check.1.gz
LIST
(cd "$prefix" && find . -mindepth 1 -printf '%m %p\n' | LC_ALL=C sort -k 2) \
	>"$work/installed"
if ! cmp -s "$work/installed" "$work/expected"; then
	echo "installed under $prefix, against what should be:" >&2
	diff "$work/installed" "$work/expected" >&2 || true
	exit 1
fi

sh "$(dirname "$0")/check_installed.sh" "$prefix" "$build" "$source" \
	"$seconds" "$@"
