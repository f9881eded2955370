// SPDX-License-Identifier: MIT
//
// A program that never ends, not even when asked to with SIGTERM: what the
// tests' deadlines must kill, with the debugger or emulator that runs it.
#include <csignal>
#include <unistd.h>

int
main()
{
	std::signal(SIGTERM, SIG_IGN);
	for (;;)
		pause();
}
