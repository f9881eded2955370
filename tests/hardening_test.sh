#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: hardening_test.sh READELF OBJDUMP PROGRAM PROCESSOR COMPILER
#        FORTIFIED [SKIP_REASON]
# Checks in the built program the hardening the build adds: a
# position-independent executable, full RELRO with immediate binding, a
# stack that cannot be executed, the stack protector, the C library's
# checked functions where FORTIFIED is "fortified" (the optimised build
# types, since the checks need optimisation), and control-flow protection
# at function entries on x86 and arm64.  COMPILER is CMake's name for the
# compiler, as checked functions need GCC's support for passing on variable
# arguments, which clang has not.  With a SKIP_REASON (a build with only
# its given flags, or a sanitized one), it says why it is skipped.
set -eu
readelf=$1
objdump=$2
program=$3
processor=$4
compiler=$5
fortified=$6
if [ -n "${7-}" ]; then
	echo "skipped: $7"
	exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$readelf" -hdlW --dyn-syms "$program" >"$work/elf"

failed=0
check() {
	if ! grep -Eq "$2" "$work/elf"; then
		echo "$program: $1" >&2
		failed=1
	fi
}
check "not position-independent" '^ *Type: *DYN'
check "not position-independent" '\(FLAGS_1\).*PIE'
check "no RELRO" 'GNU_RELRO'
check "no immediate binding" '\(FLAGS\).*BIND_NOW'
check "an executable stack, or none marked" 'GNU_STACK( +[^ ]+){5} +RW +'
check "no stack protector" 'UND __stack_chk_fail'
if [ "$fortified" != fortified ]; then
	echo "not checked: this build type is not optimised, and the C" \
		"library checks no function without optimisation"
elif [ "$compiler" = GNU ]; then
	check "no checked C library functions" 'UND __[a-z]+printf_chk'
else
	echo "not checked: the C library checks no printf called from $compiler"
fi

"$objdump" -d "$program" | awk '/<main>:$/, /^$/' >"$work/main"
case $processor in
x86_64 | AMD64 | amd64 | i?86 | x86)
	grep -Eq 'endbr(64|32)' "$work/main" || {
		echo "$program: main begins with no endbr" >&2
		failed=1
	}
	;;
aarch64 | arm64)
	grep -Eq 'paciasp|bti' "$work/main" || {
		echo "$program: main begins with no paciasp or bti" >&2
		failed=1
	}
	;;
esac
exit $failed
