// SPDX-License-Identifier: MIT
#include "fall_check.h"

#include <cstdint>

// The walk has two forms with one answer.  Every processor can run the plain
// form, one second and one branch at a time.  On x86-64 processors with AVX2
// the seconds are taken sixteen at a time in four vectors of four, and each
// block of them is tested once, at its end, by its largest distance.  Which
// processors have AVX2 is asked of the C library, which probed the processor
// and the operating system once as the program started and keeps the
// answer: the compiler's own probe would run cpuid again at every start, and
// under a hypervisor each cpuid costs microseconds.  Other processors, and
// C libraries that do not say, build the plain form alone.
#if defined(__x86_64__) && defined(__has_attribute) && defined(__has_include)
#if __has_attribute(target) && __has_include(<sys/platform/x86.h>)
#ifndef FALL_CHECK_PLAIN_WALK_ONLY
// The header is the C library's, written for C, whose _Bool is C++'s bool.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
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

// The vector walk.  A block's largest distance is greater than the height
// exactly when one of its distances is: distances are never NaN, so the
// ordered comparisons that pick the largest and test it against the height
// hold for every height, NaN, -0 and negative ones among them.  Starting
// each block's maxima at +0 changes nothing, since no distance is below it.
// The first block whose largest exceeds the height holds the first second
// that does, and the plain walk would end there with the same answer.
//
// Four vectors in flight hide the latency of each multiplication; they are
// written out so that every build, whatever its optimisation level, keeps
// them in registers.  The distance is worked out here in the same order as
// total_distance_after, since a function that takes vectors cannot be
// called from here without changing how they are passed.
[[gnu::target("avx2")]] bool
walk_vectors(std::int32_t num_of_seconds, double height_of_bridge)
{
	const double acceleration_of_gravity = 9.8;

	seconds_vector t0 = {0, 1, 2, 3};
	seconds_vector t1 = {4, 5, 6, 7};
	seconds_vector t2 = {8, 9, 10, 11};
	seconds_vector t3 = {12, 13, 14, 15};
	std::int64_t t = 0;
	for (; t + (vector_block_seconds - 1) <= num_of_seconds;
	     t += vector_block_seconds) {
		// The largest of each half of the vectors, in two chains
		// that do not wait for each other.
		seconds_vector most01 = {};
		seconds_vector most23 = {};
		// Unrolled further, the steps would need more registers
		// than there are.
#pragma GCC unroll 1
		for (int step = 0; step < vector_block_seconds / 16; step++) {
			const seconds_vector d0 =
			    0.5 * acceleration_of_gravity * t0 * t0;
			const seconds_vector d1 =
			    0.5 * acceleration_of_gravity * t1 * t1;
			const seconds_vector m01 = d0 > d1 ? d0 : d1;
			most01 = m01 > most01 ? m01 : most01;
			const seconds_vector d2 =
			    0.5 * acceleration_of_gravity * t2 * t2;
			const seconds_vector d3 =
			    0.5 * acceleration_of_gravity * t3 * t3;
			const seconds_vector m23 = d2 > d3 ? d2 : d3;
			most23 = m23 > most23 ? m23 : most23;
			t0 += 16.0;
			t1 += 16.0;
			t2 += 16.0;
			t3 += 16.0;
		}
		const seconds_vector most = most23 > most01 ? most23 : most01;
		if (most[0] > height_of_bridge || most[1] > height_of_bridge ||
		    most[2] > height_of_bridge || most[3] > height_of_bridge)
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
	// Active, not merely present: the operating system saves the vector
	// registers, and no GLIBC_TUNABLES setting has turned AVX2 off.
	if (CPU_FEATURE_ACTIVE(AVX2))
		return walk_vectors(num_of_seconds, height_of_bridge);
#endif
	return plain_walk(num_of_seconds, height_of_bridge);
}
