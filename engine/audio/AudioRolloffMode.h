#pragma once

namespace Engine {

/// How a 3-D sound fades with distance between an audio source's minDistance and maxDistance.
enum class AudioRolloffMode {
    /// Full volume up to minDistance, then minDistance / distance (an inverse-distance fall-off, as sound does in
    /// the open), no quieter beyond maxDistance.
    Logarithmic = 0,
    /// Full volume up to minDistance, falling in a straight line to silence at maxDistance.
    Linear = 1,
};

} // namespace Engine
