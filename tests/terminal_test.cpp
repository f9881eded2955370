// SPDX-License-Identifier: MIT
//
// Runs the built program with its output on a pseudo-terminal, answers its
// prompts as a user would, and checks what the screen shows after each step:
// a prompt must be visible before the program waits for its answer, whether
// the answers are typed at the terminal or come down a pipe, and a message
// after input that ended must stand on a line of its own.

#include "run_program.h"
#include "table.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using std::chrono::steady_clock;

enum class keys_from { terminal, pipe };
enum class errors_to { screen, file };

// Keys that end the input: Ctrl-D at the start of a line typed at the
// terminal, or the pipe's writer closing it.
constexpr const char *end_of_input = nullptr;

struct step {
	const char *keys;   // what is typed or piped, or end_of_input
	std::string screen; // the whole screen once the program has answered
};

struct terminal_case : table::row {
	keys_from from;
	errors_to errors;
	std::vector<step> steps;
	int status;
	std::string errors_file = ""; // what standard error holds, as a file
};

class Terminal : public testing::TestWithParam<terminal_case>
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
		if (GetParam().from == keys_from::pipe) {
			ASSERT_EQ(pipe(input), 0);
		}
		errors = std::tmpfile();
		ASSERT_NE(errors, nullptr);

		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_adddup2(
		    &actions, input[0] != -1 ? input[0] : screen_side, 0);
		posix_spawn_file_actions_adddup2(&actions, screen_side, 1);
		posix_spawn_file_actions_adddup2(
		    &actions,
		    GetParam().errors == errors_to::screen ? screen_side
		                                           : fileno(errors),
		    2);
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
		// One deadline for the whole run, however many steps it has.
		deadline = program_deadline();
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
		if (errors != nullptr)
			std::fclose(errors);
	}

	void send(const char *text)
	{
		if (text != end_of_input) {
			const auto size = std::strlen(text);
			EXPECT_EQ(write(keys, text, size),
			          static_cast<ssize_t>(size));
		} else if (keys == terminal) {
			EXPECT_EQ(write(keys, "\x04", 1), 1);
		} else {
			close(keys);
			keys = -1;
		}
	}

	// Reads what the program shows until the screen holds at least
	// length bytes, the program closes the terminal, or the run's
	// deadline passes.
	const std::string &screen_up_to(std::size_t length)
	{
		while (!closed && screen.size() < length &&
		       steady_clock::now() < deadline.at) {
			pollfd ready = {terminal, POLLIN, 0};
			if (poll(&ready, 1, 100) <= 0)
				continue;
			char bytes[256];
			const ssize_t n = read(terminal, bytes, sizeof bytes);
			if (n <= 0)
				closed = true; // EIO: the program has closed it
			else
				screen.append(bytes,
				              static_cast<std::size_t>(n));
		}
		return screen;
	}

	std::string errors_written()
	{
		std::rewind(errors);
		return rest_of(errors);
	}

	int terminal = -1;
	int keys = -1; // where answers are sent: the terminal or a pipe
	pid_t pid = -1;
	run_deadline deadline{};
	FILE *errors = nullptr;
	std::string screen;
	bool closed = false;
};

TEST_P(Terminal, ShowsEachStep)
{
	const terminal_case &c = GetParam();
	for (std::size_t k = 0; k < c.steps.size(); k++) {
		send(c.steps[k].keys);
		EXPECT_EQ(screen_up_to(c.steps[k].screen.size()),
		          c.steps[k].screen)
		    << "after step " << k + 1;
	}
	// Waited for here, and killed here if need be, never again after.
	const int status = wait_for_program(std::exchange(pid, -1), deadline);
	EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status);
	// Nothing more is shown before the program ends.  It has ended, so
	// what it left on the terminal is read to the close, with time for it.
	deadline = program_deadline();
	EXPECT_EQ(screen_up_to(SIZE_MAX), c.steps.back().screen);
	EXPECT_EQ(errors_written(), c.errors_file);
}

const std::string first_prompt = "Enter the number of seconds: ";
const std::string second_prompt = "Enter the height the bridge: ";
const std::string verdict = "The distance fallen is not valid.\r\n";
const std::string no_seconds =
    "bridge-fall-check: expected a whole number of seconds\r\n";
const std::string no_height =
    "bridge-fall-check: expected a number for the height of the bridge\r\n";
const std::string not_seconds =
    "bridge-fall-check: expected a whole number of seconds, not \"x\"\r\n";
const std::string not_height =
    "bridge-fall-check: expected a number for the height of the bridge, not ";

