#include "fall_check.h"

bool
distance_fallen_is_valid(std::int32_t num_of_seconds, double height_of_bridge)
{
	const double acceleration_of_gravity = 9.8;

	// The counter is wider than the count, so that a count of INT32_MAX
	// ends the loop instead of overflowing it.
	for (std::int64_t t = 0; t <= num_of_seconds; t++) {
		const auto seconds = static_cast<double>(t);
		// Strictly left to right, each product rounded on its own:
		// 4.9 * 10 * 10 is exactly 490, where 4.9 * 100 is not.
		const double total_distance =
		    0.5 * acceleration_of_gravity * seconds * seconds;
		if (total_distance > height_of_bridge)
			return false;
	}
	return true;
}
