// SPDX-License-Identifier: MIT
#ifndef FALL_CHECK_H
#define FALL_CHECK_H

#include <cstdint>

// Walks the whole seconds t = 0, 1, ... num_of_seconds and answers false at
// the first one whose distance fallen from rest, 0.5 * 9.8 * t * t, is
// greater than height_of_bridge; true when none is.  A negative count
// examines no second and is valid; a NaN height is never exceeded.  It
// takes the fastest form of the walk that this processor can run.
bool distance_fallen_is_valid(std::int32_t num_of_seconds,
                              double height_of_bridge);

// The same answer found the straightforward way, one second and one branch
// at a time: the walk that distance_fallen_is_valid takes on processors
// that walk in no vectors, and the one it is measured and tested against.
bool plain_walk(std::int32_t num_of_seconds, double height_of_bridge);

// The forms of the walk, each with the same answer: the plain one; the
// vector walk in vectors of two doubles, on arm64 and on POWER with VSX
// (ppc64el); and on x86-64 in vectors of four doubles, with AVX2, and of
// eight, with AVX-512 (AVX512F).
enum class walk_form { plain, two_lanes, avx2, avx512 };

// Whether this build holds the form and the processor and the operating
// system let the program use it: on x86-64, as the C library says.
bool walk_form_usable(walk_form form);

// The walk in the given form, which must be usable.
bool walk_in_form(walk_form form, std::int32_t num_of_seconds,
                  double height_of_bridge);

// The form distance_fallen_is_valid takes: AVX-512 where it is usable, else
// AVX2 where that is, else vectors of two where the build holds them, else
// the plain walk.
walk_form chosen_walk_form();

// The seconds the vector walk works out before it tests them against the
// height, once, by their largest distance.  The test costs a few cycles a
// block: at 256 seconds a block the longest walk took 1.01 of the time it
// takes at 4096, and larger blocks gain nothing measurable.
constexpr std::int32_t vector_block_seconds = 4096;

#endif
