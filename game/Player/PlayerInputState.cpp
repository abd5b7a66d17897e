/*
 * Turns input messages into plain values that a controller can read at its own pace. The On...
 * handlers unpack an action's value and pass it to the matching ...Input setter, which can also be
 * called directly by something that already has a plain value. Enabling, disabling and focus
 * changes drive the pointer lock through one shared method.
 */
#include "Player/PlayerInputState.h"

#include "input/Cursor.h"
#include "input/InputSystem.h"

namespace Player {

void PlayerInputState::OnMove(Engine::InputValue value) {
    MoveInput(value.Get<glm::vec2>());
}

void PlayerInputState::OnLook(Engine::InputValue value) {
    // With the flag off the message is dropped, so `look` keeps its last value instead of falling
    // to zero. LookInput has no such gate: a direct caller still gets through.
    if (cursorInputForLook)
        LookInput(value.Get<glm::vec2>());
}

void PlayerInputState::OnJump(Engine::InputValue value) {
    JumpInput(value.isPressed());
}

void PlayerInputState::OnUse(Engine::InputValue value) {
    UseInput(value.isPressed());
}

void PlayerInputState::OnSitOrStand(Engine::InputValue value) {
    SitOrStandInput(value.isPressed());
}

void PlayerInputState::MoveInput(glm::vec2 newMoveDirection) {
    move = newMoveDirection;
}

void PlayerInputState::LookInput(glm::vec2 newLookDirection) {
    look = newLookDirection;
}

void PlayerInputState::JumpInput(bool newJumpState) {
    jump = newJumpState;
}

void PlayerInputState::UseInput(bool newUseState) {
    use = newUseState;
}

void PlayerInputState::SitOrStandInput(bool newSitOrStandState) {
    // A press sets both flags and a release clears both. Between the two, `sitOrStand` may be
    // cleared by whoever acts on the press, while `sitOrStandHeld` stays true until the button
    // comes up.
    sitOrStand = newSitOrStandState;
    sitOrStandHeld = newSitOrStandState;
}

void PlayerInputState::OnEnable() {
    SetCursorState(cursorLocked);
}

void PlayerInputState::OnDisable() {
    SetCursorState(false);
}

// The argument is ignored: gaining and losing focus both ask again for the state in
// `cursorLocked`.
void PlayerInputState::OnApplicationFocus(bool) {
    SetCursorState(cursorLocked);
}

void PlayerInputState::SetCursorState(bool newState) {
    // Without a current input system the request is dropped, not kept for later.
    if (Engine::InputSystem* input = Engine::InputSystem::Current())
        input->cursor().SetLockState(newState ? Engine::CursorLockMode::Locked : Engine::CursorLockMode::None);
}

void PlayerInputState::Describe(Engine::TypeBuilder<PlayerInputState>& type) {
    // The strings are the registered names and stand apart from the C++ names: renaming a member
    // here does not rename its entry.
    type.Field("move", &PlayerInputState::move)
        .Field("look", &PlayerInputState::look)
        .Field("jump", &PlayerInputState::jump)
        .Field("use", &PlayerInputState::use)
        .Field("sitOrStand", &PlayerInputState::sitOrStand)
        .Field("sitOrStandHeld", &PlayerInputState::sitOrStandHeld)
        .Field("cursorLocked", &PlayerInputState::cursorLocked)
        .Field("cursorInputForLook", &PlayerInputState::cursorInputForLook)
        .Method("OnMove", &PlayerInputState::OnMove)
        .Method("OnLook", &PlayerInputState::OnLook)
        .Method("OnJump", &PlayerInputState::OnJump)
        .Method("OnUse", &PlayerInputState::OnUse)
        .Method("OnSitOrStand", &PlayerInputState::OnSitOrStand)
        .Method("MoveInput", &PlayerInputState::MoveInput)
        .Method("LookInput", &PlayerInputState::LookInput)
        .Method("JumpInput", &PlayerInputState::JumpInput)
        .Method("UseInput", &PlayerInputState::UseInput)
        .Method("SitOrStandInput", &PlayerInputState::SitOrStandInput)
        .Method("SetCursorState", &PlayerInputState::SetCursorState);
}

} // namespace Player
