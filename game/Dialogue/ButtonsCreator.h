#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

#include <functional>
#include <vector>

struct Answer;
class RadialMenu;

namespace Engine {
class Button;
class Template;
} // namespace Engine

namespace Infrastructure::Services {
class EventBus;
}

/// The answer panel of the player's interface: one button per answer of the node on show, laid out by the radial
/// menu. Choosing an answer goes on with the conversation, raises the answer's level event, then hides the panel.
class ButtonsCreator : public Engine::MonoBehaviour {
public:
    /// One answer button; its first text shows the answer.
    Engine::Template* ButtonTemplate = nullptr;
    /// The buttons' parent, shown while answers are offered.
    Engine::Ref<Engine::GameObject> Panel;

    void Start() override;

    /// Adds a button for `answer` whose click runs `action`, then the answer's level event, then hides the panel.
    void CreateButton(const Answer& answer, std::function<void()> action);
    /// Shows or hides the panel; shown, it lays the buttons out.
    void SetPanelVisibility(bool isShow);
    /// Forgets the buttons and destroys every child of the panel (gone at the end of the frame).
    void DestroyButtons();

    const std::vector<Engine::Ref<Engine::Button>>& Buttons() const { return _buttons; }

    static void Describe(Engine::TypeBuilder<ButtonsCreator>& type);

private:
    void TakeEventBus();

    Engine::Ref<RadialMenu> _radialMenu;
    Infrastructure::Services::EventBus* _eventBus = nullptr;
    std::vector<Engine::Ref<Engine::Button>> _buttons;
};
