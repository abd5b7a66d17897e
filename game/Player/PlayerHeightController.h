#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "data/TypeRegistry.h"

namespace Engine {
class AudioSource;
class CharacterController;
class GameObject;
} // namespace Engine

namespace Player {

class FirstPersonController;

/// Crouching and standing up (and, from level events, lying down). The capsule's height, and the camera pivot with
/// it, blend towards the posture's height; walking speed, step volume and the on-screen posture buttons change at
/// once.
class PlayerHeightController : public Engine::MonoBehaviour {
public:
    /// The blend stops within this many metres of the target height.
    static constexpr float EPS = 0.1f;

    // The posture settings come from the player template.
    /// Capsule heights, metres.
    float SitHeight = 0.0f;
    float StandHeight = 0.0f;
    float LieHeight = 0.0f;
    /// Walking speeds, metres per second.
    float SitSpeed = 0.0f;
    float StandSpeed = 0.0f;
    /// Step source volumes, 0..1.
    float StandVolume = 0.0f;
    float SitVolume = 0.0f;

    /// The posture toggle, called on the SitOrStand input and by the posture buttons.
    void ChangeState();
    void SitDown();
    void GetUp();
    /// Only the height changes; the toggle, speed, volume and buttons stay as they are.
    void LieDown();

    bool isSit() const { return _isSit; }

    static void Describe(Engine::TypeBuilder<PlayerHeightController>& type);

private:
    void ChangeHeight(float height);
    Engine::Routine ChangeHeightRoutine(float height);
    void ChangeSpeed(float speed);
    void ChangeStepVolume(float volume);
    void ShowButtons(bool sitting);

    Engine::Ref<Engine::CharacterController> _characterController;
    Engine::Ref<Engine::GameObject> _cameraRoot;
    Engine::Ref<FirstPersonController> _firstPersonController;
    Engine::Ref<Engine::GameObject> _sitButton;
    Engine::Ref<Engine::GameObject> _standButton;
    Engine::Ref<Engine::AudioSource> _stepAudioSource;
    float _centerY = 0.0f;
    /// Per second.
    float _changeSpeed = 5.0f;
    bool _isSit = false;
};

} // namespace Player
