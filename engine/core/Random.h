#pragma once

#include <cstdint>

namespace Engine {

/// The game's one random source (xoshiro256**). A seed gives the same draws on every platform and compiler,
/// so a run started with `--seed` replays exactly. Main thread only.
class Random {
public:
    /// Restarts the sequence. Without a call, the first draw seeds from the system's entropy source.
    static void InitState(std::uint64_t seed);

    /// A uniform integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    /// A uniform float between the two bounds, both included (in either order).
    static float Range(float minInclusive, float maxInclusive);
    /// A uniform float in [0, 1], both ends included.
    static float value();

private:
    static std::uint64_t Next();
    static std::uint32_t Next32();

    // Process-wide, like the log: one sequence for the whole run, so `--seed` replays everything drawn in it.
    static inline std::uint64_t s_state[4] = {};
    static inline bool s_seeded = false;
};

} // namespace Engine
