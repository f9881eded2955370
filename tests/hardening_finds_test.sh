#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: hardening_finds_test.sh HARDENING_TEST READELF OBJDUMP PROGRAM
# Runs the hardening test on an x86-64 PROGRAM built by GCC with every
# protection off, as if it had been given each row's flags below, and checks
# that it leaves unchecked just the protection those flags decide and finds
# every other one missing: a check that passed whatever the program is, or
# flags taken to decide what they do not, would otherwise go unseen.
set -u
test_script=$1 readelf=$2 objdump=$3 program=$4
failed=0
row() {
	compile=$1 link=$2 decided=$3
	out=$(sh "$test_script" "$readelf" "$objdump" "$program" x86_64 GNU \
		fortified "$compile" "$link" 2>&1) && {
		echo "flags '$compile' '$link': the program passed" >&2
		failed=1
	}
	for what in "position-independent executable" RELRO \
		"immediate binding" "stack that cannot be executed" \
		"stack protector" "C library's checked functions" \
		"control-flow protection"; do
		if [ "$what" = "$decided" ]; then
			expected="not checked: the given flags decide the $what"
		else
			expected="$program: no $what"
		fi
		case $out in
		*"$expected"*) ;;
		*)
			echo "flags '$compile' '$link': not said: $expected" >&2
			failed=1
			;;
		esac
	done
}
row "" "" ""
row "-O2 -g -D_GNU_SOURCE" "-Wl,--as-needed -Wl,-O1" ""
row "-fno-PIE" "-no-pie" "position-independent executable"
row "" "-no-pie" "position-independent executable"
row "" "-Wl,-z,norelro" RELRO
row "" "-Wl,-z,lazy" "immediate binding"
row "" "-Wl,-z,execstack" "stack that cannot be executed"
row "-fno-stack-protector" "" "stack protector"
row "-U_FORTIFY_SOURCE" "" "C library's checked functions"
row "-fcf-protection=none" "" "control-flow protection"
exit $failed