// The line typed for the height, which is refused at its newline.
terminal_case
height_cut_short(const char *name, const char *line)
{
	const std::string typed(line, std::strlen(line) - 1);
	const std::string asked = first_prompt + "2\r\n" + second_prompt;
	return {{name},
	        keys_from::terminal,
	        errors_to::screen,
	        {{"", first_prompt},
	         {"2\n", asked},
	         {line, asked + typed + "\r\n" + not_height + "\"" + typed +
	                    "\"\r\n"}},
	        1};
}

// What is typed is echoed by the terminal, with its newline as \r\n; what
// is piped is not shown.  The first step of each row sends nothing and
// sees the first prompt.
const std::string &p1 = first_prompt;
const std::string p1_2 = p1 + "2\r\n" + second_prompt;

const terminal_case terminal_cases[] = {
    {{"TypedAnswerAtEachPrompt"},
     keys_from::terminal,
     errors_to::screen,
     {{"", p1}, {"2\n", p1_2}, {"10\n", p1_2 + "10\r\n" + verdict}},
     0},
    {{"PipedAnswerAtEachPrompt"},
     keys_from::pipe,
     errors_to::screen,
     {{"", p1},
      {"2\n", p1 + second_prompt},
      {"10\n", p1 + second_prompt + verdict}},
     0},
    {{"TypedOneLineAnswersBoth"},
     keys_from::terminal,
     errors_to::screen,
     {{"", p1}, {"2 10\n", p1 + "2 10\r\n" + second_prompt + verdict}},
     0},
    {{"PipedOneLineAnswersBoth"},
     keys_from::pipe,
     errors_to::screen,
     {{"", p1}, {"2 10\n", p1 + second_prompt + verdict}},
     0},
    {{"TypedValidFallEndsAfterThePrompts"},
     keys_from::terminal,
     errors_to::screen,
     {{"", p1}, {"2 100\n", p1 + "2 100\r\n" + second_prompt}},
     0},
    {{"PipedValidFallEndsAfterThePrompts"},
     keys_from::pipe,
     errors_to::screen,
     {{"", p1}, {"2 100\n", p1 + second_prompt}},
     0},

    // Input that ends at a prompt: the prompt's line is ended before the
    // message, which goes to the same screen.
    {{"TypedEndAtFirstPrompt"},
     keys_from::terminal,
     errors_to::screen,
     {{"", p1}, {end_of_input, p1 + "\r\n" + no_seconds}},
     1},
    {{"PipedEndAtFirstPrompt"},
     keys_from::pipe,
     errors_to::screen,
     {{"", p1}, {end_of_input, p1 + "\r\n" + no_seconds}},
     1},
    {{"TypedEndAtSecondPrompt"},
     keys_from::terminal,
     errors_to::screen,
     {{"", p1}, {"2\n", p1_2}, {end_of_input, p1_2 + "\r\n" + no_height}},
     1},
    {{"PipedEndAtSecondPrompt"},
     keys_from::pipe,
     errors_to::screen,
     {{"", p1},
      {"2\n", p1 + second_prompt},
      {end_of_input, p1 + second_prompt + "\r\n" + no_height}},
     1},
    // The line is ended on the screen standard output shows, wherever
    // the message goes.
    {{"TypedEndWithMessagesInAFile"},
     keys_from::terminal,
     errors_to::file,
     {{"", p1}, {end_of_input, p1 + "\r\n"}},
     1,
     "bridge-fall-check: expected a whole number of seconds\n"},
    // A typed line that is not a number ends in its own newline already.
    {{"TypedNotANumber"},
     keys_from::terminal,
     errors_to::screen,
     {{"", p1}, {"x\n", p1 + "x\r\n" + not_seconds}},
     1},
    {{"PipedNotANumber"},
     keys_from::pipe,
     errors_to::screen,
     {{"", p1}, {"x\n", p1 + not_seconds}},
     1},
    // A refused word that is not shown needs no line ended for it.
    {{"TypedHeightNotShown"},
     keys_from::terminal,
     errors_to::screen,
     {{"", p1}, {"2 0x\n", p1 + "2 0x\r\n" + second_prompt + no_height}},
     1},
    // A height cut short inside a name is refused at the end of its line,
    // without waiting for another.
    height_cut_short("TypedHeightCutShortAtI", "i\n"),
    height_cut_short("TypedHeightCutShortAtN", "n\n"),
    height_cut_short("TypedHeightCutShortAtIn", "in\n"),
    height_cut_short("TypedHeightCutShortAtNa", "na\n"),
    height_cut_short("TypedHeightCutShortAtInfi", "infi\n"),
    height_cut_short("TypedHeightCutShortAtMinusN", "-n\n"),
};

INSTANTIATE_TEST_SUITE_P(Steps, Terminal, testing::ValuesIn(terminal_cases),
                         table::row_name<terminal_case>);

} // namespace
