// SPDX-License-Identifier: MIT
//
// bridge-fall-check: asks for a whole number of seconds and the height of a
// bridge, and says so when a body let go from rest would by then have fallen
// further than the bridge is high.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "fall_check.h"

static const char program_name[] = "bridge-fall-check";

// Writes text and flushes it at once: a prompt must be on the screen before
// the program waits for its answer, and a write that fails (a full disk, a
// closed descriptor) must be seen here rather than lost at exit.
static bool
write_out(const char *text)
{
	return fputs(text, stdout) != EOF && fflush(stdout) == 0;
}

static int
write_failed()
{
	fprintf(stderr, "%s: write error: %s\n", program_name, strerror(errno));
	return EXIT_FAILURE;
}

// Says why a read gave no value.  A stream error, or the C library running
// out of memory for a number's digits, is a failure to read, told in the
// words of errno; anything else is input that ended or is not a number.
static int
read_failed(const char *what, const char *expected)
{
	const int read_errno = errno;

	if (ferror(stdin) || read_errno == ENOMEM) {
		fprintf(stderr, "%s: cannot read %s: %s\n", program_name, what,
		        strerror(read_errno));
		return EXIT_FAILURE;
	}
	// End of input typed at a terminal echoes no newline: end the
	// prompt's line, so that the message stands on a line of its own.
	if (feof(stdin) && isatty(STDOUT_FILENO))
		write_out("\n");
	fprintf(stderr, "%s: %s\n", program_name, expected);
	return EXIT_FAILURE;
}

int
main()
{
	// The count is read as a long long, in the same syntax as an int, so
	// that a count outside the int32_t range can be refused: the C library
	// saturates a long long on overflow, where reading an int would wrap.
	long long seconds_read;
	double height_of_bridge;

	if (!write_out("Enter the number of seconds: "))
		return write_failed();
	errno = 0;
	if (scanf("%lld", &seconds_read) != 1)
		return read_failed("the number of seconds",
		                   "expected a whole number of seconds");
	if (seconds_read < INT32_MIN || seconds_read > INT32_MAX) {
		fprintf(stderr,
		        "%s: the number of seconds must be from "
		        "-2147483648 to 2147483647\n",
		        program_name);
		return EXIT_FAILURE;
	}
	const auto num_of_seconds = static_cast<std::int32_t>(seconds_read);

	if (!write_out("Enter the height the bridge: "))
		return write_failed();
	errno = 0;
	if (scanf("%lf", &height_of_bridge) != 1)
		return read_failed("the height of the bridge",
		                   "expected a number for the height of the "
		                   "bridge");

	if (!distance_fallen_is_valid(num_of_seconds, height_of_bridge) &&
	    !write_out("The distance fallen is not valid.\n"))
		return write_failed();
	return EXIT_SUCCESS;
}
