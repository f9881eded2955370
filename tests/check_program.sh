#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: check_program.sh SECONDS COMMAND [ARG ...]
# Runs the program, as COMMAND with its arguments (an emulator and the
# program, say), on a fall that exceeds the bridge and on one that fits,
# and checks the exact bytes it writes and its exit status.  A run that has
# not ended within SECONDS is killed, and fails.
set -eu
seconds=$1
shift
. "$(dirname "$0")/deadline.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

prompts='Enter the number of seconds: Enter the height the bridge: '
check() {
	input=$1
	expected=$2
	shift 2
	printf "$input" >"$work/in"
	printf '%s' "$expected" >"$work/expected"
	bounded_run "$seconds" "$*" "$@" <"$work/in" >"$work/out"
	if [ "$status" -ne 0 ]; then
		echo "$*: exit status $status on input '$input'" >&2
		exit 1
	fi
	if ! cmp -s "$work/out" "$work/expected"; then
		echo "$*: on input '$input' wrote:" >&2
		od -c "$work/out" >&2
		echo "expected:" >&2
		od -c "$work/expected" >&2
		exit 1
	fi
}
check '2 10\n' "${prompts}The distance fallen is not valid.
" "$@"
check '2 100\n' "$prompts" "$@"
