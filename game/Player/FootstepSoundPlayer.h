#pragma once

#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "physics/LayerMask.h"
#include "physics/Physics.h"

#include <map>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
} // namespace Engine

namespace StaticData {
class FootstepSurface;
class FootstepSurfaceList;
} // namespace StaticData

namespace Player {

/// Plays a footstep every few metres walked, never the same clip twice in a row, and tells the listeners (the
/// enemies' hearing) about every step. The step volume is the audio source's volume, which crouching lowers.
/// With a table of floor surfaces, each step sounds like the floor underfoot (a wooden floor, tiles, a rug); on a
/// floor the table does not know, the player's own set (the template's, or a level's Footsteps) is heard.
class FootstepSoundPlayer : public Engine::MonoBehaviour {
public:
    /// Raised after every step sound.
    Engine::Event<> OnStepPlayed;

    Engine::AudioSource* FootstepSource() const { return _footstepAudioSource.get(); }

    void Start() override;

    /// Called in every frame with movement input; `speed` is the length of the player's velocity, metres per second.
    void ProgressStepCycle(float speed);
    /// Slot 0 is taken for the clip heard last, so it is not heard next.
    void SetFootstepSounds(const std::vector<Engine::AudioClip*>& clips);

    const std::vector<Engine::AudioClip*>& footstepSounds() const { return _footstepSounds; }
    /// The table's surface of the floor under the player now, or null (no table, no floor, a floor it does not know).
    const StaticData::FootstepSurface* SurfaceUnderfoot() const;

    static void Describe(Engine::TypeBuilder<FootstepSoundPlayer>& type);

private:
    /// A ray from this high above the feet down to this far below them finds the floor.
    static constexpr float FLOOR_RAY_START = 0.5f;
    static constexpr float FLOOR_RAY_BELOW = 0.6f;

    void PlayFootStepAudio();
    /// The surface of the first material the table knows on the floor object or below it, or null.
    const StaticData::FootstepSurface* SurfaceOf(const Engine::GameObject& floor) const;
    /// The clips of the floor underfoot, reordered by the steps like the player's own set.
    std::vector<Engine::AudioClip*>& ClipsUnderfoot();

    Engine::Ref<Engine::AudioSource> _footstepAudioSource;
    std::vector<Engine::AudioClip*> _footstepSounds;
    /// Metres between two steps.
    float _stepInterval = 0.0f;
    /// Metres walked since the last step.
    float _stepCycle = 0.0f;
    bool _tooFewClipsReported = false;
    /// Optional: the floor surfaces the steps follow.
    StaticData::FootstepSurfaceList* _surfaces = nullptr;
    /// The layers a floor may be on.
    Engine::LayerMask _groundLayers{Engine::Physics::DEFAULT_RAYCAST_LAYERS};
    /// Each surface's clips as the steps have reordered them.
    std::map<const StaticData::FootstepSurface*, std::vector<Engine::AudioClip*>> _surfaceClips;
};

} // namespace Player
