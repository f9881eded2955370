#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: messages_test.sh PAGE README SECONDS SANITIZED COMMAND [ARG ...]
# Makes the program, as COMMAND with its arguments (an emulator and the
# program, say), write each of its messages, and checks that the manual
# page and the README list every one: in the rendered page as a line of its
# own, in the README in backquotes, with TEXT for the quoted word and CAUSE
# for the system's words.  A run that has not ended within SECONDS is
# killed, and fails.  SANITIZED is "sanitized" for a sanitized build.
set -eu
page=$1
readme=$2
seconds=$3
sanitized=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

MANWIDTH=1000 LC_ALL=C man -l "$page" 2>/dev/null | sed 's/^ *//' \
	>"$work/page"

# Runs the program with standard input and output as the shell words
# after the input give them, and writes its message, as listed, to
# $work/messages.
message() {
	input=$1
	shift
	printf "$input" >"$work/in"
	status=0
	eval timeout -k 1 "$seconds" '"$@"' "$redirect" 2>"$work/err" ||
		status=$?
	if [ "$status" -ne 1 ]; then
		echo "$*: exit status $status on input '$input'" >&2
		exit 1
	fi
	sed -e 's/^bridge-fall-check: //' -e 's/, not ".*"$/, not "TEXT"/' \
		-e 's/^\(cannot read [^:]*\|write error\): .*/\1: CAUSE/' \
		"$work/err" >>"$work/messages"
}
redirect='<"$work/in" >/dev/null'
message '' "$@"
message 'x' "$@"
message '2' "$@"
message '2 x' "$@"
message '3000000000 1' "$@"
redirect='</ >/dev/null'
message '' "$@"
redirect='<"$work/in" >/dev/full'
message '2 10' "$@"
# A read of the height that fails: 17 MB of digits do not fit under this
# limit, the program does.  Neither an emulator nor the sanitizers start
# within it.
if [ $# -eq 1 ] && [ "$sanitized" != sanitized ]; then
	head -c 17000000 /dev/zero | tr '\0' 0 >"$work/digits"
	redirect='<"$work/digits" >/dev/null'
	message '' prlimit --as=20480000 -- "$@"
	printf '2 ' | cat - "$work/digits" >"$work/height"
	redirect='<"$work/height" >/dev/null'
	message '' prlimit --as=20480000 -- "$@"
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
