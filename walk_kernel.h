// SPDX-License-Identifier: MIT
//
// The walk itself, for fall_check.cpp to build once for each processor it
// chooses among, and for the tests to build at any width, on any processor.
#ifndef WALK_KERNEL_H
#define WALK_KERNEL_H

#include "fall_check.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__aarch64__)
#include <arm_neon.h>
#elif defined(__VSX__)
#include <altivec.h>
#endif

// The distance fallen from rest after the given number of seconds: strictly
// left to right, each product rounded on its own, so that 4.9 * 10 * 10 is
// exactly 490 where 4.9 * (10 * 10) would not be.
inline double
total_distance_after(double seconds)
{
	const double acceleration_of_gravity = 9.8;

	return 0.5 * acceleration_of_gravity * seconds * seconds;
}

// Examines the seconds from first through last one by one.  The counter is
// wider than the count, so that a count of INT32_MAX ends the loop instead
// of overflowing it.
inline bool
walk_seconds(std::int64_t first, std::int64_t last, double height_of_bridge)
{
	for (std::int64_t t = first; t <= last; t++)
		if (total_distance_after(static_cast<double>(t)) >
		    height_of_bridge)
			return false;
	return true;
}

// Vectors of doubles, two, four and eight lanes wide: the widths of arm64's
// Advanced SIMD and POWER's VSX, of AVX2 and of AVX-512.
using vector_of_2 [[gnu::vector_size(2 * sizeof(double))]] = double;
using vector_of_4 [[gnu::vector_size(4 * sizeof(double))]] = double;
using vector_of_8 [[gnu::vector_size(8 * sizeof(double))]] = double;

// Raises each lane of most to the distance in d where that is larger.  On
// x86-64 the compiler makes this one maxpd, whose answer it is to the bit.
// (Taken by reference: a vector passed by value to a function not built for
// AVX would be passed otherwise than in the functions that are.)
template <typename seconds_vector>
[[gnu::always_inline]] inline void
keep_larger(seconds_vector &most, const seconds_vector &d)
{
	most = d > most ? d : most;
}

// On arm64 and POWER the compiler makes it a compare and a select, two
// instructions on the units that multiply, where fmax and xvmaxdp do it in
// one.  They part from d > most ? d : most only where a lane is NaN, or the
// two are zeros of opposite signs, and neither happens here: the seconds
// are +0 or above, and so is every distance and maximum.
#if defined(__aarch64__)
template <>
[[gnu::always_inline]] inline void
keep_larger(vector_of_2 &most, const vector_of_2 &d)
{
	most = std::bit_cast<vector_of_2>(vmaxq_f64(
	    std::bit_cast<float64x2_t>(d), std::bit_cast<float64x2_t>(most)));
}
#elif defined(__VSX__)
template <>
[[gnu::always_inline]] inline void
keep_larger(vector_of_2 &most, const vector_of_2 &d)
{
	most = std::bit_cast<vector_of_2>(
	    vec_max(std::bit_cast<__vector double>(d),
	            std::bit_cast<__vector double>(most)));
}
#endif

// The vector walk, in vectors of the given kind, of any number of lanes:
// four vectors and 4 * lanes seconds a step.  A block's largest distance is
// greater than the height exactly when one of its distances is: distances are
// never NaN, so the ordered comparisons that pick the largest and test it
// against the height hold for every height, NaN, -0 and negative ones among
// them.  Starting each block's maxima at +0 changes nothing, since no distance
// is below it.  The first block whose largest exceeds the height holds the
// first second that does, and the plain walk would end there with the same
// answer.
//
// The vectors are of the compiler's own kind, whose operations it builds
// from the instructions of the function this is inlined into: a function
// built for AVX2 or AVX-512 gets that processor's multiplications, and any
// other gets its own, with the same products.  Four vectors in flight hide
// the latency of each multiplication; they are written out so that every
// build, whatever its optimisation level, keeps them in registers.  The
// distance is worked out here in the same order as total_distance_after,
// since a function that takes vectors cannot be called from here without
// changing how they are passed.
template <typename seconds_vector>
[[gnu::always_inline]] inline bool
walk_vectors(std::int32_t num_of_seconds, double height_of_bridge)
{
	constexpr int lanes = sizeof(seconds_vector) / sizeof(double);
	constexpr int step_seconds = 4 * lanes;
	static_assert(vector_block_seconds % step_seconds == 0,
	              "a block is a whole number of steps");
	const double acceleration_of_gravity = 9.8;

	// The seconds of the first step, in order, lane by lane.
	double first[std::size_t{step_seconds}];
	for (int k = 0; k < step_seconds; k++)
		first[k] = k;
	seconds_vector t0, t1, t2, t3;
	std::memcpy(&t0, first, sizeof t0);
	std::memcpy(&t1, first + lanes, sizeof t1);
	std::memcpy(&t2, first + 2 * lanes, sizeof t2);
	std::memcpy(&t3, first + 3 * lanes, sizeof t3);
	std::int64_t t = 0;
	for (; t + (vector_block_seconds - 1) <= num_of_seconds;
	     t += vector_block_seconds) {
		// The largest of each half of the vectors, in two chains
		// that do not wait for each other.
		seconds_vector most01 = {};
		seconds_vector most23 = {};
		// Unrolled further, the steps would need more registers
		// than AVX2 has.
#pragma GCC unroll 1
		for (int step = 0; step < vector_block_seconds / step_seconds;
		     step++) {
			const seconds_vector d0 =
			    0.5 * acceleration_of_gravity * t0 * t0;
			const seconds_vector d1 =
			    0.5 * acceleration_of_gravity * t1 * t1;
			seconds_vector m01 = d1;
			keep_larger(m01, d0);
			keep_larger(most01, m01);
			const seconds_vector d2 =
			    0.5 * acceleration_of_gravity * t2 * t2;
			const seconds_vector d3 =
			    0.5 * acceleration_of_gravity * t3 * t3;
			seconds_vector m23 = d3;
			keep_larger(m23, d2);
			keep_larger(most23, m23);
			t0 += static_cast<double>(step_seconds);
			t1 += static_cast<double>(step_seconds);
			t2 += static_cast<double>(step_seconds);
			t3 += static_cast<double>(step_seconds);
		}
		seconds_vector most = most01;
		keep_larger(most, most23);
		bool exceeded = false;
		for (int lane = 0; lane < lanes; lane++)
			exceeded |= most[lane] > height_of_bridge;
		if (exceeded)
			return false;
	}
	// The seconds after the last whole block.
	return walk_seconds(t, num_of_seconds, height_of_bridge);
}

#endif
