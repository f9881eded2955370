// SPDX-License-Identifier: MIT
#include "fall_check.h"

#include "walk_kernel.h"

#include <cstdint>

// The walk has four forms with one answer.  Every processor can run the
// plain form, one second and one branch at a time.  The others take the
// seconds in vectors, four vectors a step, and test each block of them once,
// at its end, by its largest distance.  Every arm64 processor has Advanced
// SIMD, and every POWER8 and later, the least that Debian's ppc64el
// supports, has VSX: both multiply vectors of two doubles, so programs built
// for them walk in vectors of two.  On x86-64 the vectors are of four
// doubles with AVX2 and of eight with AVX-512, which not every processor
// has: whether this one has them, and the operating system lets the program
// use them, is asked of the C library, which probed them once as the
// program started and keeps the answer.  The compiler's own probe would run
// cpuid again at every start, and under a hypervisor each cpuid costs
// microseconds.  Other processors, and x86-64 C libraries that do not say,
// build the plain form alone.
#ifndef FALL_CHECK_PLAIN_WALK_ONLY
#if defined(__x86_64__) && defined(__has_attribute) && defined(__has_include)
#if __has_attribute(target) && __has_include(<sys/platform/x86.h>)
// The header is the C library's, written for C, whose _Bool is C++'s bool.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#define HAVE_X86_VECTOR_WALK 1
#endif
#elif defined(__aarch64__) || defined(__VSX__)
#define HAVE_TWO_LANE_WALK 1
#endif
#endif

namespace
{

#ifdef HAVE_TWO_LANE_WALK
// Kept out of line, so that the walk taken is seen by its name, in a
// debugger or in what an emulator runs: one call costs nothing beside the
// walk it makes.
[[gnu::noinline]] bool
walk_two_lanes(std::int32_t num_of_seconds, double height_of_bridge)
{
	return walk_vectors<vector_of_2>(num_of_seconds, height_of_bridge);
}
#endif

#ifdef HAVE_X86_VECTOR_WALK
// The vector walk built for each processor: the same source, with the
// vectors of four doubles that AVX2 multiplies at once and the eight of
// AVX-512.
[[gnu::target("avx2")]] bool
walk_avx2(std::int32_t num_of_seconds, double height_of_bridge)
{
	return walk_vectors<vector_of_4>(num_of_seconds, height_of_bridge);
}

[[gnu::target("avx512f")]] bool
walk_avx512(std::int32_t num_of_seconds, double height_of_bridge)
{
	return walk_vectors<vector_of_8>(num_of_seconds, height_of_bridge);
}
#endif

} // namespace

bool
plain_walk(std::int32_t num_of_seconds, double height_of_bridge)
{
	return walk_seconds(0, num_of_seconds, height_of_bridge);
}

bool
walk_form_usable(walk_form form)
{
#ifdef HAVE_TWO_LANE_WALK
	if (form == walk_form::two_lanes)
		return true;
#endif
#ifdef HAVE_X86_VECTOR_WALK
	// Active, not merely present: the operating system saves the vector
	// registers, and no GLIBC_TUNABLES setting has turned them off.
	if (form == walk_form::avx512)
		return CPU_FEATURE_ACTIVE(AVX512F);
	if (form == walk_form::avx2)
		return CPU_FEATURE_ACTIVE(AVX2);
#endif
	return form == walk_form::plain;
}

bool
walk_in_form([[maybe_unused]] walk_form form, std::int32_t num_of_seconds,
             double height_of_bridge)
{
#ifdef HAVE_TWO_LANE_WALK
	if (form == walk_form::two_lanes)
		return walk_two_lanes(num_of_seconds, height_of_bridge);
#endif
#ifdef HAVE_X86_VECTOR_WALK
	if (form == walk_form::avx512)
		return walk_avx512(num_of_seconds, height_of_bridge);
	if (form == walk_form::avx2)
		return walk_avx2(num_of_seconds, height_of_bridge);
#endif
	return plain_walk(num_of_seconds, height_of_bridge);
}

walk_form
chosen_walk_form()
{
	if (walk_form_usable(walk_form::avx512))
		return walk_form::avx512;
	if (walk_form_usable(walk_form::avx2))
		return walk_form::avx2;
	if (walk_form_usable(walk_form::two_lanes))
		return walk_form::two_lanes;
	return walk_form::plain;
}

bool
distance_fallen_is_valid(std::int32_t num_of_seconds, double height_of_bridge)
{
	return walk_in_form(chosen_walk_form(), num_of_seconds,
	                    height_of_bridge);
}
