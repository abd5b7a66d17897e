#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"
#include "input/InputValue.h"

#include <glm/glm.hpp>

namespace Player {

/// The player's latest intentions, next to the player-input component that sends it one message per action of the
/// "Player" map. Move and look keep their last value; jump, use and sitOrStand are latches that a release clears
/// and that the first-person controller also clears as it acts on them, so one press is one action.
class PlayerInputState : public Engine::MonoBehaviour {
public:
    glm::vec2 move{0.0f};
    glm::vec2 look{0.0f};
    bool jump = false;
    bool use = false;
    bool sitOrStand = false;
    /// Whether the crouch button is down now (crouching by holding follows it).
    bool sitOrStandHeld = false;
    /// Lock the pointer while the game window has focus.
    bool cursorLocked = true;
    /// Accept look values from devices.
    bool cursorInputForLook = true;

    void OnMove(Engine::InputValue value);
    void OnLook(Engine::InputValue value);
    void OnJump(Engine::InputValue value);
    void OnUse(Engine::InputValue value);
    void OnSitOrStand(Engine::InputValue value);

    void MoveInput(glm::vec2 newMoveDirection);
    void LookInput(glm::vec2 newLookDirection);
    void JumpInput(bool newJumpState);
    void UseInput(bool newUseState);
    void SitOrStandInput(bool newSitOrStandState);

    /// Playing locks the pointer as `cursorLocked` says; leaving (the menu, a restart) frees it.
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void SetCursorState(bool newState);

    static void Describe(Engine::TypeBuilder<PlayerInputState>& type);
};

} // namespace Player
