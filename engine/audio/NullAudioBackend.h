#pragma once

#include "audio/AudioBackend.h"

namespace Engine {

/// No audio device (headless runs and tests): nothing is heard, while the sources keep their state in game time.
class NullAudioBackend final : public AudioBackend {
public:
    std::string name() const override { return "none"; }
    void Submit(const std::vector<AudioVoice>& voices) override;
    void StopAll() override {}

    /// How many voices the last frame asked for.
    std::size_t voiceCount() const { return _voiceCount; }

private:
    std::size_t _voiceCount = 0;
};

} // namespace Engine
