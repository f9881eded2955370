// SPDX-License-Identifier: MIT
#include "run_program.h"

#include <cstdio>
#include <fcntl.h>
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

// In the child: puts source on descriptor target, or closes target when
// source is -1.
void
place(int source, int target)
{
	if (source == -1)
		close(target);
	else if (dup2(source, target) == -1)
		_exit(126);
}

} // namespace

std::vector<std::string>
program_command()
{
	// EMULATOR is a CMake list, its words separated by semicolons.
	std::vector<std::string> command;
	const std::string emulator = EMULATOR;
	std::string::size_type start = 0;
	while (start < emulator.size()) {
		auto end = emulator.find(';', start);
		if (end == std::string::npos)
			end = emulator.size();
		if (end > start)
			command.push_back(emulator.substr(start, end - start));
		start = end + 1;
	}
	command.emplace_back(PROGRAM_PATH);
	return command;
}

bool
program_is_emulated()
{
	return program_command().size() > 1;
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

	const std::vector<std::string> command = program_command();
	std::vector<char *> argv;
	for (const std::string &word : command)
		argv.push_back(const_cast<char *>(word.c_str()));
	argv.push_back(nullptr);

	const pid_t pid = fork();
	if (pid == -1)
		throw std::runtime_error("fork failed");
	if (pid == 0) {
		switch (run.from) {
		case input_from::bytes:
			place(fileno(in), 0);
			break;
		case input_from::directory:
			place(open("/", O_RDONLY | O_DIRECTORY), 0);
			break;
		case input_from::closed:
			place(-1, 0);
			break;
		case input_from::idle_pipe:
			place(idle[0], 0);
			break;
		}
		switch (run.output) {
		case output_to::file:
			place(fileno(out), 1);
			break;
		case output_to::dev_full:
			place(open("/dev/full", O_WRONLY), 1);
			break;
		case output_to::closed:
			place(-1, 1);
			break;
		}
		place(fileno(err), 2);
		const rlimit limit = {run.address_space, run.address_space};
		if (run.address_space != RLIM_INFINITY &&
		    setrlimit(RLIMIT_AS, &limit) != 0)
			_exit(126);
		execv(argv[0], argv.data());
		_exit(127);
	}
	std::fclose(in);

	int wait_status;
	const pid_t waited = waitpid(pid, &wait_status, 0);
	if (idle[0] != -1) {
		close(idle[0]);
		close(idle[1]);
	}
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
