#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: check_verdict.sh COMMAND [ARG ...]
# Runs the program, as COMMAND with its arguments (an emulator and the
# program, say), on an input whose fall exceeds the bridge and checks the
# exact bytes it writes and its exit status.
set -eu
expected='Enter the number of seconds: Enter the height the bridge: The distance fallen is not valid.'
actual=$(printf '2 10\n' | "$@") || {
	echo "$*: exit status $?" >&2
	exit 1
}
if [ "$actual" != "$expected" ]; then
	printf '%s wrote:\n%s\nexpected:\n%s\n' "$*" "$actual" "$expected" >&2
	exit 1
fi
