/*
 * Enters the listener in the running world's AudioSystem while it is enabled.
 */
#include "audio/AudioListener.h"

#include "audio/AudioSystem.h"
#include "core/World.h"

namespace Engine {

namespace {

AudioSystem* RunningAudio() {
    // Null when no world is current or it has no AudioSystem; both callers then do nothing.
    return World::HasCurrent() ? World::Current().Find<AudioSystem>() : nullptr;
}

} // namespace

void AudioListener::OnEnable() {
    if (AudioSystem* audio = RunningAudio())
        audio->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* audio = RunningAudio())
        audio->RemoveListener(*this);
}

void AudioListener::Describe(TypeBuilder<AudioListener>& type) {
    type.Base<Behaviour>();
}

} // namespace Engine
