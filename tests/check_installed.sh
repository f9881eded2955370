#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: check_installed.sh PREFIX BUILD_DIR SOURCE_DIR SECONDS [EMULATOR ...]
# Checks the bytes of each document installed under PREFIX against the
# sources and the build, and runs the installed program, behind the
# emulator if one is given, with check_program.sh.
set -eu
prefix=$1
build=$2
source=$3
seconds=$4
shift 4
doc=$prefix/share/doc/bridge-fall-check
cmp "$doc/copyright" "$source/packaging/copyright"
gzip -dc "$doc/changelog.gz" | cmp - "$source/changelog"
gzip -dc "$prefix/share/man/man1/bridge-fall-check.1.gz" |
	cmp - "$build/bridge-fall-check.1"
sh "$(dirname "$0")/check_program.sh" "$seconds" "$@" \
	"$prefix/bin/bridge-fall-check"
