#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: install_test.sh CMAKE BUILD_DIR [EMULATOR ...]
# Installs the build into a temporary prefix and runs the installed program,
# behind the emulator if one is given.  It installs the project's one
# component, so that the build folder's install_manifest.txt, the record of
# a real install, is left as it was.
set -eu
cmake=$1
build=$2
shift 2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" \
	--component bridge-fall-check >/dev/null
for file in bin/bridge-fall-check share/man/man1/bridge-fall-check.1.gz; do
	test -f "$prefix/$file" || {
		echo "no $file under $prefix" >&2
		exit 1
	}
done
sh "$(dirname "$0")/check_verdict.sh" "$@" "$prefix/bin/bridge-fall-check"
