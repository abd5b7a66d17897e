#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/IDragHandler.h"
#include "ui/IInitializePotentialDragHandler.h"
#include "ui/IPointerDownHandler.h"
#include "ui/IPointerUpHandler.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {
class Button;
}

namespace Player {
class PlayerInputState;
}

/// Lays the answer buttons out on a circle, the first straight above the centre and the rest clockwise, and lets
/// the player pick one without aiming at it: a drag from anywhere on the panel, the right stick or the movement keys
/// highlight the button nearest to that direction; letting go of the drag, or the use key, chooses it. Sits on the
/// answer panel itself, so that the buttons stay the panel's children.
class RadialMenu : public Engine::MonoBehaviour,
                   public Engine::IPointerDownHandler,
                   public Engine::IDragHandler,
                   public Engine::IPointerUpHandler,
                   public Engine::IInitializePotentialDragHandler {
public:
    /// How far a stick or the keys must lean before they point at a button.
    static constexpr float STICK_DEAD_ZONE = 0.5f;

    /// Puts `buttons` on the circle in their order; none is highlighted.
    void ShowMenu(const std::vector<Engine::Ref<Engine::Button>>& buttons);

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    /// Every movement counts, not only those past the drag threshold.
    void OnInitializePotentialDrag(Engine::PointerEventData& eventData) override;
    /// The stick, the keys and the use key.
    void Update() override;

    /// Unit direction from the centre to each button, in button order.
    const std::vector<glm::vec2>& Directions() const { return _directions; }
    /// The highlighted button's index, or -1.
    int CurrentIndex() const;

    static void Describe(Engine::TypeBuilder<RadialMenu>& type);

private:
    /// Fills `distances` with the distance from `direction` to each button's direction; the nearest, lowest index on
    /// a tie.
    int CalculateMinimalDistanceIndex(glm::vec2 direction, std::vector<float>& distances) const;
    void SetElementColor(Engine::Button* button, const glm::vec4& color) const;
    void Highlight(glm::vec2 direction);
    void ChooseHighlighted();
    glm::vec2 DeviceDirection() const;

    float _menuRadius = 200.0f;
    glm::vec4 _activeColor{0.46f, 0.02f, 0.01f, 1.0f};
    glm::vec4 _noActiveColor{0.01f, 0.01f, 0.01f, 0.92f};

    int _elementsCount = 0;
    Engine::Ref<Engine::Button> _currentElement;
    std::vector<glm::vec2> _directions;
    glm::vec2 _startPoint{0.0f};
    glm::vec2 _endPoint{0.0f};
    std::vector<Engine::Ref<Engine::Button>> _elements;
    Player::PlayerInputState* _input = nullptr;
};
