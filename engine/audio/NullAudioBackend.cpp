/*
 * Nothing is played; only the latest submitted voice count is kept.
 */
#include "audio/NullAudioBackend.h"

namespace Engine {

void NullAudioBackend::Submit(const std::vector<AudioVoice>& voices) {
    _voiceCount = voices.size();
}

} // namespace Engine
