// The walk that distance_fallen_is_valid takes on this processor must give
// the plain walk's answer for every count and height.  The heights that
// matter are those at, just above and just below the distance at the last
// seconds, where the answer turns; the counts that matter put the last
// second at every place in a block and after the last whole block.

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

double
distance_at(std::int32_t second)
{
	const auto seconds = static_cast<double>(second);
	return 0.5 * 9.8 * seconds * seconds;
}

// Heights at the distances of the last seconds and of the first second
// after them, with their neighbours a unit in the last place away, and
// heights drawn at random below the last distance.
std::vector<double>
heights_for(std::int32_t count, std::mt19937_64 &random)
{
	std::vector<double> heights = {0.0, -0.0, -1.0,
	                               inf, -inf, std::nan("")};
	for (std::int32_t second = count - 2; second <= count + 1; second++) {
		if (second < 0)
			continue;
		const double distance = distance_at(second);
		heights.push_back(distance);
		heights.push_back(std::nextafter(distance, -inf));
		heights.push_back(std::nextafter(distance, inf));
	}
	std::uniform_real_distribution<double> below_last(
	    0.0, distance_at(count < 0 ? 0 : count));
	for (int k = 0; k < 4; k++)
		heights.push_back(below_last(random));
	return heights;
}

TEST(WalkAgreement, ChosenWalkGivesThePlainAnswer)
{
	if (!__builtin_cpu_supports("avx2"))
		GTEST_SKIP() << "no AVX2 here: the plain walk is the one taken";

	std::mt19937_64 random(20261218);
	std::vector<std::int32_t> counts;
	// Every count to 300 puts the last second at each place of a block
	// of up to 128 seconds, and after the last whole block.
	for (std::int32_t count = -3; count <= 300; count++)
		counts.push_back(count);
	std::uniform_int_distribution<std::int32_t> larger(301, 200000);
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
