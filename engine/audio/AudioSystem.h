#pragma once

#include "audio/AudioBackend.h"
#include "audio/AudioVoice.h"
#include "core/Event.h"

#include <memory>
#include <vector>

namespace Engine {

class World;

/// The game's sound output: once per frame (the Render stage, after every Update and LateUpdate) it gathers the
/// voices of all sounding audio sources, as heard by the current AudioListener through the mixer, and hands them to
/// its backend. The sources keep their own state in game time, so they behave the same with or without one.
/// Create it after the world and destroy it before.
class AudioSystem {
public:
    /// Headless: no device, nothing heard. Otherwise SDL2_mixer on the system's device, or on its silent "dummy"
    /// driver when there is none.
    AudioSystem(World& world, bool headless);
    AudioSystem(World& world, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& backend() { return *_backend; }

    /// Hands this frame's voices to the backend (done by the frame hook).
    void Mix();

private:
    World& _world;
    std::unique_ptr<AudioBackend> _backend;
    ListenerToken _hook = 0;
    std::vector<AudioVoice> _voices;
};

} // namespace Engine
