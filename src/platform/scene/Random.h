#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The game's one source of chance, seeded by the app so that a seed and an input replay.
class Random {
 public:
  static void Seed(uint64_t seed) { Engine().seed(seed); }
  /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
  }
  /// A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive) {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return minInclusive + (maxInclusive - minInclusive) * d(Engine());
  }
  static float Value() { return Range(0.0f, 1.0f); }

 private:
  static std::mt19937_64& Engine() {
    static std::mt19937_64 engine(1);
    return engine;
  }
};

}  // namespace engine
