// SPDX-License-Identifier: MIT
//
// bridge-fall-check: asks for a whole number of seconds and the height of a
// bridge, and says so when a body let go from rest would by then have fallen
// further than the bridge is high.

#include <cctype>
#include <cerrno>
#include <cstddef>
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

// Skips white space on standard input and returns the character after it,
// which stays there to be read, or EOF.
static int
peek_past_white_space()
{
	int c;
	while ((c = getchar()) != EOF && isspace(c))
		continue;
	return c == EOF ? EOF : ungetc(c, stdin);
}

// Appends to text the rest of the word on standard input where a read
// stopped: at most refused_shown bytes of it, then "..." if more follow.
// Every byte that is not printable ASCII is shown as an escape, and so are
// the quote and the backslash, so that no input can send control sequences
// to the terminal, nor end the quoted text early.
static const int refused_shown = 32;

static void
append_refused(char *text, std::size_t size)
{
	std::size_t used = strlen(text);
	int c;
	for (int n = 0; (c = getchar()) != EOF && !isspace(c); n++) {
		const char *format = "%c";
		if (n == refused_shown) {
			snprintf(text + used, size - used, "...");
			return;
		}
		if (c == '"' || c == '\\')
			format = "\\%c";
		else if (c < ' ' || c > '~')
			format = "\\x%02x";
		used += static_cast<std::size_t>(
		    snprintf(text + used, size - used, format, c));
	}
}

// Says why a read gave no value.  A stream error, or the C library running
// out of memory for a number's digits, is a failure to read, told in the
// words of errno; input that ended is told as such; anything else is input
// that is not a number, told with the text that stopped the read.  The
// read has taken a sign that began it when sign is not 0.
static int
read_failed(const char *what, const char *expected, int sign)
{
	const int read_errno = errno;

	if (ferror(stdin) || read_errno == ENOMEM) {
		fprintf(stderr, "%s: cannot read %s: %s\n", program_name, what,
		        strerror(read_errno));
		return EXIT_FAILURE;
	}
	if (feof(stdin)) {
		// End of input typed at a terminal echoes no newline: end
		// the prompt's line, so that the message stands on a line of
		// its own.
		if (isatty(STDOUT_FILENO))
			write_out("\n");
		fprintf(stderr, "%s: %s\n", program_name, expected);
		return EXIT_FAILURE;
	}
	// A sign, and 32 bytes each escaped in at most four, then "...".
	char refused[1 + 4 * refused_shown + 4] = {};
	if (sign != 0)
		refused[0] = static_cast<char>(sign);
	append_refused(refused, sizeof refused);
	if (refused[0] == '\0')
		fprintf(stderr, "%s: %s\n", program_name, expected);
	else
		fprintf(stderr, "%s: %s, not \"%s\"\n", program_name, expected,
		        refused);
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
	// A read of a whole number that fails after a sign has taken the
	// sign, and nothing else: the sign is shown with what follows it.
	errno = 0;
	const int first = peek_past_white_space();
	if (scanf("%lld", &seconds_read) != 1)
		return read_failed("the number of seconds",
		                   "expected a whole number of seconds",
		                   first == '+' || first == '-' ? first : 0);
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
	// A read of a floating-point number can fail after taking more than
	// its first character ("in" of "inx", say): what it took is not shown.
	errno = 0;
	if (scanf("%lf", &height_of_bridge) != 1)
		return read_failed("the height of the bridge",
		                   "expected a number for the height of the "
		                   "bridge",
		                   0);

	if (!distance_fallen_is_valid(num_of_seconds, height_of_bridge) &&
	    !write_out("The distance fallen is not valid.\n"))
		return write_failed();
	return EXIT_SUCCESS;
}
