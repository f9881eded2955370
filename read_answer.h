// SPDX-License-Identifier: MIT
#ifndef READ_ANSWER_H
#define READ_ANSWER_H

#include <cstddef>
#include <cstdio>

// What reading one answer came to.
enum class answer {
	read,    // a value was read
	ended,   // the input ended before a value was whole
	refused, // the word there is not a value: see refused_word
	failed,  // the input could not be read, or the C library ran out of
	         // memory for a number's digits: errno says why
};

// At most this many bytes of a refused word are shown, then "...".
constexpr int refused_shown = 32;

// What is shown of a refused word: a sign the read took, then the word's
// bytes from where the read stopped, each that is not printable ASCII
// escaped as \xHH, and the quote and the backslash after a backslash, so
// that no input can send control sequences to the terminal nor end the
// quoted text early.  Empty where the read took all there was of the word.
struct refused_word {
	char text[1 + 4 * refused_shown + sizeof "..."];
	std::size_t used; // bytes of text written
	int shown;        // bytes of the word shown, the sign aside
};

// Reads a whole number in the syntax of scanf's "%d", as a long long, so
// that a number beyond the range of an int can be told from one within it.
answer read_count(FILE *in, long long *count, refused_word *refused);

// Reads a number as scanf's "%lf" does, taking the same bytes and giving the
// same value (a NaN's payload aside), but for one thing: a word refused
// partway through "inf", "infinity", "nan" or a NaN's "(...)" keeps the
// byte that ended it, where "%lf" takes that byte too, white space and all.
// Nothing is read past the refused word.
answer read_height(FILE *in, double *height, refused_word *refused);

#endif
