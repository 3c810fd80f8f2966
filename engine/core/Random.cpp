/*
 * Both random_range overloads draw from one generator, seeded from the system on first use, so a
 * draw by either advances the sequence for both.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& generator() {
  static std::mt19937_64 gen{std::random_device{}()};
  return gen;
}
}  // namespace

void seed_random(std::uint64_t seed) { generator().seed(seed); }

int random_range(int min_inclusive, int max_exclusive) {
  if (max_exclusive <= min_inclusive) return min_inclusive;
  // Both distribution bounds are inclusive: (0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> dist(min_inclusive, max_exclusive - 1);
  return dist(generator());
}

float random_range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> dist(min, max);
  return dist(generator());
}

}  // namespace engine
