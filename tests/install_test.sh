#!/bin/sh
# usage: install_test.sh CMAKE BUILD_DIR
# Installs the build into a temporary prefix and runs the installed program.
set -eu
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix"
test -f "$prefix/share/man/man1/bridge-fall-check.1.gz" || {
	echo "no manual page under $prefix/share/man/man1" >&2
	exit 1
}
sh "$(dirname "$0")/check_verdict.sh" "$prefix/bin/bridge-fall-check"
