#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: hardening_test.sh READELF OBJDUMP PROGRAM PROCESSOR COMPILER
#        FORTIFIED COMPILE_FLAGS LINK_FLAGS [SKIP_REASON]
# Checks in the built program the hardening the build adds: a
# position-independent executable, full RELRO with immediate binding, a
# stack that cannot be executed, the stack protector, the C library's
# checked functions where FORTIFIED is "fortified" (the optimised build
# types, since the checks need optimisation), and control-flow protection
# at function entries on x86 and arm64.  COMPILER is CMake's name for the
# compiler, as checked functions need GCC's support for passing on variable
# arguments, which clang has not.  COMPILE_FLAGS and LINK_FLAGS are the
# flags the build was given: a protection they turn on or off themselves is
# theirs, and is not checked.  With a SKIP_REASON (a build with only its
# given flags, or a sanitized one), it says why it is skipped.
set -eu
readelf=$1
objdump=$2
program=$3
processor=$4
compiler=$5
fortified=$6
compile_flags=" $7 "
link_flags=" $8 "
if [ -n "${9-}" ]; then
	echo "skipped: $9"
	exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$readelf" -hdlW --dyn-syms "$program" >"$work/elf"

failed=0
fail() {
	echo "$program: $1" >&2
	failed=1
}
# Whether FLAGS hold a word that PATTERN matches; an empty PATTERN is
# matched by none.
decide() {
	[ -n "$2" ] && printf '%s' "$1" | grep -Eq -- "$2"
}
# usage: check WHAT COMPILE LINK PATTERN...
# Checks that the program's headers match every PATTERN, unless a word of
# the given compile flags matches COMPILE, or one of the link flags LINK:
# those flags then decide WHAT themselves.
check() {
	what=$1
	if decide "$compile_flags" "$2" || decide "$link_flags" "$3"; then
		echo "not checked: the given flags decide the $what"
		return
	fi
	shift 3
	for pattern; do
		if ! grep -Eq -- "$pattern" "$work/elf"; then
			fail "no $what"
			return
		fi
	done
}
check "position-independent executable" ' -f(no-)?(pie|PIE|pic|PIC) ' \
	' -(no-)?pie ' '^ *Type: *DYN' '\(FLAGS_1\).*PIE'
check RELRO '' 'relro' 'GNU_RELRO'
check "immediate binding" '' '-z[, ]*(now|lazy)' '\(FLAGS\).*BIND_NOW'
check "stack that cannot be executed" '' 'execstack' \
	'GNU_STACK( +[^ ]+){5} +RW +'
check "stack protector" ' -f(no-)?stack-protector' '' 'UND __stack_chk_fail'
if [ "$fortified" != fortified ]; then
	echo "not checked: this build type is not optimised, and the C" \
		"library checks no function without optimisation"
elif [ "$compiler" != GNU ]; then
	echo "not checked: the C library checks no printf called from $compiler"
else
	check "C library's checked functions" '_FORTIFY_SOURCE' '' \
		'UND __[a-z]+printf_chk'
fi

"$objdump" -d "$program" | awk '/<main>:$/, /^$/' >"$work/main"
case $processor in
x86_64 | AMD64 | amd64 | i?86 | x86)
	if decide "$compile_flags" ' -fcf-protection'; then
		echo "not checked: the given flags decide the control-flow protection"
	elif ! grep -Eq 'endbr(64|32)' "$work/main"; then
		fail "no control-flow protection: main begins with no endbr"
	fi
	;;
aarch64 | arm64)
	if decide "$compile_flags" ' -mbranch-protection'; then
		echo "not checked: the given flags decide the control-flow protection"
	elif ! grep -Eq 'paciasp|bti' "$work/main"; then
		fail "no control-flow protection: main begins with no paciasp or bti"
	fi
	;;
esac
exit $failed
