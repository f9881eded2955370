// SPDX-License-Identifier: MIT
//
// Times the longest kind of walk, a height that is never exceeded, in each
// form of the walk this processor can run, and in the one that
// distance_fallen_is_valid takes here.  The time_per_second counter is the
// time per examined second.

#include "fall_check.h"

#include <cstdint>
#include <limits>
#include <string>

#include <benchmark/benchmark.h>

namespace
{

void
walk_to_nan_height(benchmark::State &state, bool (*walk)(std::int32_t, double))
{
	const auto count = static_cast<std::int32_t>(state.range(0));
	const double height = std::numeric_limits<double>::quiet_NaN();
	for (auto _ : state)
		benchmark::DoNotOptimize(walk(count, height));
	state.counters["time_per_second"] =
	    benchmark::Counter(static_cast<double>(count) + 1,
	                       benchmark::Counter::kIsIterationInvariantRate |
	                           benchmark::Counter::kInvert);
}

// The walk in the given form.
template <walk_form form>
bool
walk_in(std::int32_t num_of_seconds, double height_of_bridge)
{
	return walk_in_form(form, num_of_seconds, height_of_bridge);
}

struct form {
	const char *name;
	bool (*walk)(std::int32_t, double);
	bool usable;
};

} // namespace

int
main(int argc, char **argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	const form forms[] = {
	    {"plain", plain_walk, true},
	    {"two_lanes", walk_in<walk_form::two_lanes>,
	     walk_form_usable(walk_form::two_lanes)},
	    {"avx2", walk_in<walk_form::avx2>,
	     walk_form_usable(walk_form::avx2)},
	    {"avx512", walk_in<walk_form::avx512>,
	     walk_form_usable(walk_form::avx512)},
	    {"chosen", distance_fallen_is_valid, true},
	};
	for (const form &f : forms)
		if (f.usable)
			benchmark::RegisterBenchmark(
			    (std::string("walk_to_nan_height/") + f.name)
			        .c_str(),
			    walk_to_nan_height, f.walk)
			    ->RangeMultiplier(10)
			    ->Range(10000,
			            std::numeric_limits<std::int32_t>::max())
			    ->Unit(benchmark::kMillisecond);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
