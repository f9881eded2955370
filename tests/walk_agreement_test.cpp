// SPDX-License-Identifier: MIT
//
// Every form of the walk must give the plain walk's answer for every count
// and height.  The heights that matter are those at, just above and just
// below the distance at the last seconds, where the answer turns, and at the
// last and first seconds of the blocks the vector walk tests at once: the
// next double below a block's last distance is exceeded by that one second
// alone, so a block test that misses the block's last second or edge, or
// takes a distance equal to the height for one above it, answers wrong
// there.  The counts that matter put the last second at every place around
// a block's edge.  The vector walk is also built here, at each width, for
// whatever processor the tests are built for: its lanes, steps, block test
// and last seconds are then tested on every x86-64 machine, not only on
// those that have AVX2 or AVX-512, and its two-lane form, which arm64 and
// ppc64el take, is tested natively too.

#include "fall_check.h"
#include "table.h"
#include "walk_kernel.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace
{

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr std::int32_t block = vector_block_seconds;
constexpr std::int32_t most_seconds = std::numeric_limits<std::int32_t>::max();

double
distance_at(std::int32_t second)
{
	const auto seconds = static_cast<double>(second);
	return 0.5 * 9.8 * seconds * seconds;
}

void
add_around(std::vector<double> &heights, double height)
{
	heights.push_back(height);
	heights.push_back(std::nextafter(height, -inf));
	heights.push_back(std::nextafter(height, inf));
}

std::vector<double>
heights_for(std::int32_t count, std::mt19937_64 &random)
{
	std::vector<double> heights = {0.0, -0.0,         -1.0,         -inf,
	                               inf, std::nan(""), -std::nan("")};
	for (std::int32_t second = count - 2; second <= count + 1; second++)
		if (second >= 0)
			add_around(heights, distance_at(second));
	// The last seconds of the first blocks and of the last whole one,
	// and the first seconds after them.
	for (std::int32_t end = block - 1; end <= count; end += block) {
		if (end >= 4 * block && end + block <= count)
			continue;
		add_around(heights, distance_at(end));
		add_around(heights, distance_at(end + 1));
	}
	std::uniform_real_distribution<double> below_last(
	    0.0, distance_at(count < 0 ? 0 : count));
	for (int k = 0; k < 4; k++)
		heights.push_back(below_last(random));
	return heights;
}

// A form of the walk: one that distance_fallen_is_valid may take, or the
// vector walk at one width built for the processor the tests are built for.
struct walk_case : table::row {
	bool (*walk)(std::int32_t, double);
	bool usable;
	const char *why_not;
};

constexpr const char *unusable =
    "this build has no such walk, or the C library says that the "
    "processor or the operating system does not let it run";

// The vector walk built here at each width stands for the processors that
// take it, and is built on x86-64 alone: elsewhere it would test code the
// program does not run, or runs in a row of its own, at minutes a row under
// emulation.
#if defined(__x86_64__)
constexpr bool vector_walk_here = true;
#else
constexpr bool vector_walk_here = false;
#endif
constexpr const char *not_here =
    "the vector walk is built at every width on x86-64 alone";

// The walk in the given form.
template <walk_form form>
bool
walk_in(std::int32_t num_of_seconds, double height_of_bridge)
{
	return walk_in_form(form, num_of_seconds, height_of_bridge);
}

bool
two_lanes_here(std::int32_t num_of_seconds, double height_of_bridge)
{
	return walk_vectors<vector_of_2>(num_of_seconds, height_of_bridge);
}

bool
four_lanes_here(std::int32_t num_of_seconds, double height_of_bridge)
{
	return walk_vectors<vector_of_4>(num_of_seconds, height_of_bridge);
}

bool
eight_lanes_here(std::int32_t num_of_seconds, double height_of_bridge)
{
	return walk_vectors<vector_of_8>(num_of_seconds, height_of_bridge);
}

// The vector walks the program may choose, and the two-lane one built here.
const walk_case two_lanes_walk = {{"TwoLanes"},
                                  walk_in<walk_form::two_lanes>,
                                  walk_form_usable(walk_form::two_lanes),
                                  unusable};
const walk_case two_lanes_built_here = {
    {"TwoLanesBuiltHere"}, two_lanes_here, vector_walk_here, not_here};

// Built unoptimised, the two-lane walk built here takes minutes over the
// longest walks; the program's own forms are built as the program is.
#if defined(__OPTIMIZE__)
constexpr bool optimised = true;
#else
constexpr bool optimised = false;
#endif
constexpr bool longest_here = vector_walk_here && optimised;
const walk_case two_lanes_longest = {
    {"TwoLanesBuiltHere"},
    two_lanes_here,
    longest_here,
    optimised ? not_here
              : "the tests are built unoptimised, and it would take minutes"};
const walk_case avx2_walk = {{"Avx2"},
                             walk_in<walk_form::avx2>,
                             walk_form_usable(walk_form::avx2),
                             unusable};
const walk_case avx512_walk = {{"Avx512"},
                               walk_in<walk_form::avx512>,
                               walk_form_usable(walk_form::avx512),
                               unusable};

const walk_case walk_cases[] = {
    {{"Chosen"},
     distance_fallen_is_valid,
     chosen_walk_form() == walk_form::avx2 ||
         chosen_walk_form() == walk_form::avx512,
     "the walk chosen here is fixed when the program is built: the plain "
     "walk, which is the reference, or the two-lane walk, which has a row "
     "of its own"},
    two_lanes_walk,
    avx2_walk,
    avx512_walk,
    two_lanes_built_here,
    {{"FourLanesBuiltHere"}, four_lanes_here, vector_walk_here, not_here},
    {{"EightLanesBuiltHere"}, eight_lanes_here, vector_walk_here, not_here},
};

class WalkAgreement : public testing::TestWithParam<walk_case>
{
};

void
skip_unusable(const walk_case &c)
{
	if (!c.usable)
		GTEST_SKIP() << c.name << " is not tested here: " << c.why_not;
}

TEST_P(WalkAgreement, GivesThePlainAnswer)
{
	const walk_case &c = GetParam();
	skip_unusable(c);
	if (testing::Test::IsSkipped())
		return;

	std::mt19937_64 random(20261218);
	std::vector<std::int32_t> counts;
	for (std::int32_t count = -3; count <= 40; count++)
		counts.push_back(count);
	for (std::int32_t edge = block; edge <= 8 * block; edge += block)
		for (std::int32_t count = edge - 18; count <= edge + 17;
		     count++)
			counts.push_back(count);
	for (std::int32_t count = 16 * block - 1; count <= 16 * block + 1;
	     count++)
		counts.push_back(count);
	std::uniform_int_distribution<std::int32_t> larger(8 * block + 18,
	                                                   50 * block);
	for (int k = 0; k < 100; k++)
		counts.push_back(larger(random));

	for (const std::int32_t count : counts)
		for (const double height : heights_for(count, random))
			ASSERT_EQ(c.walk(count, height),
			          plain_walk(count, height))
			    << "count " << count << ", height " << std::hexfloat
			    << height;
}

INSTANTIATE_TEST_SUITE_P(Forms, WalkAgreement, testing::ValuesIn(walk_cases),
                         table::row_name<walk_case>);

// The last seconds of the range, each walked whole by every vector form the
// processor has: a height at or above the last distance is never exceeded,
// since distances never fall as the seconds grow (each product is rounded
// to nearest, which keeps their order), and one just below it is exceeded
// at the last second alone.
class LastSeconds : public testing::TestWithParam<walk_case>
{
};

TEST_P(LastSeconds, TurnAtTheLastDistance)
{
	const walk_case &c = GetParam();
	skip_unusable(c);
	if (testing::Test::IsSkipped())
		return;

	// The last count, 2147483647, ends a whole number of blocks; the one
	// before it, and 2147483583, leave seconds after the last whole block.
	for (const std::int32_t count :
	     {most_seconds, most_seconds - 1, most_seconds - 64}) {
		const double last = distance_at(count);
		EXPECT_FALSE(c.walk(count, std::nextafter(last, -inf)))
		    << "count " << count << ", just below the last distance";
		EXPECT_TRUE(c.walk(count, last))
		    << "count " << count << ", at the last distance";
		EXPECT_TRUE(c.walk(count, std::nextafter(last, inf)))
		    << "count " << count << ", just above the last distance";
	}
}

// The plain walk takes seconds over each of these, minutes where the
// processor is emulated: its wide counter is tested by the program's own
// longest walks.
const walk_case forms[] = {two_lanes_walk, avx2_walk, avx512_walk,
                           two_lanes_longest};

INSTANTIATE_TEST_SUITE_P(LongestWalks, LastSeconds, testing::ValuesIn(forms),
                         table::row_name<walk_case>);

} // namespace
