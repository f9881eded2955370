# SPDX-License-Identifier: MIT
#
# Sourced by each script that runs the program, so that all of them bound a
# run and tell a killed one alike.
#
# bounded_run SECONDS WHAT COMMAND [ARG ...] runs the command, with the
# redirections given to bounded_run, and sets status to its exit status.  A
# run that has not ended within SECONDS is sent SIGTERM, and SIGKILL a second
# later if it is still there; the script then ends at once with status 1,
# after the line "WHAT: had not ended after SECONDS s, and was killed" on
# its own standard error, wherever the run's went.

# The script's own standard error, kept apart from where a run's may go.
exec 9>&2

bounded_run() {
	bounded_seconds=$1
	bounded_what=$2
	shift 2
	status=0
	timeout -k 1 "$bounded_seconds" "$@" 9>&- || status=$?
	if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
		echo "$bounded_what: had not ended after $bounded_seconds s," \
			"and was killed" >&9
		exit 1
	fi
}
