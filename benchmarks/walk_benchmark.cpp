// SPDX-License-Identifier: MIT
//
// Times the longest kind of walk, a height that is never exceeded, for the
// plain walk and for the one distance_fallen_is_valid takes here.  The
// time_per_second counter is the time per examined second.

#include "fall_check.h"

#include <cstdint>
#include <limits>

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

void
counts(benchmark::internal::Benchmark *benchmark)
{
	benchmark->RangeMultiplier(10)
	    ->Range(10000, std::numeric_limits<std::int32_t>::max())
	    ->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(walk_to_nan_height, plain, plain_walk)->Apply(counts);
BENCHMARK_CAPTURE(walk_to_nan_height, chosen, distance_fallen_is_valid)
    ->Apply(counts);

} // namespace

BENCHMARK_MAIN();
