#ifndef RUN_PROGRAM_H
#define RUN_PROGRAM_H

#include <string>

// Where the program's standard output goes.
enum class output_to {
	file,     // a temporary file, read back into program_result::out
	dev_full, // /dev/full, where every write fails with ENOSPC
	closed,   // nowhere: descriptor 1 is closed
};

struct program_result {
	std::string out;
	std::string err;
	int status; // exit status, or 128 + the signal that ended it
};

// Runs the program with input as the whole of its standard input.
program_result run_program(const char *path, const std::string &input,
                           output_to output = output_to::file);

#endif
