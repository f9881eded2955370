// SPDX-License-Identifier: MIT
//
// The height is read as the C library's "%lf" reads it: the same value, to
// the bit, and the same bytes taken, for every word made of the pieces of
// numbers, cut short anywhere and followed by each kind of white space and
// a further word, or by the end of the input.  A word that is refused is
// shown only from its own bytes, and nothing after the white space that
// ends it is read: at a terminal, that would wait for another line.

#include "read_answer.h"
#include "table.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

struct reading {
	bool read;
	std::uint64_t bits; // the value read, as its bits
	long taken;         // bytes of the input read
	answer got;         // read_height's answer
	std::string shown;  // what read_height shows of a refused word
};

std::uint64_t
bits_of(double x)
{
	std::uint64_t bits;
	std::memcpy(&bits, &x, sizeof bits);
	return bits;
}

FILE *
stream_of(std::string &input)
{
	FILE *in = fmemopen(input.data(), input.size(), "r");
	if (in == nullptr)
		ADD_FAILURE() << "fmemopen failed";
	return in;
}

reading
read_by_scanf(std::string input)
{
	reading r = {};
	FILE *in = stream_of(input);
	double height = 0;
	r.read = fscanf(in, "%lf", &height) == 1;
	r.bits = bits_of(height);
	r.taken = ftell(in);
	fclose(in);
	return r;
}

reading
read_by_program(std::string input)
{
	reading r = {};
	FILE *in = stream_of(input);
	double height = 0;
	refused_word refused;
	// What an earlier read left behind must not count.
	std::memset(&refused, 'Z', sizeof refused);
	errno = ENOMEM;
	r.got = read_height(in, &height, &refused);
	r.read = r.got == answer::read;
	r.bits = bits_of(height);
	r.taken = ftell(in);
	r.shown = refused.text;
	fclose(in);
	return r;
}

// Whether two values are the same double, or both NaN with the same sign:
// no answer depends on a NaN's payload.
bool
same_value(std::uint64_t bits, std::uint64_t other)
{
	const std::uint64_t exponent = 0x7ff0000000000000;
	const auto is_nan = [&](std::uint64_t x) {
		return (x & exponent) == exponent &&
		       (x & ~(exponent | 1ULL << 63));
	};
	if (is_nan(bits) && is_nan(other))
		return (bits >> 63) == (other >> 63);
	return bits == other;
}

// What is shown of bytes, all of them from a word's byte on: at most
// refused_shown of them, each that is not printable ASCII as \xHH and a
// quote or backslash after a backslash, then "..." where there are more.
std::string
shown_of(const std::string &bytes)
{
	std::string shown;
	for (std::size_t k = 0; k < bytes.size(); k++) {
		if (k == refused_shown)
			return shown + "...";
		const auto c = static_cast<unsigned char>(bytes[k]);
		char escaped[sizeof "\\xHH"];
		if (c == '"' || c == '\\')
			snprintf(escaped, sizeof escaped, "\\%c", c);
		else if (c < ' ' || c > '~')
			snprintf(escaped, sizeof escaped, "\\x%02x", c);
		else
			snprintf(escaped, sizeof escaped, "%c", c);
		shown += escaped;
	}
	return shown;
}

// Whether shown is made of word's bytes alone: a sign that begins the
// word, then the rest of the word from some byte on, cut where it is long.
bool
shows_only(const std::string &shown, const std::string &word)
{
	const bool signed_word =
	    !word.empty() && (word[0] == '+' || word[0] == '-');
	for (std::size_t from = 0; from <= word.size(); from++) {
		const std::string rest = shown_of(word.substr(from));
		if (shown == rest ||
		    (signed_word && from > 0 && shown == word[0] + rest))
			return true;
	}
	return false;
}

