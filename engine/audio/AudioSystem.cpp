/*
 * Picks an output backend at construction, then each frame collects voices relative to the newest
 * live listener and submits them. Listeners form a stack: when the newest leaves, the one added
 * before it hears again.
 */
#include "audio/AudioSystem.h"

#include "audio/AudioListener.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "audio/NullAudioBackend.h"
#include "audio/SdlMixerBackend.h"
#include "core/Debug.h"
#include "core/Transform.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

namespace {

std::unique_ptr<AudioBackend> ChooseBackend(bool headless) {
    if (headless)
        return std::make_unique<NullAudioBackend>();
    auto device = std::make_unique<SdlMixerBackend>();
    // A device that did not open is dropped here, and the null backend takes its place.
    if (device->isOpen()) {
        Debug::Log(fmt::format("Audio: SDL2_mixer on the '{}' driver", device->name()));
        return device;
    }
    return std::make_unique<NullAudioBackend>();
}

} // namespace

AudioSystem::AudioSystem(bool headless) : AudioSystem(ChooseBackend(headless)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)) {
    // The other methods dereference the backend unchecked, so it must be set from here on.
    if (!_backend)
        _backend = std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() {
    _backend->StopAll();
}

AudioListener* AudioSystem::hearing() {
    // Only empty references at the end are dropped; one further down waits until it surfaces or
    // RemoveListener sweeps it out.
    while (!_listeners.empty() && !_listeners.back())
        _listeners.pop_back();
    return _listeners.empty() ? nullptr : _listeners.back().get();
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing first keeps one entry per listener and moves a re-added one to the end, where it
    // hears.
    RemoveListener(listener);
    _listeners.emplace_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    std::erase_if(_listeners, [&listener](const Ref<AudioListener>& held) { return !held || held.get() == &listener; });
}

void AudioSystem::Mix() {
    // CollectVoices appends, so last frame's voices must go first.
    _voices.clear();
    AudioListener* listener = hearing();
    AudioSource::CollectVoices(_voices, listener ? &listener->transform() : nullptr);
    if (AudioMixer::Main().mono())
        for (AudioVoice& voice : _voices)
            voice.Pan = 0.0f;
    _backend->Submit(_voices);
}

} // namespace Engine
