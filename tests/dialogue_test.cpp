// SPDX-License-Identifier: MIT
//
// Runs the built program as a user would, with bytes on standard input, and
// checks the exact bytes it writes and its exit status.

#include "run_program.h"
#include "table.h"

#include <string>

#include <gtest/gtest.h>

namespace
{

const std::string prompts =
    "Enter the number of seconds: Enter the height the bridge: ";
const std::string first_prompt = "Enter the number of seconds: ";
const std::string verdict = "The distance fallen is not valid.\n";

struct dialogue_case : table::row {
	std::string input;
	std::string out;
	std::string err;
	int status;
	rlim_t file_size = RLIM_INFINITY; // bytes standard output may hold
};

class Dialogue : public testing::TestWithParam<dialogue_case>
{
};

TEST_P(Dialogue, WritesExactlyAndExits)
{
	const dialogue_case &c = GetParam();
	program_run run;
	run.input = c.input;
	run.file_size = c.file_size;
	const program_result result = run_program(run);
	EXPECT_EQ(result.out, c.out);
	EXPECT_EQ(result.err, c.err);
	EXPECT_EQ(result.status, c.status);
}

const std::string no_seconds =
    "bridge-fall-check: expected a whole number of seconds\n";
const std::string no_height =
    "bridge-fall-check: expected a number for the height of the bridge\n";
const std::string not_seconds =
    "bridge-fall-check: expected a whole number of seconds, not ";
const std::string not_height =
    "bridge-fall-check: expected a number for the height of the bridge, not ";
// Count bytes shown as the escape given.
std::string
escapes(int count, const std::string &escape = "\\x01")
{
	std::string text;
	for (int k = 0; k < count; k++)
		text += escape;
	return text;
}
const std::string out_of_range = "bridge-fall-check: the number of seconds "
                                 "must be from -2147483648 to 2147483647\n";
const std::string too_large =
    "bridge-fall-check: write error: File too large\n";

const dialogue_case dialogue_cases[] = {
    {{"FallExceedsBridge"}, "2\n10\n", prompts + verdict, "", 0},
    {{"FallFitsUnderBridge"}, "2\n100\n", prompts, "", 0},
    {{"NegativeCountWithNegativeHeight"}, "-1\n-5\n", prompts, "", 0},
    {{"BothValuesOnOneLine"}, "2 10\n", prompts + verdict, "", 0},
    {{"InputWithoutFinalNewline"}, "2 10", prompts + verdict, "", 0},
    {{"PointEndsTheCountAndStartsTheHeight"},
     "3.7\n10\n",
     prompts + verdict,
     "",
     0},
    // 4.9 m at one second exceeds .7 m, not 10 m.
    {{"HeightIsReadFromThePoint"}, "1.7 10", prompts + verdict, "", 0},
    // 490 m at ten seconds exceeds 400 m; 313.6 m at eight does not.
    {{"LeadingZeroIsDecimal"}, "010 400", prompts + verdict, "", 0},
    // Counts of many blocks of seconds, for the vector walk.
    {{"MillionSecondsExceeded"}, "1000000 1e12", prompts + verdict, "", 0},
    {{"MillionSecondsInfiniteHeight"}, "1000000 inf", prompts, "", 0},
    {{"WhiteSpaceOfEveryKind"}, " \t\n\v\f\r2 \t\n\v\f\r100\n", prompts, "", 0},
    {{"SignedValues"}, "+2 +19.6", prompts, "", 0},
    {{"ExponentHeight"}, "10 4.9e2", prompts, "", 0},
    {{"HexadecimalHeightExceeded"}, "2 0x1.3p4", prompts + verdict, "", 0},
    {{"HexadecimalHeightNotExceeded"}, "2 0x1.4p4", prompts, "", 0},
    {{"InfiniteHeight"}, "1000 inf", prompts, "", 0},
    {{"NegativeInfiniteHeight"}, "0 -Infinity", prompts + verdict, "", 0},
    {{"NaNHeight"}, "1000 nan", prompts, "", 0},
    {{"NegativeZeroHeight"}, "0 -0", prompts, "", 0},
    {{"LargestCountIsAccepted"}, "2147483647 -1", prompts + verdict, "", 0},
    {{"SmallestCountIsAccepted"}, "-2147483648 -1", prompts, "", 0},
    {{"TrailingInputIsNotRead"}, "1 5 garbage", prompts, "", 0},

    {{"EmptyInput"}, "", first_prompt, no_seconds, 1},
    {{"OnlyWhiteSpace"}, " \n\t\n", first_prompt, no_seconds, 1},
    {{"InputEndsAfterSign"}, " -", first_prompt, no_seconds, 1},
    {{"InputEndsBeforeHeight"}, "2\n", prompts, no_height, 1},
    {{"InputEndsInsideAName"}, "2 infin", prompts, no_height, 1},
    {{"InputEndsAfterHeightSign"}, "2 -", prompts, no_height, 1},

    // What is not a number is quoted from where the read stopped to the
    // end of its word: at most 32 bytes, each that is not printable ASCII,
    // and the quote and backslash, escaped.
    {{"CountIsNotANumber"},
     "two 10",
     first_prompt,
     not_seconds + "\"two\"\n",
     1},
    {{"SignAlone"}, "- 10", first_prompt, not_seconds + "\"-\"\n", 1},
    {{"SignBeforeText"}, "+x 10", first_prompt, not_seconds + "\"+x\"\n", 1},
    {{"SignAfterWhiteSpace"},
     " \t-x 10",
     first_prompt,
     not_seconds + "\"-x\"\n",
     1},
    // Bytes that sort before the signs, and the last printable one.
    {{"HashIsNoSign"}, "#1", first_prompt, not_seconds + "\"#1\"\n", 1},
    {{"QuoteIsNoSign"}, "\"x", first_prompt, not_seconds + "\"\\\"x\"\n", 1},
    {{"ParenthesisIsNoSign"},
     "(2 10",
     first_prompt,
     not_seconds + "\"(2\"\n",
     1},
    {{"ExclamationIsNoSign"}, "!", first_prompt, not_seconds + "\"!\"\n", 1},
    {{"TildeIsShownAsItIs"}, "2 ~", prompts, not_height + "\"~\"\n", 1},
    // A word cut short inside a name is shown whole, and the word after
    // it is never read.
    {{"HeightCutShortAtI"}, "2 i 5", prompts, not_height + "\"i\"\n", 1},
    {{"HeightCutShortAtN"}, "2 n 5", prompts, not_height + "\"n\"\n", 1},
    {{"HeightCutShortAtIn"}, "2 in 5", prompts, not_height + "\"in\"\n", 1},
    {{"HeightCutShortAtNa"}, "2 na 5", prompts, not_height + "\"na\"\n", 1},
    {{"HeightCutShortAtInfi"},
     "2 infi 5",
     prompts,
     not_height + "\"infi\"\n",
     1},
    {{"HeightCutShortAtSignN"}, "2 -n\t5", prompts, not_height + "\"-n\"\n", 1},
    {{"HeightCutShortAtInfinit"},
     "2 InFiNiT\n5",
     prompts,
     not_height + "\"InFiNiT\"\n",
     1},
    {{"HeightNameWithMoreInItsWord"},
     "2 nax 5",
     prompts,
     not_height + "\"nax\"\n",
     1},
    {{"HeightSignAlone"}, "2 - 5", prompts, not_height + "\"-\"\n", 1},
    {{"HeightTwoSigns"}, "2 +-5", prompts, not_height + "\"+-5\"\n", 1},
    {{"HeightSignBeforeText"}, "2 -x", prompts, not_height + "\"-x\"\n", 1},
    // Only a point or "0x" after the sign is taken with it: before any
    // other byte below '0', the sign is shown.
    {{"HeightSignBeforeComma"}, "2 -,", prompts, not_height + "\"-,\"\n", 1},
    {{"HeightSignBeforeSlash"}, "2 -/", prompts, not_height + "\"-/\"\n", 1},
    {{"HeightSignBeforeHash"}, "2 +#", prompts, not_height + "\"+#\"\n", 1},
    {{"HeightSignBeforeApostrophe"},
     "2 -'",
     prompts,
     not_height + "\"-'\"\n",
     1},
    // After a point or "0x" the word is shown from where the read
    // stopped, or not at all where the read took all of it.
    {{"HeightPointBeforeExponent"},
     "2 -.e5 5",
     prompts,
     not_height + "\"e5\"\n",
     1},
    {{"HeightHexadecimalWithoutDigits"},
     "2 0xp 5",
     prompts,
     not_height + "\"p\"\n",
     1},
    {{"HeightSignedHexadecimalWithoutDigits"},
     "2 -0Xp 5",
     prompts,
     not_height + "\"p\"\n",
     1},
    {{"HeightHexadecimalPrefixAlone"}, "2 0x 5", prompts, no_height, 1},
    {{"HeightIsNotANumber"}, "2 high", prompts, not_height + "\"high\"\n", 1},
    {{"LetterOForZero"}, "1O", prompts, not_height + "\"O\"\n", 1},
    {{"WordEndsAtWhiteSpace"}, "2 ab\tcd", prompts, not_height + "\"ab\"\n", 1},
    {{"ControlBytesAreEscaped"},
     "2 \x1b[2J\x7f\xff",
     prompts,
     not_height + "\"\\x1b[2J\\x7f\\xff\"\n",
     1},
    {{"QuoteAndBackslashAreEscaped"},
     "2 \"\\",
     prompts,
     not_height + "\"\\\"\\\\\"\n",
     1},
    {{"LongestWordShownWhole"},
     "2 " + std::string(32, 'z'),
     prompts,
     not_height + "\"" + std::string(32, 'z') + "\"\n",
     1},
    {{"LongerWordIsCut"},
     "2 " + std::string(33, 'z') + " 5",
     prompts,
     not_height + "\"" + std::string(32, 'z') + "...\"\n",
     1},
    {{"LongerWordFromANameIsCut"},
     "2 infi" + std::string(40, 'X') + " 5",
     prompts,
     not_height + "\"infi" + std::string(28, 'X') + "...\"\n",
     1},
    {{"LongerWordOfEscapesIsCut"},
     "2 " + std::string(33, '\x01'),
     prompts,
     not_height + "\"" + escapes(32) + "...\"\n",
     1},
    // The longest text there is: a sign, 32 escapes and the dots.
    {{"LongestCountShown"},
     "-" + std::string(40, '\x01'),
     first_prompt,
     not_seconds + "\"-" + escapes(32) + "...\"\n",
     1},
    {{"LongestHeightShown"},
     "2 +" + std::string(40, '\xff'),
     prompts,
     not_height + "\"+" + escapes(32, "\\xff") + "...\"\n",
     1},
    {{"CountJustAboveRange"}, "2147483648 10", first_prompt, out_of_range, 1},
    {{"CountJustBelowRange"}, "-2147483649 10", first_prompt, out_of_range, 1},
    {{"CountThatWouldWrapNegative"},
     "3000000000 10",
     first_prompt,
     out_of_range,
     1},
    {{"CountBeyondEveryInteger"},
     "99999999999999999999999 10",
     first_prompt,
     out_of_range,
     1},
    {{"NegativeCountBeyondEveryInteger"},
     "-99999999999999999999999 10",
     first_prompt,
     out_of_range,
     1},

    // Standard output that takes the first prompt, 29 bytes, or both, 58.
    {{"SecondPromptCannotBeWritten"}, "2 100", first_prompt, too_large, 1, 29},
    {{"VerdictCannotBeWritten"}, "2 10", prompts, too_large, 1, 58},
    {{"NoVerdictToWrite"}, "2 100", prompts, "", 0, 58},
};

INSTANTIATE_TEST_SUITE_P(Cases, Dialogue, testing::ValuesIn(dialogue_cases),
                         table::row_name<dialogue_case>);

struct unread_case : table::row {
	std::string input;
	std::string unread;
};

class Unread : public testing::TestWithParam<unread_case>
{
};

// A regular file's offset is left just after the height, so that the next
// command to read the file starts there, however the height's read ended.
TEST_P(Unread, IsLeftForTheNextReader)
{
	const unread_case &c = GetParam();
	const program_result result = run_program(c.input);
	EXPECT_EQ(result.unread, c.unread);
	EXPECT_EQ(result.status, 0);
}

const unread_case unread_cases[] = {
    {{"LineAfterHeight"}, "2 100\nnext", "\nnext"},
    {{"TextAfterDigits"}, "2 10abc", "abc"},
    {{"PointAfterCount"}, "3.7 10", " 10"},
    {{"ExponentWithoutDigits"}, "2 1e+ 5", " 5"},
    {{"ExponentSignAfterDigits"}, "2 1e5-x", "-x"},
    {{"HexadecimalExponentWithoutDigits"}, "2 0x1p", ""},
    {{"ShortInfinity"}, "2 infx", "x"},
    {{"InfinityBeforeDigit"}, "2 -INFINITY5", "5"},
    {{"NaNBeforeParenthesis"}, "2 -nan)1", ")1"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, Unread, testing::ValuesIn(unread_cases),
                         table::row_name<unread_case>);

struct write_failure_case : table::row {
	output_to output;
	std::string err;
};

class WriteFailure : public testing::TestWithParam<write_failure_case>
{
};

// Output that cannot be written is an error, whether or not a verdict is
// due, and the program does not go on to ask for the height.
TEST_P(WriteFailure, IsReported)
{
	const write_failure_case &c = GetParam();
	for (const char *input : {"2 10\n", "2 100\n", ""}) {
		const program_result result = run_program(input, c.output);
		EXPECT_EQ(result.err, c.err) << "input: " << input;
		EXPECT_EQ(result.status, 1) << "input: " << input;
	}
}

const write_failure_case write_failure_cases[] = {
    {{"FullDevice"},
     output_to::dev_full,
     "bridge-fall-check: write error: No space left on device\n"},
    {{"ClosedOutput"},
     output_to::closed,
     "bridge-fall-check: write error: Bad file descriptor\n"},
};

INSTANTIATE_TEST_SUITE_P(Outputs, WriteFailure,
                         testing::ValuesIn(write_failure_cases),
                         table::row_name<write_failure_case>);

struct read_failure_case : table::row {
	input_from from;
	bool memory_limited; // run under memory_limit
	std::string input;
	std::string out;
	std::string err;
};

class ReadFailure : public testing::TestWithParam<read_failure_case>
{
};

// The C library keeps a number's digits in memory as it reads them: about
// 17 MB of them cannot fit under this limit, the program itself can.  On a
// busy machine, reading them takes seconds: those runs have the long
// deadline.
constexpr rlim_t memory_limit = 20000 * 1024;
const std::string digits_beyond_memory(17000000, '0');

// A read that fails is told as a failure to read, with its cause, not as
// input that is not a number.
TEST_P(ReadFailure, IsToldWithItsCause)
{
	const read_failure_case &c = GetParam();
	program_run run;
	run.from = c.from;
	run.input = c.input;
	if (c.memory_limited) {
#if defined(__SANITIZE_ADDRESS__)
		GTEST_SKIP() << "the address sanitizer needs more memory";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
		GTEST_SKIP() << "the address sanitizer needs more memory";
#endif
#endif
		if (program_is_emulated())
			GTEST_SKIP() << "the emulator needs more memory";
		run.address_space = memory_limit;
		run.long_run = true;
	}
	const program_result result = run_program(run);
	EXPECT_EQ(result.out, c.out);
	EXPECT_EQ(result.err, c.err);
	EXPECT_EQ(result.status, 1);
}

const read_failure_case read_failure_cases[] = {
    {{"DirectoryAsInput"},
     input_from::directory,
     false,
     "",
     first_prompt,
     "bridge-fall-check: cannot read the number of seconds: Is a "
     "directory\n"},
    {{"ClosedInput"},
     input_from::closed,
     false,
     "",
     first_prompt,
     "bridge-fall-check: cannot read the number of seconds: Bad file "
     "descriptor\n"},
    {{"EmptyNonBlockingPipe"},
     input_from::idle_pipe,
     false,
     "",
     first_prompt,
     "bridge-fall-check: cannot read the number of seconds: Resource "
     "temporarily unavailable\n"},
    {{"CountDigitsExhaustMemory"},
     input_from::bytes,
     true,
     digits_beyond_memory + "5 10",
     first_prompt,
     "bridge-fall-check: cannot read the number of seconds: Cannot "
     "allocate memory\n"},
    {{"HeightDigitsExhaustMemory"},
     input_from::bytes,
     true,
     "2 " + digits_beyond_memory + "5",
     prompts,
     "bridge-fall-check: cannot read the height of the bridge: Cannot "
     "allocate memory\n"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, ReadFailure,
                         testing::ValuesIn(read_failure_cases),
                         table::row_name<read_failure_case>);

} // namespace
