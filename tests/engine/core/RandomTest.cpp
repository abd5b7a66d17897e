/*
 * Checks the engine's random numbers: what a seed guarantees and where integer and float ranges
 * end. The generator is one shared static state, so each test seeds it first and its result does
 * not hang on which tests ran before. The fixed seeds also make the statistical checks repeatable:
 * they pass or fail the same way in each run of the same generator.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace Engine {
namespace {

// Reseeds before drawing, so two calls in one comparison do not disturb each other, whichever is
// evaluated first.
std::vector<int> Draws(std::uint64_t seed, int count) {
    Random::InitState(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(Random::Range(0, 1000000));
    return draws;
}

TEST(RandomTest, SameSeedGivesSameSequenceAndOtherSeedsDiffer) {
    EXPECT_EQ(Draws(42, 100), Draws(42, 100));
    EXPECT_NE(Draws(42, 100), Draws(43, 100));
    // Seeds 0 and 1 must stay apart, which fails if a zero seed is replaced by 1.
    EXPECT_NE(Draws(0, 100), Draws(1, 100));
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
    Random::InitState(7);
    const float first = Random::value();
    // Moves the generator on, so the next value can equal the first only if seeding really
    // restarts it.
    Random::Range(0, 10);
    Random::InitState(7);
    EXPECT_EQ(Random::value(), first);
}

// Fixed draws for one seed: a recorded run replays only if these never change between builds or platforms.
TEST(RandomTest, SequenceForASeedIsPinned) {
    Random::InitState(12345);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(Random::Range(0, 10));
    EXPECT_EQ(draws, (std::vector<int>{7, 1, 9, 0, 5, 0, 1, 2}));
}

// Both expected bounds are inclusive, while max itself is exclusive: 0 to 10 may give 0 to 9. An
// empty or reversed range gives min, so 3 to 3 yields 3 and 8 to 2 yields 8.
struct IntRangeCase {
    int min;
    int max;
    int expectedLow;
    int expectedHigh;
};

class RandomIntRangeTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRangeTest, StaysWithinBounds) {
    const IntRangeCase range = GetParam();
    Random::InitState(99);
    for (int i = 0; i < 5000; ++i) {
        const int draw = Random::Range(range.min, range.max);
        ASSERT_GE(draw, range.expectedLow);
        ASSERT_LE(draw, range.expectedHigh);
    }
}

// The range from INT_MIN to INT_MAX is 4294967295 wide, more than an int holds, so computing its
// width in int would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, RandomIntRangeTest,
                         ::testing::Values(IntRangeCase{0, 10, 0, 9}, IntRangeCase{-5, 5, -5, 4},
                                           IntRangeCase{1, 2, 1, 1}, IntRangeCase{3, 3, 3, 3}, IntRangeCase{8, 2, 8, 8},
                                           IntRangeCase{INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
                                           IntRangeCase{INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
                                           IntRangeCase{INT_MIN, INT_MIN + 3, INT_MIN, INT_MIN + 2}));

TEST(RandomTest, IntRangeReachesEveryValueEvenly) {
    Random::InitState(2024);
    constexpr int DRAWS = 60000;
    int counts[6] = {};
    for (int i = 0; i < DRAWS; ++i)
        ++counts[Random::Range(1, 7) - 1];
    for (int count : counts) {
        // An even spread puts 10000 draws in each slot; the limits allow 9001 to 10999.
        EXPECT_GT(count, DRAWS / 6 * 9 / 10);
        EXPECT_LT(count, DRAWS / 6 * 11 / 10);
    }
}

struct FloatRangeCase {
    float min;
    float max;
};

class RandomFloatRangeTest : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRangeTest, StaysWithinBothBoundsIncluded) {
    const FloatRangeCase range = GetParam();
    // A float range may be given backwards, as 4 to -4 is, so the bounds are sorted before
    // comparing.
    const float low = std::min(range.min, range.max);
    const float high = std::max(range.min, range.max);
    Random::InitState(5);
    // Each extreme starts at the opposite end, so the draws have to pull it across.
    float smallest = high;
    float largest = low;
    for (int i = 0; i < 20000; ++i) {
        const float draw = Random::Range(range.min, range.max);
        ASSERT_GE(draw, low);
        ASSERT_LE(draw, high);
        smallest = std::min(smallest, draw);
        largest = std::max(largest, draw);
    }
    // The draws spread over the whole range, not a corner of it.
    EXPECT_LT(smallest, low + (high - low) * 0.01f + 1e-6f);
    // The extra 1e-6 matters for the range 1 to 1: its width is 0, and without the margin the
    // strict comparison would be 1 > 1.
    EXPECT_GT(largest, high - (high - low) * 0.01f - 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomFloatRangeTest,
                         ::testing::Values(FloatRangeCase{0.0f, 1.0f}, FloatRangeCase{-2.5f, 2.5f},
                                           FloatRangeCase{0.1f, 0.3f}, FloatRangeCase{1.0f, 1.0f},
                                           FloatRangeCase{4.0f, -4.0f}, FloatRangeCase{-1e6f, 1e6f}));

TEST(RandomTest, ValueCoversZeroToOne) {
    Random::InitState(11);
    float smallest = 1.0f;
    float largest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float draw = Random::value();
        ASSERT_GE(draw, 0.0f);
        ASSERT_LE(draw, 1.0f);
        smallest = std::min(smallest, draw);
        largest = std::max(largest, draw);
    }
    // About 20 of the 20000 draws should fall below 0.001, and as many above 0.999.
    EXPECT_LT(smallest, 0.001f);
    EXPECT_GT(largest, 0.999f);
}

} // namespace
} // namespace Engine
