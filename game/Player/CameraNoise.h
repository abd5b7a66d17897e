#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

namespace Engine {
class CharacterController;
class NoiseStage;
class VirtualCamera;
} // namespace Engine

namespace Player {

/// Shakes the player's view harder and faster the quicker the player moves: both gains of the player camera's
/// noise ease towards a value that grows with the capsule's speed, and settle at their base values at rest. The
/// player's comfort options can take the speed part away (no head bob) or the whole shake (a still camera).
class CameraNoise : public Engine::MonoBehaviour {
public:
    // The player template sets these.
    Engine::Ref<Engine::VirtualCamera> VirtualCamera;
    Engine::Ref<Engine::CharacterController> CharacterController;
    /// Amplitude gain added per metre per second of speed.
    float Amplitude = 0.0f;
    float BaseAmplitude = 0.0f;
    /// Frequency gain added per metre per second of speed.
    float Frequency = 0.0f;
    float BaseFrequency = 0.0f;
    /// Off: both gains are zero, the view stands still.
    bool ShakeOn = true;
    /// Off: the gains stay at their base values whatever the speed.
    bool HeadBobOn = true;

    void Start() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<CameraNoise>& type);

private:
    void ChangeNoize(float amplitude, float frequency);

    Engine::NoiseStage* _pernil = nullptr;
    /// Per second.
    float _speed = 5.0f;
};

} // namespace Player
