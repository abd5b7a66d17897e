#include "Player/MobileRotationTouchZone.h"

#include "Player/PlayerInputActions.h"
#include "input/InputAction.h"
#include "ui/RectTransform.h"

namespace Player {

MobileRotationTouchZone::MobileRotationTouchZone() = default;

MobileRotationTouchZone::~MobileRotationTouchZone() = default;

void MobileRotationTouchZone::OnEnable() {
    _playerInputActions = std::make_unique<PlayerInputActions>();
    PlayerInputActions::PlayerActions actions = _playerInputActions->Player();
    _touch0Pos = &actions.Touch0();
    _touch0Del = &actions.Touch0Delta();
    _touch1Del = &actions.Touch1Delta();
    _touchPress = &actions.Touch();
    _currentDelta = _touch0Del;

    // The canvas scales with the screen, so the area is taken in screen pixels, the units touches come in.
    if (const Engine::RectTransform* area = containerRect()) {
        const Engine::Rect bounds = area->screenRect();
        _rectCoord = {bounds.xMin(), bounds.max().x, bounds.min().y, bounds.max().y};
    }

    _touchStartedToken =
        _touchPress->started.Add([this](const Engine::InputAction::CallbackContext&) { OnTouchStarted(); });
    _playerInputActions->Enable();
}

void MobileRotationTouchZone::OnDisable() {
    TouchZone::OnDisable();
    if (_touchPress)
        _touchPress->started.Remove(_touchStartedToken);
    _playerInputActions.reset();
    _touch0Pos = _touch0Del = _touch1Del = _currentDelta = _touchPress = nullptr;
    _movedLastFrame = false;
}

void MobileRotationTouchZone::Update() {
    if (!_currentDelta)
        return;
    // A still finger sends (0, 0) once, not in every frame: the look input is shared with the mouse and the
    // stick, which a repeated zero would silence for as long as the touch controls are shown.
    const glm::vec2 delta = _currentDelta->ReadValue<glm::vec2>();
    if (delta == glm::vec2(0.0f) && !_movedLastFrame)
        return;
    _movedLastFrame = delta != glm::vec2(0.0f);
    SendOutput(delta);
}

void MobileRotationTouchZone::OnTouchStarted() {
    _currentDelta = InReservedArea(_touch0Pos->ReadValue<glm::vec2>()) ? _touch1Del : _touch0Del;
}

bool MobileRotationTouchZone::InReservedArea(glm::vec2 screenPosition) const {
    return _rectCoord[0] < screenPosition.x && screenPosition.x < _rectCoord[1] && _rectCoord[2] < screenPosition.y &&
           screenPosition.y < _rectCoord[3];
}

void MobileRotationTouchZone::OnPointerDown(const Engine::PointerEventData& eventData) {
    if (!_touch0Pos)
        return;
    _currentDelta = eventData.position == _touch0Pos->ReadValue<glm::vec2>() ? _touch0Del : _touch1Del;
}

void MobileRotationTouchZone::OnDrag(const Engine::PointerEventData&) {}

void MobileRotationTouchZone::OnPointerUp(const Engine::PointerEventData&) {}

bool MobileRotationTouchZone::followsSecondTouch() const {
    return _currentDelta && _currentDelta == _touch1Del;
}

void MobileRotationTouchZone::Describe(Engine::TypeBuilder<MobileRotationTouchZone>& type) {
    type.Base<Engine::TouchZone>();
}

} // namespace Player
