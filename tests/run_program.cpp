// SPDX-License-Identifier: MIT
#include "run_program.h"
#include "program_command.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

// Runs the built program as a child process and gathers its output, its status and the input it
// left unread. The overload taking a program_run turns the run into spawn file actions and a
// command line, passes both to start_program, then waits in wait_for_program under the limit from
// program_deadline. Input and standard output are temporary files whose offsets parent and child
// share, so they are rewound before the child starts or after it ends. A run that cannot start or
// overruns its time throws std::runtime_error.
FILE *
temporary_file()
{
	FILE *file = std::tmpfile();
	if (file == nullptr)
		throw std::runtime_error("tmpfile failed");
	return file;
}

// Reads the rest of the stream and closes it.
std::string
contents(FILE *file)
{
	std::string text = rest_of(file);
	std::fclose(file);
	return text;
}

} // namespace

std::string
rest_of(FILE *file)
{
	std::string text;
	// An int keeps EOF apart from the byte 0xff, which a char could confuse with it.
	for (int c; (c = std::fgetc(file)) != EOF;)
		text += static_cast<char>(c);
	return text;
}

std::vector<std::string>
program_command()
{
	std::vector<std::string> command;
	if (const char *emulator = std::getenv("TEST_PROGRAM_EMULATOR")) {
		// Words split at white space alone, with no quoting: "qemu-x86_64 -cpu qemu64" puts three
		// elements before the program's own.
		std::istringstream words(emulator);
		for (std::string word; words >> word;)
			command.push_back(word);
	}
	const char *const words[] = {PROGRAM_COMMAND};
	command.insert(command.end(), std::begin(words), std::end(words));
	return command;
}

int
start_program(pid_t *pid, const posix_spawn_file_actions_t *actions,
              const std::vector<std::string> &command)
{
	// The pointers borrow command's strings, so they hold only while command is alive and
	// unchanged; the null ends the list for posix_spawnp.
	std::vector<char *> argv;
	for (const std::string &word : command)
		argv.push_back(const_cast<char *>(word.c_str()));
	argv.push_back(nullptr);
	return posix_spawnp(pid, argv[0], actions, nullptr, argv.data(),
	                    environ);
}

bool
program_is_emulated()
{
	return PROGRAM_IS_EMULATED || std::getenv("TEST_PROGRAM_EMULATOR");
}

run_deadline
program_deadline(bool long_run)
{
	int seconds = PROGRAM_SECONDS;
	if (const char *given = std::getenv("TEST_PROGRAM_SECONDS"))
		seconds = std::atoi(given);
	else if (long_run || program_is_emulated())
		seconds = LONG_SECONDS;
	return {std::chrono::steady_clock::now() +
	            std::chrono::seconds(seconds),
	        seconds};
}

