// SPDX-License-Identifier: MIT
#ifndef RUN_PROGRAM_H
#define RUN_PROGRAM_H

#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <vector>

// Where the program's standard input comes from.
enum class input_from {
	bytes,     // a temporary file holding program_run::input
	directory, // the root directory, which cannot be read as a file
	closed,    // nowhere: descriptor 0 is closed
	idle_pipe, // a non-blocking pipe that is open but empty
};

// Where the program's standard output goes.
enum class output_to {
	file,     // a temporary file, read back into program_result::out
	dev_full, // /dev/full, where every write fails with ENOSPC
	closed,   // nowhere: descriptor 1 is closed
};

struct program_run {
	std::string input;
	input_from from = input_from::bytes;
	output_to output = output_to::file;
	rlim_t address_space = RLIM_INFINITY; // bytes of memory it may map
	// Bytes a file it writes may hold; past them a write fails with
	// EFBIG, as SIGXFSZ, which would end the program, is ignored.
	rlim_t file_size = RLIM_INFINITY;
	// Megabytes to read: the run has the long deadline.
	bool long_run = false;
};

struct program_result {
	std::string out;
	std::string err;
	int status; // exit status, or 128 + the signal that ended it
	// What is left to read of the input file after the program, which
	// shares its offset.
	std::string unread;
};

// The command that starts the built program: the program itself, behind
// the emulator that runs it when it was built for another processor, or
// behind the words of the environment variable TEST_PROGRAM_EMULATOR
// (qemu-x86_64 -cpu qemu64, say) when that is set.
std::vector<std::string> program_command();

// Starts command, the program's by default, with the given file actions,
// and returns posix_spawnp's result.  posix_spawn rather than fork: under
// some emulators a forked child of a dynamically linked program never
// reaches exec.
int start_program(pid_t *pid, const posix_spawn_file_actions_t *actions,
                  const std::vector<std::string> &command = program_command());

// True when the program runs under an emulator.
bool program_is_emulated();

// When a run of the program must have ended by, and the seconds it had.
struct run_deadline {
	std::chrono::steady_clock::time_point at;
	int seconds;
};

// The deadline of a run of the program that starts now: TEST_PROGRAM_SECONDS
// from now if that is set, else the long deadline for a long run or one
// under an emulator, else the program's own.  The program answers at once,
// so one still running by then waits for input it will never get, or loops.
run_deadline program_deadline(bool long_run = false);

// Waits for the process to end, as waitpid does, but no later than the
// run's deadline: past it, kills the process, waits for it, and throws.
int wait_for_program(pid_t pid, const run_deadline &deadline);

// What is left to read of the stream, to its end.
std::string rest_of(FILE *file);

// Runs the program as run describes and waits for it to end.
program_result run_program(const program_run &run);

// Runs the program with input as the whole of its standard input.
program_result run_program(const std::string &input,
                           output_to output = output_to::file);

#endif
