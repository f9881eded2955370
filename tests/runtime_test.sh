#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: runtime_test.sh READELF PROGRAM [sanitized]
# Checks that the program needs the C library alone at run time, with the
# dynamic loader where the target's C library needs it named too: no C++
# runtime, no libm, no libgcc_s.  A sanitized build needs its sanitizers'
# runtimes too, and is skipped.
set -eu
if [ "${3-}" = sanitized ]; then
	echo "skipped: a sanitized build needs the sanitizers' runtimes"
	exit 77
fi
needed=$("$1" -d "$2" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' |
	grep -Evx 'ld[-.a-z0-9_]*\.so\.[0-9]+' || true)
if [ "$needed" != libc.so.6 ]; then
	echo "$2 needs, at run time:" $needed >&2
	exit 1
fi