// Words of up to four bytes from the pieces of every form of number, and
// every beginning of the names and of longer numbers with a byte after it,
// a NaN's closing parenthesis among them.
std::vector<std::string>
words()
{
	const std::string bytes = "0x1.pe+-infaN(";
	std::vector<std::string> all = {""};
	for (std::size_t from = 0, length = 0; length < 4; length++) {
		const std::size_t to = all.size();
		for (std::size_t k = from; k < to; k++)
			for (char c : bytes)
				all.push_back(all[k] + c);
		from = to;
	}
	for (const char *sign : {"", "+", "-"})
		for (const std::string whole :
		     {"infinity", "INFINITY", "nan", "NaN(", "nan(a_9)",
		      "0x1.8p+3", "1.5e-7"})
			for (std::size_t length = 1; length <= whole.size();
			     length++)
				for (char c : bytes + "5)")
					all.push_back(
					    sign + whole.substr(0, length) + c);
	// NaN sequences of many lengths, the reader's room for them among
	// them, closed, open, and with each kind of byte that is not a
	// letter, digit or underscore inside; and words that are longer than
	// is shown, beginning as a name or a number would.
	std::vector<std::string> odd = {"`",    "{",    "|",    "}",    "~",
	                                "\x7f", "\x80", "\xe9", "\xff", " ",
	                                "\t",   "\n",   "(",    "-",    "."};
	for (const char *sign : {"", "+", "-"})
		for (int length :
		     {0, 1, 2, 30, 31, 32, 33, 34, 35, 40, 100, 4000}) {
			std::string sequence;
			for (int k = 0; k < length; k++)
				sequence += "aZ_09"[k % 5];
			const std::string nan = sign + std::string("nan(");
			all.push_back(nan + sequence + ")");
			all.push_back(nan + sequence);
			for (const std::string &c : odd) {
				all.push_back(nan + sequence + c + ")");
				all.push_back(nan + c + sequence + ")");
			}
		}
	for (const char *sign : {"", "+", "-"})
		for (const char *start :
		     {"i", "in", "infi", "infinit", "n", "na", "0x", ".", "x"})
			all.push_back(sign + std::string(start) +
			              std::string(40, 'X'));
	return all;
}

TEST(ReadHeight, TakesWhatScanfTakesAndShowsOnlyTheRefusedWord)
{
	int failures = 0;
	for (const std::string &word : words()) {
		// What a refusal is of: the word up to white space inside it.
		const std::string refused =
		    word.substr(0, word.find_first_of(" \t\n\v\f\r"));
		for (const char *after :
		     {" 5", "\t5", "\n5", "\v5", "\f5", "\r5", ""}) {
			const std::string input = word + after;
			const reading expected = read_by_scanf(input);
			const reading r = read_by_program(input);
			bool right = r.read == expected.read;
			if (r.read)
				right = right &&
				        same_value(r.bits, expected.bits) &&
				        r.taken == expected.taken;
			else if (*after != '\0')
				// At most the white space after the word is
				// read, so the input cannot have ended.
				right = right && r.got == answer::refused &&
				        r.taken <= static_cast<long>(
				                       word.size() + 1) &&
				        shows_only(r.shown, refused);
			if (!right && ++failures <= 20)
				ADD_FAILURE()
				    << "input \"" << input
				    << "\": " << (r.read ? "read" : "not read")
				    << " taking " << r.taken << " bytes, "
				    << std::hex << r.bits << ", shown \""
				    << r.shown << "\"; scanf "
				    << (expected.read ? "read" : "not read")
				    << " taking " << std::dec << expected.taken
				    << " bytes, " << std::hex << expected.bits;
		}
	}
	EXPECT_EQ(failures, 0);
}

struct count_case : table::row {
	std::string input;
	answer got;
	long long count;
	std::string shown;
};

class ReadCount : public testing::TestWithParam<count_case>
{
};

TEST_P(ReadCount, Answers)
{
	const count_case &c = GetParam();
	std::string input = c.input;
	FILE *in = stream_of(input);
	long long count = 0;
	refused_word refused;
	std::memset(&refused, 'Z', sizeof refused);
	errno = ENOMEM;
	EXPECT_EQ(read_count(in, &count, &refused), c.got);
	fclose(in);
	if (c.got == answer::read) {
		EXPECT_EQ(count, c.count);
	}
	EXPECT_EQ(std::string(refused.text), c.shown);
}

const count_case count_cases[] = {
    {{"Number"}, " \n-12 5", answer::read, -12, ""},
    {{"BeyondEveryInteger"},
     "99999999999999999999",
     answer::read,
     9223372036854775807,
     ""},
    {{"Word"}, "ab5 5", answer::refused, 0, "ab5"},
    {{"SignAndWord"}, "\t+ab 5", answer::refused, 0, "+ab"},
    {{"Ended"}, " \n", answer::ended, 0, ""},
    {{"EndedAfterSign"}, " -", answer::ended, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Inputs, ReadCount, testing::ValuesIn(count_cases),
                         table::row_name<count_case>);

} // namespace
