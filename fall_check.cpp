// SPDX-License-Identifier: MIT
#include "fall_check.h"

#include <cstdint>
#include <limits>

// The walk has two forms with one answer.  Every processor can run the plain
// form, one second and one branch at a time.  On x86-64 processors with AVX2
// the seconds are taken sixteen at a time in four vectors of four, and
// screened in blocks of 256 for any second that might exceed the height; a
// block that might is walked again in the plain form, which gives the answer
// from there.  Other processors and compilers build the plain form alone.
#if defined(__x86_64__) && defined(__has_attribute) && defined(__has_builtin)
#if __has_attribute(target) && __has_builtin(__builtin_cpu_supports)
#ifndef FALL_CHECK_PLAIN_WALK_ONLY
#define HAVE_VECTOR_WALK 1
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

// Examines the seconds from first through last one by one.  The
// counter is wider than the count, so that a count of INT32_MAX ends the
// loop instead of overflowing it.
bool
walk_seconds(std::int64_t first, std::int64_t last, double height_of_bridge)
{
	for (std::int64_t t = first; t <= last; t++)
		if (total_distance_after(static_cast<double>(t)) >
		    height_of_bridge)
			return false;
	return true;
}

#ifdef HAVE_VECTOR_WALK
using seconds_vector [[gnu::vector_size(32)]] = double;
using halves_vector [[gnu::vector_size(32)]] = std::uint32_t;

// 256 seconds a block: 16 steps of four vectors of four seconds, tested
// once at the end.  Four vectors in flight hide the latency of each
// multiplication; the four are written out so that every build, whatever
// its optimisation level, keeps them in registers.
constexpr int block = 256;

// The upper 32 bits of a double as an unsigned number.
inline std::uint32_t
upper_half(double x)
{
	return static_cast<std::uint32_t>(
	    __builtin_bit_cast(std::uint64_t, x) >> 32);
}

// The screen.  Distances are never below +0, and doubles at or above +0
// are in the order of their bit patterns read as unsigned integers, so a
// distance exceeds a height h >= +0 only if its upper 32 bits are at least
// those of h.  The walk keeps the largest upper half in each lane over a
// block, with integer maxima that run beside the multiplications (the lower
// halves pass through the same maxima and are not looked at).  A block whose
// largest reaches the height's is walked again with the comparison itself,
// which ends the walk there or lets it go on.  A height that is not above
// +0 is screened with a stand-in of the same verdict: a NaN, never
// exceeded, with +infinity, which no distance reaches; a negative height or
// -0 with +0, which sends every block to the exact walk.
//
// The vector walk works the distance out itself, in the same order as
// total_distance_after, since a function that takes vectors cannot be
// called from here without changing how they are passed.
[[gnu::target("avx2")]] bool
walk_vectors(std::int32_t num_of_seconds, double height_of_bridge)
{
	const double acceleration_of_gravity = 9.8;

	double bound = height_of_bridge;
	if (bound != bound)
		bound = std::numeric_limits<double>::infinity();
	else if (!(bound > 0))
		bound = 0.0;
	const std::uint32_t bound_half = upper_half(bound);

	seconds_vector t0 = {0, 1, 2, 3};
	seconds_vector t1 = {4, 5, 6, 7};
	seconds_vector t2 = {8, 9, 10, 11};
	seconds_vector t3 = {12, 13, 14, 15};
	std::int64_t t = 0;
	for (; t + (block - 1) <= num_of_seconds; t += block) {
		halves_vector most = {};
		// Unrolled further, the steps would need more registers
		// than there are.
#pragma GCC unroll 1
		for (int step = 0; step < block / 16; step++) {
			const seconds_vector d0 =
			    0.5 * acceleration_of_gravity * t0 * t0;
			const seconds_vector d1 =
			    0.5 * acceleration_of_gravity * t1 * t1;
			const seconds_vector d2 =
			    0.5 * acceleration_of_gravity * t2 * t2;
			const seconds_vector d3 =
			    0.5 * acceleration_of_gravity * t3 * t3;
			const auto h0 = __builtin_bit_cast(halves_vector, d0);
			const auto h1 = __builtin_bit_cast(halves_vector, d1);
			const auto h2 = __builtin_bit_cast(halves_vector, d2);
			const auto h3 = __builtin_bit_cast(halves_vector, d3);
			const halves_vector h01 = h0 > h1 ? h0 : h1;
			const halves_vector h23 = h2 > h3 ? h2 : h3;
			const halves_vector h03 = h01 > h23 ? h01 : h23;
			most = most > h03 ? most : h03;
			t0 += 16.0;
			t1 += 16.0;
			t2 += 16.0;
			t3 += 16.0;
		}
		// The upper halves stand in the odd lanes.
		if ((most[1] >= bound_half || most[3] >= bound_half ||
		     most[5] >= bound_half || most[7] >= bound_half) &&
		    !walk_seconds(t, t + (block - 1), height_of_bridge))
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
#ifdef HAVE_VECTOR_WALK
	if (__builtin_cpu_supports("avx2"))
		return walk_vectors(num_of_seconds, height_of_bridge);
#endif
	return plain_walk(num_of_seconds, height_of_bridge);
}
