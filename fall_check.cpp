// SPDX-License-Identifier: MIT
#include "fall_check.h"

#include "walk_kernel.h"

#include <cstdint>

// The walk has three forms with one answer.  Every processor can run the
// plain form, one second and one branch at a time.  On x86-64 processors the
// seconds are taken in vectors, four of four doubles a step with AVX2 and
// four of eight with AVX-512, and each block of them is tested once, at its
// end, by its largest distance.  Which of these the processor has, and the
// operating system lets the program use, is asked of the C library, which
// probed them once as the program started and keeps the answer: the
// compiler's own probe would run cpuid again at every start, and under a
// hypervisor each cpuid costs microseconds.  Other processors, and C
// libraries that do not say, build the plain form alone.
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

#ifdef HAVE_VECTOR_WALK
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
#ifdef HAVE_VECTOR_WALK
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
#ifdef HAVE_VECTOR_WALK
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
	return walk_form::plain;
}

bool
distance_fallen_is_valid(std::int32_t num_of_seconds, double height_of_bridge)
{
	return walk_in_form(chosen_walk_form(), num_of_seconds,
	                    height_of_bridge);
}
