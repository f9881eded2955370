// SPDX-License-Identifier: MIT
//
// A program built with every protection turned off, for the hardening test
// to find each one missing.  It prints with a format that is not constant,
// which the C library's checks would take.

#include <cstdio>

int
main(int argc, char **argv)
{
	const char *format = argc > 1 ? argv[1] : "%s\n";
	std::printf(format, argv[0]);
	return 0;
}
