#pragma once

#include "audio/AudioBackend.h"
#include "audio/AudioVoice.h"
#include "core/EngineModule.h"
#include "core/Ref.h"

#include <memory>
#include <vector>

namespace Engine {

class AudioListener;

/// The game's sound output, installed in a world as its Audio module: once per frame (after every Update and
/// LateUpdate, before the picture) it gathers the voices of all sounding audio sources, as heard by the current
/// AudioListener through the mixer, and hands them to its backend. The sources keep their own state in game time,
/// so they behave the same with or without one.
class AudioSystem final : public EngineModule {
public:
    static constexpr ModuleSlot SLOT = ModuleSlot::Audio;

    /// Headless: no device, nothing heard. Otherwise SDL2_mixer on the system's device, or on its silent "dummy"
    /// driver when there is none.
    explicit AudioSystem(bool headless);
    /// Null means no device.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& backend() { return *_backend; }

    /// The listener that hears now (the last enabled one), or null. Valid for the current frame.
    AudioListener* hearing();
    /// Called by AudioListener as it is enabled and disabled.
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    /// The Audio step: hands this frame's voices to the backend.
    void Step() override { Mix(); }
    void Mix();

private:
    std::unique_ptr<AudioBackend> _backend;
    std::vector<Ref<AudioListener>> _listeners; // in the order they were enabled
    std::vector<AudioVoice> _voices;
};

} // namespace Engine
