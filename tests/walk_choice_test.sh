#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: walk_choice_test.sh PROGRAM SECONDS PROCESSOR [sanitized]
#        walk_choice_test.sh PROGRAM SECONDS emulated WALK QEMU [ARGUMENT ...]
# Checks which walk the program takes.  On x86-64 it checks it by default and
# where the C library is told not to use AVX-512, or AVX-512 and AVX2
# (GLIBC_TUNABLES): the AVX-512 walk where the processor has AVX-512, else
# the AVX2 walk where it has AVX2, else the plain walk.  PROCESSOR is
# "native", for this machine's own, whose features /proc/cpuinfo lists, with
# the walk seen by gdb stopping in it; or a processor that qemu-user
# emulates ("Haswell", with AVX2 and no AVX-512, or "qemu64", with neither),
# with the walk seen in the code qemu translates.  A program built for
# another processor is run by the qemu-user command given, and must take
# WALK: walk_two_lanes, or plain.  A run that has not ended within SECONDS
# is killed, with gdb or qemu, and fails.
set -eu
program=$1
seconds=$2
processor=$3
if [ "$processor" = emulated ]; then
	expected_walk=$4
	shift 4
elif [ "${4-}" = sanitized ]; then
	echo "skipped: a sanitized program runs under neither gdb nor qemu-user"
	exit 77
fi
case $processor in
native)
	if ! command -v gdb >/dev/null; then
		echo "skipped: gdb is not installed"
		exit 77
	fi
	flags=$(grep -m1 '^flags' /proc/cpuinfo)
	has() {
		case " $flags " in *" $1 "*) return 0 ;; esac
		return 1
	}
	;;
Haswell | qemu64)
	if ! command -v qemu-x86_64 >/dev/null; then
		echo "skipped: qemu-x86_64 is not installed (Debian's qemu-user)"
		exit 77
	fi
	has() {
		[ "$processor" = Haswell ] && [ "$1" = avx2 ]
	}
	;;
emulated) ;;
*)
	echo "unknown processor: $processor" >&2
	exit 2
	;;
esac
. "$(dirname "$0")/deadline.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A walk of more than one block, which every walk would take.
printf '100000 nan\n' >"$work/in"

# Runs the program with the given GLIBC_TUNABLES, under gdb with a
# breakpoint in each vector walk or under qemu logging the code it
# translates, and sets taken to the vector walk it entered, or to nothing
# where it entered neither.  gdb reads no terminal, and a program
# whose tracer ends is killed with it, so no run outlives its deadline.
run_once() {
	run="$program $runner, ${1:-no GLIBC_TUNABLES}"
	if [ "$processor" = native ]; then
		bounded_run "$seconds" "$run" env -u GLIBC_TUNABLES \
			${1:+GLIBC_TUNABLES=$1} gdb -q -batch -nx \
			-ex 'set disable-randomization off' \
			-ex 'break walk_avx512' -ex 'break walk_avx2' \
			-ex "run <'$work/in' >/dev/null" "$program" \
			</dev/null >"$work/log" 2>&1
		pattern='s/^Breakpoint [0-9]*, .*\(walk_avx[0-9]*\).*/\1/p'
	else
		rm -f "$work/log"
		bounded_run "$seconds" "$run" env -u GLIBC_TUNABLES \
			${1:+GLIBC_TUNABLES=$1} $qemu -d in_asm -D "$work/log" \
			"$program" <"$work/in" >/dev/null 2>&1
		pattern='s/^IN: .*\(walk_avx[0-9]*\|walk_two_lanes\).*/\1/p'
	fi
	if [ "$status" -ne 0 ]; then
		echo "$run: exit status $status" >&2
		exit 1
	fi
	taken=$(sed -n "$pattern" "$work/log" | sort -u)
}

failed=0
expect() {
	tunables=$1 expected=$2
	run_once "$tunables"
	taken=${taken:-plain}
	echo "${tunables:-no GLIBC_TUNABLES}: $taken, expected $expected"
	if [ "$taken" != "$expected" ]; then
		echo "$program took the $taken walk, not the $expected one" >&2
		failed=1
	fi
}
if [ "$processor" = emulated ]; then
	# The command's words are the build's, which hold no white space.
	qemu=$*
	runner="under $qemu"
	expect "" "$expected_walk"
	exit $failed
fi
qemu="qemu-x86_64 -cpu $processor"
runner="under $qemu"
if [ "$processor" = native ]; then
	runner="under gdb on this machine's processor"
fi
vector=plain
if has avx2; then
	vector=walk_avx2
fi
widest=$vector
if has avx512f; then
	widest=walk_avx512
fi
expect "" "$widest"
expect glibc.cpu.hwcaps=-AVX512F "$vector"
expect glibc.cpu.hwcaps=-AVX512F,-AVX2 plain
exit $failed
