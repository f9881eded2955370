#include "run_program.h"

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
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

program_result
run_program(const char *path, const std::string &input, output_to output)
{
	FILE *in = temporary_file();
	FILE *out = temporary_file();
	FILE *err = temporary_file();
	std::fwrite(input.data(), 1, input.size(), in);
	std::fflush(in);
	std::rewind(in);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, fileno(in), 0);
	switch (output) {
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

	char *const argv[] = {const_cast<char *>(path), nullptr};
	pid_t pid;
	const int spawned =
	    posix_spawn(&pid, path, &actions, nullptr, argv, environ);
	posix_spawn_file_actions_destroy(&actions);
	std::fclose(in);
	if (spawned != 0)
		throw std::runtime_error(std::string("cannot run ") + path);

	int wait_status;
	if (waitpid(pid, &wait_status, 0) != pid)
		throw std::runtime_error("waitpid failed");

	program_result result;
	result.out = contents(out);
	result.err = contents(err);
	result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status)
	                                       : 128 + WTERMSIG(wait_status);
	return result;
}
