// Uniform random numbers. One generator for the whole game so a seed makes a run repeatable.
#pragma once

#include <cstdint>

namespace engine {

void seed_random(std::uint64_t seed);
// An integer in [min_inclusive, max_exclusive); min when the range is empty.
int random_range(int min_inclusive, int max_exclusive);
// A float in [min, max].
float random_range(float min, float max);

}  // namespace engine
