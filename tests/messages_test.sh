#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: messages_test.sh PAGE README SECONDS LONG_SECONDS SANITIZED
#                         COMMAND [ARG ...]
# Makes the program, as COMMAND with its arguments (an emulator and the
# program, say), write each of its messages, and checks that the manual
# page and the README list every one: in the rendered page as a line of its
# own, in the README in backquotes, with TEXT for the quoted word and CAUSE
# for the system's words.  A run that has not ended within SECONDS, or
# LONG_SECONDS for one that reads megabytes, is killed, and fails.
# SANITIZED is "sanitized" for a sanitized build.
set -eu
page=$1
readme=$2
seconds=$3
long_seconds=$4
sanitized=$5
shift 5
. "$(dirname "$0")/deadline.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

MANWIDTH=1000 LC_ALL=C man -l "$page" 2>/dev/null | sed 's/^ *//' \
	>"$work/page"

# Runs the program, within the deadline given, with standard input from the
# file IN and standard output to OUT, and adds its message, as listed, to
# $work/messages.
message() {
	deadline=$1
	in=$2
	out=$3
	shift 3
	bounded_run "$deadline" "$*" "$@" <"$in" >"$out" 2>"$work/err"
	if [ "$status" -ne 1 ]; then
		echo "$*: exit status $status with input $in, output $out" >&2
		exit 1
	fi
	sed -e 's/^bridge-fall-check: //' -e 's/, not ".*"$/, not "TEXT"/' \
		-e 's/^\(cannot read [^:]*\|write error\): .*/\1: CAUSE/' \
		"$work/err" >>"$work/messages"
}
for input in '' 'x' '2' '2 x' '3000000000 1'; do
	printf "$input" >"$work/in"
	message "$seconds" "$work/in" /dev/null "$@"
done
message "$seconds" / /dev/null "$@"
printf '2 10' >"$work/in"
message "$seconds" "$work/in" /dev/full "$@"
# A read of the height that fails: 17 MB of digits do not fit under this
# limit, the program does.  Neither an emulator nor the sanitizers start
# within it.
if [ $# -eq 1 ] && [ "$sanitized" != sanitized ]; then
	head -c 17000000 /dev/zero | tr '\0' 0 >"$work/digits"
	message "$long_seconds" "$work/digits" /dev/null \
		prlimit --as=20480000 -- "$@"
	printf '2 ' | cat - "$work/digits" >"$work/height"
	message "$long_seconds" "$work/height" /dev/null \
		prlimit --as=20480000 -- "$@"
fi

failed=0
while read -r line; do
	if ! grep -Fqx -- "$line" "$work/page"; then
		echo "$page lists no message '$line'" >&2
		failed=1
	fi
	if ! grep -Fq -- "\`$line\`" "$readme"; then
		echo "$readme lists no message '$line'" >&2
		failed=1
	fi
done <"$work/messages"
exit $failed
