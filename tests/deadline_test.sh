#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: deadline_test.sh NEVER_ENDS SANITIZED PROCESSORS DIALOGUE_TEST
#                         TERMINAL_TEST [EMULATOR ...]
# Runs each script that runs the program on NEVER_ENDS, a program that never
# ends, behind the emulator if one is given, with a deadline of 1 s: each
# must fail on the first run, with one line that says it was killed, and
# leave nothing of it running, not even the debugger or emulator.
# PROCESSORS are those the walk's choice is checked on here, if any.
# SANITIZED is "sanitized" for a sanitized build.  Where no emulator is
# given, the two test programs must end their run of it by the same
# deadline, the terminal's over every step of a run together.
#
# Nothing here is bounded by how fast the machine is: each script and test
# program has 60 s, which only one that runs the program without its
# deadline reaches; what a run left has 10 s to go; and the time of a test
# program's run is the one Google Test gives, without the program's start.
set -eu
never_ends=$1
sanitized=$2
processors=$3
dialogue_test=$4
terminal_test=$5
shift 5
tests=$(dirname "$0")
if ! [ -r "/proc/$$/cmdline" ]; then
	echo "skipped: no /proc, in which to look for what a run left running"
	exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A path of this test's own, by which whatever is left of a run is found.
program=$work/never-ends
cp "$never_ends" "$program"
printf '%s\n' "$program" >"$work/pattern"

# Lists in $work/left the processes whose command line names the program.
# The path is read from a file, so that grep's own command line lacks it.
left_running() {
	grep -Flaf "$work/pattern" /proc/[0-9]*/cmdline 2>/dev/null |
		sed 's|^/proc/\([0-9]*\)/cmdline$|\1|' >"$work/left" || true
	[ -s "$work/left" ]
}

# Fails if any process of the run is still there, once those killed as
# their tracer ended have had time to go, and kills what is.
check_nothing_left() {
	tries=100
	while left_running && [ $tries -gt 0 ]; do
		sleep 0.1
		tries=$((tries - 1))
	done
	if left_running; then
		fail "left running:"
		while read -r pid; do
			tr '\0' ' ' <"/proc/$pid/cmdline" >&2 || true
			echo >&2
			kill -KILL "$pid" || true
		done <"$work/left"
	fi
}

# The bound on each script and test program as a whole.
outer=60
failed=0
fail() {
	echo "$name: $1" >&2
	failed=1
}
# Runs the script with its arguments, where the word PROGRAM stands for the
# program that never ends.
check() {
	name=$1
	shift
	for word; do
		shift
		[ "$word" = PROGRAM ] && word=$program
		set -- "$@" "$word"
	done
	status=0
	timeout -k 1 $outer sh "$tests/$name" "$@" >"$work/out" \
		2>"$work/err" || status=$?
	if [ "$status" -eq 77 ]; then
		echo "$name $*: $(cat "$work/out")"
		return
	fi
	echo "$name $*: exit status $status"
	cat "$work/err"
	if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
		fail "had not ended after $outer s, and was killed"
	elif [ "$status" -ne 1 ]; then
		fail "exit status $status, not 1"
	fi
	# The shell may add a line of its own for a process killed.
	killed=": had not ended after 1 s, and was killed"
	grep -F -- "$killed" "$work/err" >"$work/killed" || true
	if [ "$(wc -l <"$work/killed")" -ne 1 ] ||
		! grep -Fq -- "$program" "$work/killed"; then
		fail "not one line that names $program and says '$killed'"
	fi
	check_nothing_left
}

# Runs the tests of the test program that FILTER names, with NEVER_ENDS in
# front of the program's command, so that it runs in the program's place.
check_run() {
	name=$(basename "$1")
	status=0
	TEST_PROGRAM_EMULATOR=$program TEST_PROGRAM_SECONDS=1 \
		timeout -k 1 $outer "$1" --gtest_filter="$2" \
		>"$work/out" 2>&1 || status=$?
	echo "$name $2: exit status $status"
	cat "$work/out"
	if grep -q '^\[  SKIPPED \]' "$work/out"; then
		return
	fi
	[ "$status" -eq 1 ] || fail "exit status $status, not 1"
	if ! grep -q 'had not ended after 1 s, and was killed' "$work/out"; then
		fail "no line that says the program was killed after 1 s"
	fi
	# One deadline for the run, not one for each of the terminal's three
	# steps, which would take 3 s or more: timed by Google Test, from the
	# test's start to its end.
	elapsed=$(sed -n 's/^\[  FAILED  \] .* (\([0-9]*\) ms)$/\1/p' \
		"$work/out")
	if [ -z "$elapsed" ]; then
		fail "Google Test gave no time for the test"
	elif [ "$elapsed" -ge 2000 ]; then
		fail "took $elapsed ms, not under 2 s"
	fi
	check_nothing_left
}

if [ $# -eq 0 ]; then
	check_run "$dialogue_test" 'Cases/Dialogue.*/FallExceedsBridge'
	check_run "$terminal_test" 'Steps/Terminal.*/TypedAnswerAtEachPrompt'
fi
check check_program.sh 1 "$@" PROGRAM
check messages_test.sh /dev/null /dev/null 1 1 "$sanitized" "$@" PROGRAM
for processor in $processors; do
	if [ "$processor" = emulated ]; then
		check walk_choice_test.sh PROGRAM 1 emulated plain "$@"
	else
		check walk_choice_test.sh PROGRAM 1 "$processor" "$sanitized"
	fi
done
exit $failed
