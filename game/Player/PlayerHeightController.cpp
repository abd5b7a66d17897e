/*
 * Switches the player between standing, crouched and lying. Each posture method starts a coroutine
 * that eases the CharacterController's height and centre and the camera pivot towards a target,
 * while sitting and standing also set speed, step volume and buttons. ChangeState chooses between
 * SitDown and GetUp from _isSit. A new posture call replaces a blend still under way and goes on
 * from the height reached so far.
 */
#include "Player/PlayerHeightController.h"

#include "Player/FirstPersonController.h"
#include "audio/AudioSource.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "physics/CharacterController.h"

#include <algorithm>
#include <cmath>

namespace Player {

// Only this toggle writes _isSit; SitDown and GetUp leave it alone when called directly.
void PlayerHeightController::ChangeState() {
    if (_isSit) {
        GetUp();
        _isSit = false;
    } else {
        SitDown();
        _isSit = true;
    }
}

void PlayerHeightController::SitDown() {
    ChangeHeight(SitHeight);
    ChangeSpeed(SitSpeed);
    ChangeStepVolume(SitVolume);
    ShowButtons(true);
}

void PlayerHeightController::GetUp() {
    ChangeHeight(StandHeight);
    ChangeSpeed(StandSpeed);
    ChangeStepVolume(StandVolume);
    ShowButtons(false);
}

void PlayerHeightController::LieDown() {
    ChangeHeight(LieHeight);
}

void PlayerHeightController::ChangeHeight(float height) {
    // Without this, an older blend would keep pulling towards its own height against the new one.
    // It stops all coroutines of this component, so another routine added here would be cut off
    // too.
    StopAllCoroutines();
    StartCoroutine(ChangeHeightRoutine(height));
}

Engine::Routine PlayerHeightController::ChangeHeightRoutine(float height) {
    // Ends within EPS without snapping to the target; if the height is already that close, nothing
    // moves at all.
    while (_characterController && std::abs(_characterController->height() - height) > EPS) {
        co_await Engine::EndOfFrame{};
        // The loop's own test ran before the wait, and the controller may have gone since.
        if (!_characterController)
            co_return;
        const float current = _characterController->height();
        // The clamp stops a long frame from overshooting: at speed 5, a frame of 0.2 s or more
        // gives 1 and lands on the target.
        const float blend = std::clamp(Engine::Time::deltaTime() * _changeSpeed, 0.0f, 1.0f);
        // Each frame covers a share of the remaining gap, so the motion slows near the end. From
        // 2.0 to 1.0 with blend 0.1, the heights run 2.0, 1.9, 1.81.
        const float newHeight = current + (height - current) * blend;
        _characterController->SetHeight(newHeight);
        if (_cameraRoot) {
            Engine::Transform& pivot = _cameraRoot->transform();
            const glm::vec3 local = pivot.localPosition();
            pivot.SetLocalPosition({local.x, newHeight, local.z});
        }
        // Half the height keeps the capsule's bottom at the object's origin, on the floor.
        _centerY = newHeight * 0.5f;
        const glm::vec3 center = _characterController->center();
        _characterController->SetCenter({center.x, _centerY, center.z});
    }
}

void PlayerHeightController::ChangeSpeed(float speed) {
    _firstPersonController->MoveSpeed = speed;
}

void PlayerHeightController::ChangeStepVolume(float volume) {
    _stepAudioSource->SetVolume(volume);
}

void PlayerHeightController::ShowButtons(bool sitting) {
    _standButton->SetActive(sitting);
    _sitButton->SetActive(!sitting);
}

void PlayerHeightController::Describe(Engine::TypeBuilder<PlayerHeightController>& type) {
    type.Field("SitHeight", &PlayerHeightController::SitHeight)
        .Field("StandHeight", &PlayerHeightController::StandHeight)
        .Field("LieHeight", &PlayerHeightController::LieHeight)
        .Field("SitSpeed", &PlayerHeightController::SitSpeed)
        .Field("StandSpeed", &PlayerHeightController::StandSpeed)
        .Field("StandVolume", &PlayerHeightController::StandVolume)
        .Field("SitVolume", &PlayerHeightController::SitVolume)
        .Field("_characterController", &PlayerHeightController::_characterController)
        .Field("_cameraRoot", &PlayerHeightController::_cameraRoot)
        .Field("_firstPersonController", &PlayerHeightController::_firstPersonController)
        .Field("_sitButton", &PlayerHeightController::_sitButton)
        .Field("_standButton", &PlayerHeightController::_standButton)
        .Field("_stepAudioSource", &PlayerHeightController::_stepAudioSource)
        .Field("_changeSpeed", &PlayerHeightController::_changeSpeed)
        .Method("ChangeState", &PlayerHeightController::ChangeState)
        .Method("SitDown", &PlayerHeightController::SitDown)
        .Method("GetUp", &PlayerHeightController::GetUp)
        .Method("LieDown", &PlayerHeightController::LieDown);
}

} // namespace Player
