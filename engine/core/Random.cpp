#include "core/Random.h"

#include <algorithm>
#include <random>

namespace Engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// 24 bits: every value is exact in a float, and the largest divides to exactly 1.
constexpr std::uint32_t UNIT_STEPS = (1u << 24) - 1;

} // namespace

void Random::InitState(std::uint64_t seed) {
    // SplitMix64 spreads any seed, 0 included, over a state that is never all zero.
    for (std::uint64_t& word : s_state)
        word = SplitMix64(seed);
    s_seeded = true;
}

std::uint64_t Random::Next() {
    if (!s_seeded) {
        std::random_device device;
        InitState((static_cast<std::uint64_t>(device()) << 32) ^ device());
    }
    const std::uint64_t result = RotateLeft(s_state[1] * 5, 7) * 9;
    const std::uint64_t t = s_state[1] << 17;
    s_state[2] ^= s_state[0];
    s_state[3] ^= s_state[1];
    s_state[1] ^= s_state[2];
    s_state[0] ^= s_state[3];
    s_state[2] ^= t;
    s_state[3] = RotateLeft(s_state[3], 45);
    return result;
}

std::uint32_t Random::Next32() {
    return static_cast<std::uint32_t>(Next() >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-and-reject: unbiased for every span, and the same on every platform.
    std::uint64_t product = static_cast<std::uint64_t>(Next32()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Next32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float result = minInclusive + (maxInclusive - minInclusive) * value();
    // Rounding may step one ulp past a bound.
    return std::clamp(result, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::value() {
    const auto steps = static_cast<std::uint32_t>(Next() >> 40);
    return static_cast<float>(steps) / static_cast<float>(UNIT_STEPS);
}

} // namespace Engine
