#pragma once

#include "core/Event.h"
#include "data/TypeRegistry.h"
#include "input/TouchZone.h"

#include <array>
#include <memory>

namespace Engine {
class InputAction;
}

namespace Player {

class PlayerInputActions;

/// The look zone of the touch controls: every frame it sends the followed finger's movement (pixels this frame,
/// with the zone's multiplier and inversions) to its output, which feeds the player's look input. While the first
/// finger rests in the reserved area (the container rectangle: where the move stick is), the second finger is
/// followed; a finger that goes down on the zone itself is followed. Drags on the zone carry nothing of their own:
/// the output comes from the touch actions. Only the first frame of a still finger sends its (0, 0), so that the
/// mouse and the stick can look as well while the touch controls are shown.
class MobileRotationTouchZone : public Engine::TouchZone {
public:
    MobileRotationTouchZone();
    ~MobileRotationTouchZone() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;

    /// Whether the second finger is the one followed.
    bool followsSecondTouch() const;

    static void Describe(Engine::TypeBuilder<MobileRotationTouchZone>& type);

private:
    void OnTouchStarted();
    bool InReservedArea(glm::vec2 screenPosition) const;

    std::unique_ptr<PlayerInputActions> _playerInputActions;
    Engine::InputAction* _touch0Pos = nullptr;
    Engine::InputAction* _touch0Del = nullptr;
    Engine::InputAction* _touch1Del = nullptr;
    Engine::InputAction* _currentDelta = nullptr;
    Engine::InputAction* _touchPress = nullptr;
    /// The reserved area in screen pixels: xMin, xMax, yMin, yMax.
    std::array<float, 4> _rectCoord{};
    Engine::ListenerToken _touchStartedToken = 0;
    /// Whether the last frame sent a movement, so that the first still frame sends its (0, 0).
    bool _movedLastFrame = false;
};

} // namespace Player
