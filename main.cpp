// bridge-fall-check: asks for a whole number of seconds and the height of a
// bridge, and says so when a body let go from rest would by then have fallen
// further than the bridge is high.

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fall_check.h"

static_assert(LONG_MAX > INT32_MAX, "the count is read wider than 32 bits");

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

static int
input_failed(const char *message)
{
	fprintf(stderr, "%s: %s\n", program_name, message);
	return EXIT_FAILURE;
}

int
main()
{
	// The count is read as a long, in the same syntax as an int, so that a
	// count outside the int32_t range can be refused: the C library
	// saturates a long on overflow, where reading an int would wrap it.
	long seconds_read;
	double height_of_bridge;

	if (!write_out("Enter the number of seconds: "))
		return write_failed();
	if (scanf("%ld", &seconds_read) != 1)
		return input_failed("expected a whole number of seconds");
	if (seconds_read < INT32_MIN || seconds_read > INT32_MAX)
		return input_failed("the number of seconds must be from "
		                    "-2147483648 to 2147483647");
	const auto num_of_seconds = static_cast<std::int32_t>(seconds_read);

	if (!write_out("Enter the height the bridge: "))
		return write_failed();
	if (scanf("%lf", &height_of_bridge) != 1)
		return input_failed(
		    "expected a number for the height of the bridge");

	if (!distance_fallen_is_valid(num_of_seconds, height_of_bridge) &&
	    !write_out("The distance fallen is not valid.\n"))
		return write_failed();
	return EXIT_SUCCESS;
}
