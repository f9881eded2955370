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
#include "read_answer.h"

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

// Says why an answer was not read: a failure to read in the words of
// errno, input that ended, or input that is not a number, shown as far as
// the program may show it.
static int
read_failed(answer why, const char *what, const char *expected,
            const refused_word &refused)
{
	const int read_errno = errno;

	if (why == answer::failed) {
		fprintf(stderr, "%s: cannot read %s: %s\n", program_name, what,
		        strerror(read_errno));
	} else if (refused.text[0] == '\0') {
		// Input that ended, or a word the read took all of, is told
		// without a quote.  End of input typed at a terminal echoes no
		// newline: end the prompt's line, so that the message stands on
		// a line of its own.
		if (why == answer::ended && isatty(STDOUT_FILENO))
			write_out("\n");
		fprintf(stderr, "%s: %s\n", program_name, expected);
	} else {
		fprintf(stderr, "%s: %s, not \"%s\"\n", program_name, expected,
		        refused.text);
	}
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
	refused_word refused;
	answer got;

	if (!write_out("Enter the number of seconds: "))
		return write_failed();
	got = read_count(stdin, &seconds_read, &refused);
	if (got != answer::read)
		return read_failed(got, "the number of seconds",
		                   "expected a whole number of seconds",
		                   refused);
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
	got = read_height(stdin, &height_of_bridge, &refused);
	if (got != answer::read)
		return read_failed(got, "the height of the bridge",
		                   "expected a number for the height of the "
		                   "bridge",
		                   refused);

	if (!distance_fallen_is_valid(num_of_seconds, height_of_bridge) &&
	    !write_out("The distance fallen is not valid.\n"))
		return write_failed();
	return EXIT_SUCCESS;
}
