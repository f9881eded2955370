// SPDX-License-Identifier: MIT
#include "run_program.h"
#include "program_command.h"

#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

FILE *
temporary_file()
{
	FILE *file = std::tmpfile();
	if (file == nullptr)
		throw std::runtime_error("tmpfile failed");
	return file;
}

std::string
contents(FILE *file)
{
	std::string text;
	std::rewind(file);
	for (int c; (c = std::fgetc(file)) != EOF;)
		text += static_cast<char>(c);
	std::fclose(file);
	return text;
}

} // namespace

std::vector<std::string>
program_command()
{
	const char *const words[] = {PROGRAM_COMMAND};
	return {std::begin(words), std::end(words)};
}

int
start_program(pid_t *pid, const posix_spawn_file_actions_t *actions,
              const std::vector<std::string> &command)
{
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
	return PROGRAM_IS_EMULATED;
}

program_result
run_program(const program_run &run)
{
	FILE *in = temporary_file();
	FILE *out = temporary_file();
	FILE *err = temporary_file();
	std::fwrite(run.input.data(), 1, run.input.size(), in);
	std::fflush(in);
	std::rewind(in);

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
	posix_spawn_file_actions_adddup2(&actions, fileno(err), 2);

	// A memory limit is set by the shell, which then becomes the program.
	std::vector<std::string> command = program_command();
	if (run.address_space != RLIM_INFINITY) {
		const std::string script =
		    "ulimit -v " + std::to_string(run.address_space / 1024) +
		    " && exec \"$@\"";
		command.insert(command.begin(),
		               {"/bin/sh", "-c", script, "sh"});
	}
	pid_t pid;
	const int spawned = start_program(&pid, &actions, command);
	posix_spawn_file_actions_destroy(&actions);
	std::fclose(in);
	if (idle[0] != -1)
		close(idle[0]);
	if (spawned != 0)
		throw std::runtime_error("cannot run " + command.front());

	int wait_status;
	const pid_t waited = waitpid(pid, &wait_status, 0);
	if (idle[1] != -1)
		close(idle[1]);
	if (waited != pid)
		throw std::runtime_error("waitpid failed");

	program_result result;
	result.out = contents(out);
	result.err = contents(err);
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
