#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: baseline_test.sh DIALOGUE_TEST FALL_CHECK_TEST [sanitized]
# Runs the program's tables and the walk's cases again on the x86-64
# baseline processor, which has no AVX2, as qemu-user emulates it: the
# program must choose the plain walk there, not die of an illegal
# instruction.  The walks of over a thousand million seconds are left to
# the native run.
set -eu
if [ "${3-}" = sanitized ]; then
	echo "skipped: a sanitized program does not start under qemu-user"
	exit 77
fi
if ! command -v qemu-x86_64 >/dev/null; then
	echo "skipped: qemu-x86_64 is not installed (Debian's qemu-user)"
	exit 77
fi
TEST_PROGRAM_EMULATOR="qemu-x86_64 -cpu qemu64" "$1" --gtest_brief=1 \
	--gtest_fail_fast
qemu-x86_64 -cpu qemu64 "$2" --gtest_brief=1 \
	--gtest_filter='Cases/*:-*LongestWalk*'
