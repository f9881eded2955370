#include "fall_check.h"

#include <cstdint>

// The walk has two forms with one answer.  Every processor can run the plain
// form, one second and one branch at a time.  Where the processor has AVX2,
// the seconds are taken in fixed blocks instead, every second of a block
// checked without a branch so that the compiler can put several seconds in
// one vector register, and the walk ends at the first block holding a second
// whose distance exceeds the height.  Since the distance never decreases, the
// answer is the same whichever second of that block is the first to exceed.
#if defined(__x86_64__) && defined(__has_attribute) && defined(__has_builtin)
#if __has_attribute(target) && __has_builtin(__builtin_cpu_supports)
#ifndef FALL_CHECK_PLAIN_WALK_ONLY
#define HAVE_BLOCKED_WALK 1
#endif
#endif
#endif

namespace
{

// The distance fallen from rest after the given number of seconds: strictly
// left to right, each product rounded on its own, so that 4.9 * 10 * 10 is
// exactly 490 where 4.9 * (10 * 10) would not be.
inline double
total_distance_after(double seconds)
{
	const double acceleration_of_gravity = 9.8;

	return 0.5 * acceleration_of_gravity * seconds * seconds;
}

// Examines the seconds from first through num_of_seconds one by one.  The
// counter is wider than the count, so that a count of INT32_MAX ends the
// loop instead of overflowing it.
bool
walk_seconds(std::int64_t first, std::int32_t num_of_seconds,
             double height_of_bridge)
{
	for (std::int64_t t = first; t <= num_of_seconds; t++)
		if (total_distance_after(static_cast<double>(t)) >
		    height_of_bridge)
			return false;
	return true;
}

#ifdef HAVE_BLOCKED_WALK
// 64 seconds a block, sixteen AVX2 registers of four: the fastest of the
// sizes from 16 to 128 measured.  A block much smaller than 32 is unrolled
// into scalar code at -O3 before the compiler can vectorise it.
constexpr int block = 64;

[[gnu::target("avx2")]] bool
walk_blocks(std::int32_t num_of_seconds, double height_of_bridge)
{
	std::int64_t t = 0;
	for (; t + (block - 1) <= num_of_seconds; t += block) {
		const auto first = static_cast<double>(t);
		// A 64-bit flag per second, as wide as the double it is
		// computed from, lets the compiler keep both in one register.
		std::int64_t exceeded = 0;
		for (int i = 0; i < block; i++)
			exceeded |=
			    total_distance_after(first + i) > height_of_bridge;
		if (exceeded != 0)
			return false;
	}
	// The seconds after the last whole block.
	return walk_seconds(t, num_of_seconds, height_of_bridge);
}
#endif

} // namespace

bool
plain_walk(std::int32_t num_of_seconds, double height_of_bridge)
{
	return walk_seconds(0, num_of_seconds, height_of_bridge);
}

bool
distance_fallen_is_valid(std::int32_t num_of_seconds, double height_of_bridge)
{
#ifdef HAVE_BLOCKED_WALK
	if (__builtin_cpu_supports("avx2"))
		return walk_blocks(num_of_seconds, height_of_bridge);
#endif
	return plain_walk(num_of_seconds, height_of_bridge);
}
