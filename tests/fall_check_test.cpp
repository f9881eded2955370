// SPDX-License-Identifier: MIT
#include "fall_check.h"
#include "table.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace
{

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr std::int32_t most_seconds = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t fewest_seconds =
    std::numeric_limits<std::int32_t>::min();

double
below(double x)
{
	return std::nextafter(x, -inf);
}

struct fall_case : table::row {
	std::int32_t num_of_seconds;
	double height_of_bridge;
	bool valid;
};

class FallCheck : public testing::TestWithParam<fall_case>
{
};

TEST_P(FallCheck, Answers)
{
	const fall_case &c = GetParam();
	EXPECT_EQ(
	    distance_fallen_is_valid(c.num_of_seconds, c.height_of_bridge),
	    c.valid);
}

// Exact distances are 0, 4.9, 19.6 and, rounding each product on its own,
// exactly 490 at ten seconds; each is checked with its neighbours.
const fall_case fall_cases[] = {
    {{"ZeroSecondsZeroHeight"}, 0, 0.0, true},
    {{"ZeroSecondsNegativeZeroIsNotExceeded"}, 0, -0.0, true},
    {{"ZeroSecondsSmallestNegativeIsExceeded"}, 0, -4.9e-324, false},
    {{"ZeroSecondsSmallestPositive"}, 0, 4.9e-324, true},
    {{"OneSecondExactDistanceIsNotExceeded"}, 1, 4.9, true},
    {{"OneSecondJustBelowDistance"}, 1, below(4.9), false},
    {{"TwoSecondsExactDistanceIsNotExceeded"}, 2, 19.6, true},
    {{"TwoSecondsJustBelowDistance"}, 2, below(19.6), false},
    {{"TwoSecondsTenMetres"}, 2, 10.0, false},
    {{"TwoSecondsHundredMetres"}, 2, 100.0, true},
    {{"TenSecondsExactly490"}, 10, 490.0, true},
    {{"TenSecondsJustBelow490"}, 10, below(490.0), false},
    {{"NaNHeightIsNeverExceeded"}, 1000, nan, true},
    {{"NaNHeightZeroSeconds"}, 0, nan, true},
    {{"NegativeNaNHeight"}, 1000, -nan, true},
    {{"InfiniteHeight"}, 1000, inf, true},
    {{"NegativeInfiniteHeightAtZeroSeconds"}, 0, -inf, false},
    {{"NegativeHeightExceededAtOnce"}, most_seconds, -1.0, false},
    {{"NegativeCountExaminesNothing"}, -1, -inf, true},
    {{"MostNegativeCount"}, fewest_seconds, -1.0, true},
    // Every second to the largest count is examined, and the walk ends.
    {{"LongestWalkNaNHeight"}, most_seconds, nan, true},
};

// Walks of more than a thousand million seconds each, which an emulated
// processor takes minutes over: LongestWalkNaNHeight above stands for them
// where the tests run emulated.
const fall_case longest_walk_cases[] = {
    {{"HeightReachedPartWay"}, most_seconds, 1e19, false},
    // The distances at the last two counts, 2147483647 and 2147483646: the
    // first a whole number of the vector walk's blocks, the second not.
    {{"LongestWalkExactLastDistance"},
     most_seconds,
     0x1.39999994b3334p+64,
     true},
    {{"LongestWalkExceededOnlyAtLastSecond"},
     most_seconds,
     0x1.39999994b3333p+64,
     false},
    {{"LongWalkExactLastDistance"},
     most_seconds - 1,
     0x1.3999998fccccep+64,
     true},
    {{"LongWalkExceededOnlyAtLastSecond"},
     most_seconds - 1,
     0x1.3999998fccccdp+64,
     false},
    {{"LongestWalkInfiniteHeight"}, most_seconds, inf, true},
    {{"LongestWalkHeightAboveEveryDistance"}, most_seconds, 2.3e19, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, FallCheck, testing::ValuesIn(fall_cases),
                         table::row_name<fall_case>);
INSTANTIATE_TEST_SUITE_P(LongestWalks, FallCheck,
                         testing::ValuesIn(longest_walk_cases),
                         table::row_name<fall_case>);

} // namespace
