// SPDX-License-Identifier: MIT
//
// Runs the built program with its output on a pseudo-terminal, answers its
// prompts as a user would, and checks what the screen shows at each step: a
// prompt must be visible before the program waits for its answer, whether
// the answers are typed at the terminal or come down a pipe.

#include "run_program.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ostream>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using std::chrono::steady_clock;

const std::string first_prompt = "Enter the number of seconds: ";
const std::string second_prompt = "Enter the height the bridge: ";
const std::string verdict = "The distance fallen is not valid.\r\n";

enum class input_from { terminal, pipe };

void
PrintTo(input_from from, std::ostream *os)
{
	*os << (from == input_from::terminal ? "terminal" : "pipe");
}

class Terminal : public testing::TestWithParam<input_from>
{
      protected:
	// The program is started with posix_spawn, not forkpty, for the
	// reason start_program gives.
	void SetUp() override
	{
		int screen_side;
		if (openpty(&terminal, &screen_side, nullptr, nullptr,
		            nullptr) != 0)
			GTEST_SKIP() << "no pseudo-terminal can be opened: "
			             << std::strerror(errno);
		int input[2] = {-1, -1};
		if (GetParam() == input_from::pipe) {
			ASSERT_EQ(pipe(input), 0);
		}

		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_adddup2(
		    &actions, input[0] != -1 ? input[0] : screen_side, 0);
		posix_spawn_file_actions_adddup2(&actions, screen_side, 1);
		posix_spawn_file_actions_adddup2(&actions, screen_side, 2);
		posix_spawn_file_actions_addclose(&actions, terminal);
		if (input[1] != -1)
			posix_spawn_file_actions_addclose(&actions, input[1]);

		const int spawned = start_program(&pid, &actions);
		posix_spawn_file_actions_destroy(&actions);
		// Only the program holds the terminal's other side now, so
		// reading it ends when the program does.
		close(screen_side);
		if (input[0] != -1)
			close(input[0]);
		keys = input[1] != -1 ? input[1] : terminal;
		if (spawned != 0)
			pid = -1;
		ASSERT_EQ(spawned, 0)
		    << "cannot run " << program_command().back();
	}

	void TearDown() override
	{
		if (pid > 0) {
			kill(pid, SIGKILL);
			waitpid(pid, nullptr, 0);
		}
		if (keys != terminal && keys >= 0)
			close(keys);
		if (terminal >= 0)
			close(terminal);
	}

	// Sends an answer and returns what the terminal echoes of it.
	std::string answer(const std::string &text)
	{
		const std::string line = text + "\n";
		EXPECT_EQ(write(keys, line.data(), line.size()),
		          static_cast<ssize_t>(line.size()));
		return keys == terminal ? text + "\r\n" : "";
	}

	// Ends the input as a user would: Ctrl-D at the start of a line
	// typed at the terminal, or the pipe's writer closing it.
	void end_input()
	{
		if (keys == terminal) {
			EXPECT_EQ(write(keys, "\x04", 1), 1);
		} else {
			close(keys);
			keys = -1;
		}
	}

	// Reads what the program shows until the screen ends with expected,
	// the program closes the terminal, or five seconds pass.
	std::string screen_until(const std::string &expected)
	{
		const auto deadline =
		    steady_clock::now() + std::chrono::seconds(5);
		while (!screen.ends_with(expected) &&
		       steady_clock::now() < deadline) {
			pollfd ready = {terminal, POLLIN, 0};
			if (poll(&ready, 1, 100) <= 0)
				continue;
			char bytes[256];
			const ssize_t n = read(terminal, bytes, sizeof bytes);
			if (n <= 0)
				break; // EIO: the program has closed it
			screen.append(bytes, static_cast<std::size_t>(n));
		}
		return screen;
	}

	int exit_status()
	{
		int status;
		if (waitpid(pid, &status, 0) != pid)
			return -1;
		pid = -1;
		return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	}

	int terminal = -1;
	int keys = -1; // where answers are sent: the terminal or a pipe
	pid_t pid = -1;
	std::string screen;
};

TEST_P(Terminal, EachPromptIsShownBeforeItsAnswerIsGiven)
{
	std::string expected = first_prompt;
	EXPECT_EQ(screen_until(expected), expected);
	expected += answer("2") + second_prompt;
	EXPECT_EQ(screen_until(expected), expected);
	expected += answer("10") + verdict;
	EXPECT_EQ(screen_until(expected), expected);
	EXPECT_EQ(exit_status(), 0);
}

TEST_P(Terminal, OneLineAnswersBothPrompts)
{
	std::string expected = first_prompt;
	EXPECT_EQ(screen_until(expected), expected);
	expected += answer("2 10") + second_prompt + verdict;
	EXPECT_EQ(screen_until(expected), expected);
	EXPECT_EQ(exit_status(), 0);
}

TEST_P(Terminal, ValidFallEndsAfterThePrompts)
{
	std::string expected = first_prompt;
	EXPECT_EQ(screen_until(expected), expected);
	expected += answer("2 100") + second_prompt;
	EXPECT_EQ(screen_until(expected), expected);
	EXPECT_EQ(exit_status(), 0);
	EXPECT_EQ(screen_until(expected + "more"), expected);
}

// The prompt's line is ended before the message, which goes to the same
// screen, so that the message stands on a line of its own.
TEST_P(Terminal, EndOfInputAtFirstPromptIsToldOnItsOwnLine)
{
	std::string expected = first_prompt;
	EXPECT_EQ(screen_until(expected), expected);
	end_input();
	expected += "\r\nbridge-fall-check: expected a whole number of "
	            "seconds\r\n";
	EXPECT_EQ(screen_until(expected), expected);
	EXPECT_EQ(exit_status(), 1);
}

TEST_P(Terminal, EndOfInputAtSecondPromptIsToldOnItsOwnLine)
{
	std::string expected = first_prompt;
	EXPECT_EQ(screen_until(expected), expected);
	expected += answer("2") + second_prompt;
	EXPECT_EQ(screen_until(expected), expected);
	end_input();
	expected += "\r\nbridge-fall-check: expected a number for the height "
	            "of the bridge\r\n";
	EXPECT_EQ(screen_until(expected), expected);
	EXPECT_EQ(exit_status(), 1);
}

INSTANTIATE_TEST_SUITE_P(Input, Terminal,
                         testing::Values(input_from::terminal,
                                         input_from::pipe),
                         [](const testing::TestParamInfo<input_from> &row) {
	                         return row.param == input_from::terminal
	                                    ? std::string("Typed")
	                                    : std::string("Piped");
                         });

} // namespace
