/*
 * Shows or hides a marker sprite and turns it towards the main camera. Each change goes through
 * ShowSprite, where the player's choice to hide markers overrides the rest. RegisterElement has to
 * run first, as it finds the renderer and the camera; until then show and hide requests have no
 * effect.
 */
#include "Player/HUD_Element.h"

#include "core/Transform.h"
#include "physics/CharacterController.h"
#include "render/Camera.h"
#include "render/SpriteRenderer.h"

void HUD_Element::RegisterElement(Engine::GameObject& player) {
    _spriteRenderer = gameObject().GetComponent<Engine::SpriteRenderer>();
    _camera = Engine::Camera::main();
    if (auto* controller = player.GetComponentInChildren<Engine::CharacterController>())
        _player = controller->gameObject();
}

void HUD_Element::SetIsDraw(bool isDraw) {
    _isDraw = isDraw;
    if (!_isDraw)
        ShowSprite(false);
}

void HUD_Element::SetHiddenByPlayer(bool hidden) {
    _hiddenByPlayer = hidden;
    // Ending the hiding must not light up a marker that is switched off, so the sprite returns
    // only under the conditions checked here.
    ShowSprite(enabled() && gameObject().activeInHierarchy() && _isDraw);
}

bool HUD_Element::SpriteShown() const {
    return _spriteRenderer && _spriteRenderer->enabled();
}

void HUD_Element::OnEnable() {
    if (_isDraw)
        ShowSprite(true);
}

void HUD_Element::OnDisable() {
    ShowSprite(false);
}

void HUD_Element::Update() {
    if (_player && _camera)
        transform().LookAt(_camera->transform().position());
}

void HUD_Element::ShowSprite(bool shown) {
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(shown && !_hiddenByPlayer);
}

void HUD_Element::Describe(Engine::TypeBuilder<HUD_Element>& type) {
    type.Base<Engine::Behaviour>().Field("_isDraw", &HUD_Element::_isDraw).Method("SetIsDraw", &HUD_Element::SetIsDraw);
}
