#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: walk_choice_test.sh PROGRAM [sanitized]
# Checks that the program takes the vector walk where the processor has
# AVX2, and the plain walk where the C library has been told not to use it
# (GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2), though the processor has it.
# The walk is told by the instructions a walk of a million seconds runs,
# as valgrind counts them: the vector walk runs about an eighth of the
# plain walk's.
set -eu
if [ "${2-}" = sanitized ]; then
	echo "skipped: a sanitized program does not run under valgrind"
	exit 77
fi
if ! command -v valgrind >/dev/null; then
	echo "skipped: valgrind is not installed"
	exit 77
fi
if ! grep -qw avx2 /proc/cpuinfo; then
	echo "skipped: this processor has no AVX2"
	exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '1000000 nan\n' >"$work/in"

# The instructions the program runs with the given GLIBC_TUNABLES.
instructions() {
	env -u GLIBC_TUNABLES ${1:+GLIBC_TUNABLES=$1} valgrind \
		--tool=callgrind --callgrind-out-file=/dev/null "$program" \
		<"$work/in" 2>&1 >/dev/null | sed -n 's/.*Collected : //p'
}
program=$1
vector=$(instructions "")
plain=$(instructions glibc.cpu.hwcaps=-AVX2)
echo "instructions run: $vector with AVX2, $plain without"
if [ "$((vector * 4))" -ge "$plain" ]; then
	echo "$program took the same walk with AVX2 and without" >&2
	exit 1
fi