int
wait_for_program(pid_t pid, const run_deadline &deadline)
{
	using std::chrono::steady_clock;
	// The process is polled before the clock is checked, so one that has already ended yields its
	// status even when the deadline has passed.
	for (;;) {
		int status;
		const pid_t waited = waitpid(pid, &status, WNOHANG);
		if (waited == pid)
			return status;
		if (waited == -1 && errno != EINTR)
			throw std::runtime_error("waitpid failed");
		if (steady_clock::now() >= deadline.at)
			break;
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	// SIGKILL cannot be ignored as SIGTERM can, so the blocking waitpid that reaps the process
	// returns.
	kill(pid, SIGKILL);
	waitpid(pid, nullptr, 0);
	throw std::runtime_error("the program had not ended after " +
	                         std::to_string(deadline.seconds) +
	                         " s, and was killed");
}

program_result
run_program(const program_run &run)
{
	FILE *in = temporary_file();
	FILE *out = temporary_file();
	// Standard error goes down a pipe, which a file-size limit does not
	// cut short; its few lines fit in the pipe until they are read.
	int err[2];
	if (pipe2(err, O_CLOEXEC) != 0)
		throw std::runtime_error("pipe2 failed");
	std::fwrite(run.input.data(), 1, run.input.size(), in);
	// The child reads through the descriptor, so the bytes must leave the stdio buffer and the
	// shared offset must return to 0 first.
	std::fflush(in);
	std::rewind(in);

	// The write end stays open here until the program has ended; otherwise its reads would meet
	// end of input instead of failing with EAGAIN.
	int idle[2] = {-1, -1};
	if (run.from == input_from::idle_pipe && (pipe2(idle, O_NONBLOCK) != 0))
		throw std::runtime_error("pipe2 failed");

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	switch (run.from) {
	case input_from::bytes:
		posix_spawn_file_actions_adddup2(&actions, fileno(in), 0);
		break;
	case input_from::directory:
		posix_spawn_file_actions_addopen(&actions, 0, "/",
		                                 O_RDONLY | O_DIRECTORY, 0);
		break;
	case input_from::closed:
		posix_spawn_file_actions_addclose(&actions, 0);
		break;
	case input_from::idle_pipe:
		posix_spawn_file_actions_adddup2(&actions, idle[0], 0);
		break;
	}
	switch (run.output) {
	case output_to::file:
		posix_spawn_file_actions_adddup2(&actions, fileno(out), 1);
		break;
	case output_to::dev_full:
		posix_spawn_file_actions_addopen(&actions, 1, "/dev/full",
		                                 O_WRONLY, 0);
		break;
	case output_to::closed:
		posix_spawn_file_actions_addclose(&actions, 1);
		break;
	}
	posix_spawn_file_actions_adddup2(&actions, err[1], 2);

	// Limits are set by prlimit, which then becomes the program, started
	// by a shell that ignores SIGXFSZ for both.
	std::vector<std::string> command = program_command();
	if (run.address_space != RLIM_INFINITY ||
	    run.file_size != RLIM_INFINITY) {
		// The second "sh" becomes $0, so "$@" starts at the limits. Each exec keeps the process
		// id, so a kill at the deadline reaches the program, and an ignored signal stays ignored
		// across exec.
		std::vector<std::string> limits = {
		    "/bin/sh", "-c", "trap '' XFSZ && exec prlimit \"$@\"",
		    "sh"};
		if (run.address_space != RLIM_INFINITY)
			limits.push_back("--as=" +
			                 std::to_string(run.address_space));
		if (run.file_size != RLIM_INFINITY)
			limits.push_back("--fsize=" +
			                 std::to_string(run.file_size));
		limits.push_back("--");
		command.insert(command.begin(), limits.begin(), limits.end());
	}
	pid_t pid;
	const int spawned = start_program(&pid, &actions, command);
	posix_spawn_file_actions_destroy(&actions);
	// While this copy of the write end is open, reading standard error to its end would never
	// finish.
	close(err[1]);
	if (idle[0] != -1)
		close(idle[0]);
	if (spawned != 0) {
		std::fclose(in);
		if (idle[1] != -1)
			close(idle[1]);
		close(err[0]);
		throw std::runtime_error("cannot run " + command.front());
	}

	int wait_status;
	try {
		wait_status =
		    wait_for_program(pid, program_deadline(run.long_run));
	} catch (...) {
		std::fclose(in);
		if (idle[1] != -1)
			close(idle[1]);
		close(err[0]);
		throw;
	}
	if (idle[1] != -1)
		close(idle[1]);

	program_result result;
	// The program shared the input file's offset: what it left there is
	// what the next reader of the file would get.
	char bytes[256];
	for (ssize_t n; (n = read(fileno(in), bytes, sizeof bytes)) > 0;)
		result.unread.append(bytes, static_cast<std::size_t>(n));
	std::fclose(in);
	std::rewind(out);
	result.out = contents(out);
	result.err = contents(fdopen(err[0], "r"));
	// A program killed by SIGABRT, signal 6, gives 134.
	result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status)
	                                       : 128 + WTERMSIG(wait_status);
	return result;
}

program_result
run_program(const std::string &input, output_to output)
{
	program_run run;
	run.input = input;
	run.output = output;
	return run_program(run);
}
