// SPDX-License-Identifier: MIT
//
// The walk that distance_fallen_is_valid takes on this processor must give
// the plain walk's answer for every count and height.  The heights that
// matter are those at, just above and just below the distance at the last
// seconds, where the answer turns, and at the last and first seconds of the
// blocks the vector walk tests at once: the next double below a block's last
// distance is exceeded by that one second alone, so a block test that misses
// the block's last second or edge, or takes a distance equal to the height
// for one above it, answers wrong there.  The
// counts that matter put the last second at every place around a block's
// edge.

#include "fall_check.h"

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

TEST(WalkAgreement, ChosenWalkGivesThePlainAnswer)
{
#if defined(__x86_64__)
	if (!__builtin_cpu_supports("avx2"))
		GTEST_SKIP() << "no AVX2 here: the plain walk is the one taken";
#else
	GTEST_SKIP() << "the plain walk is the only one on this processor";
#endif

	std::mt19937_64 random(20261218);
	std::vector<std::int32_t> counts;
	for (std::int32_t count = -3; count <= 40; count++)
		counts.push_back(count);
	for (std::int32_t edge = block; edge <= 8 * block; edge += block)
		for (std::int32_t count = edge - 18; count <= edge + 17;
		     count++)
			counts.push_back(count);
	std::uniform_int_distribution<std::int32_t> larger(8 * block + 18,
	                                                   50 * block);
	for (int k = 0; k < 100; k++)
		counts.push_back(larger(random));

	for (const std::int32_t count : counts)
		for (const double height : heights_for(count, random))
			ASSERT_EQ(distance_fallen_is_valid(count, height),
			          plain_walk(count, height))
			    << "count " << count << ", height " << std::hexfloat
			    << height;
}

} // namespace
