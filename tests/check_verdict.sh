#!/bin/sh
# usage: check_verdict.sh PROGRAM
# Runs PROGRAM on an input whose fall exceeds the bridge and checks the
# exact bytes it writes and its exit status.
set -eu
program=$1
expected='Enter the number of seconds: Enter the height the bridge: The distance fallen is not valid.'
actual=$(printf '2 10\n' | "$program") || {
	echo "$program: exit status $?" >&2
	exit 1
}
if [ "$actual" != "$expected" ]; then
	printf '%s wrote:\n%s\nexpected:\n%s\n' "$program" "$actual" "$expected" >&2
	exit 1
fi
