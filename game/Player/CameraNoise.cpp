#include "Player/CameraNoise.h"

#include "core/Time.h"
#include "physics/CharacterController.h"
#include "render/NoiseStage.h"
#include "render/VirtualCamera.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace Player {

void CameraNoise::Start() {
    _pernil = &VirtualCamera->noise();
}

void CameraNoise::Update() {
    if (!ShakeOn) {
        // At once rather than eased: a player who turns the shake off wants the view still now.
        if (_pernil && VirtualCamera)
            _pernil->AmplitudeGain = _pernil->FrequencyGain = 0.0f;
        return;
    }
    const float speed = HeadBobOn && CharacterController ? glm::length(CharacterController->velocity()) : 0.0f;
    ChangeNoize(speed * Amplitude + BaseAmplitude, speed * Frequency + BaseFrequency);
}

void CameraNoise::ChangeNoize(float amplitude, float frequency) {
    // The stage belongs to the virtual camera: once that is gone there is nothing left to steer.
    if (!_pernil || !VirtualCamera)
        return;
    // Clamped so that a long frame lands on the target instead of overshooting it.
    const float t = std::clamp(Engine::Time::deltaTime() * _speed, 0.0f, 1.0f);
    _pernil->AmplitudeGain += (amplitude - _pernil->AmplitudeGain) * t;
    _pernil->FrequencyGain += (frequency - _pernil->FrequencyGain) * t;
}

void CameraNoise::Describe(Engine::TypeBuilder<CameraNoise>& type) {
    type.Field("VirtualCamera", &CameraNoise::VirtualCamera)
        .Field("CharacterController", &CameraNoise::CharacterController)
        .Field("Amplitude", &CameraNoise::Amplitude)
        .Field("BaseAmplitude", &CameraNoise::BaseAmplitude)
        .Field("Frequency", &CameraNoise::Frequency)
        .Field("BaseFrequency", &CameraNoise::BaseFrequency)
        .Field("_speed", &CameraNoise::_speed);
}

} // namespace Player
