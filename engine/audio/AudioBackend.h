#pragma once

#include "audio/AudioVoice.h"

#include <string>
#include <vector>

namespace Engine {

/// Where the mix goes. The audio system calls it on the main thread once per frame; what it does with the voices
/// (mixing on an audio thread, or nothing) is its own affair.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// "none", or the name of the audio driver in use.
    virtual std::string name() const = 0;
    /// The voices to be heard now. A voice id not handed over again stops; a new id starts at its position.
    virtual void Submit(const std::vector<AudioVoice>& voices) = 0;
    /// Silences everything at once (shutting down).
    virtual void StopAll() = 0;
};

} // namespace Engine
