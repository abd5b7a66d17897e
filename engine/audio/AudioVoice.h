#pragma once

#include <cstdint>

namespace Engine {

class AudioClip;

/// One sound that should be heard this frame, as the audio system hands it to the backend: a source's clip or
/// one of its one-shots. A voice keeps its id while it plays on undisturbed; a restart, a seek or a change of
/// pitch or looping gives a new id, so the backend starts it afresh.
struct AudioVoice {
    std::uint64_t Id = 0;
    /// Valid for the call it is handed over in.
    const AudioClip* Clip = nullptr;
    /// Seconds into the clip (already wrapped for a looping voice).
    double Position = 0.0;
    bool Loop = false;
    /// 0..1: source volume × mixer group gain × distance fall-off (× one-shot scale).
    float Gain = 1.0f;
    /// -1 left .. +1 right.
    float Pan = 0.0f;
    /// Playback speed, 1 = as recorded.
    float Pitch = 1.0f;
    /// Game time stands still (time scale 0) or the pitch is 0: the voice holds its place.
    bool Paused = false;
};

} // namespace Engine
