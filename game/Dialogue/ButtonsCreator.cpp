/*
 * Builds the answer buttons of a conversation inside a panel. CreateButton makes one button per
 * answer, wires its click and collects it; SetPanelVisibility hands the collected buttons to the
 * radial menu, so they have to be created before the panel is shown. DestroyButtons clears the set
 * before the next one is built.
 */
#include "Dialogue/ButtonsCreator.h"

#include "Dialogue/Answer.h"
#include "Dialogue/RadialMenu.h"
#include "Infrastructure/Services/EventBus.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "core/Debug.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/Instantiate.h"
#include "data/Template.h"
#include "ui/Button.h"
#include "ui/Text.h"

void ButtonsCreator::Start() {
    TakeEventBus();
}

// Called from Start and again for each button, so a button created before Start still gets the
// bus; once found, it is kept.
void ButtonsCreator::TakeEventBus() {
    if (!_eventBus)
        _eventBus =
            Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Services::EventBus>();
}

void ButtonsCreator::CreateButton(const Answer& answer, std::function<void()> action) {
    if (!ButtonTemplate || !Panel) {
        Engine::Debug::LogError(Path() + ": ButtonsCreator needs ButtonTemplate and Panel; the answer '" +
                                answer.ButtonText + "' cannot be offered");
        return;
    }
    Engine::GameObject* instance = Engine::Instantiate(*ButtonTemplate, &Panel->transform());
    Engine::Button* button = instance ? instance->GetComponentInChildren<Engine::Button>(true) : nullptr;
    if (!button) {
        Engine::Debug::LogError(Path() + ": the answer button template has no Button");
        return;
    }
    if (auto* text = instance->GetComponentInChildren<Engine::Text>(true))
        text->SetText(answer.ButtonText);

    TakeEventBus();
    // The event is the base language's name, so a translated conversation changes the level as the original does.
    const std::string eventName = answer.EventName.empty() ? answer.ButtonText : answer.EventName;
    // The listeners outlive this call, so they hold copies of the panel reference and the event
    // name, not references to the answer or to locals.
    Engine::Ref<Engine::GameObject> panel = Panel;
    button->onClick().AddListener(std::move(action));
    button->onClick().AddListener([this, eventName] {
        if (_eventBus)
            _eventBus->OnTriggerEvent.Invoke(eventName);
    });
    button->onClick().AddListener([panel] {
        if (panel)
            panel->SetActive(false);
    });
    _buttons.emplace_back(button);
}

void ButtonsCreator::SetPanelVisibility(bool isShow) {
    if (!Panel)
        return;
    Panel->SetActive(isShow);
    // The menu receives the list as it stands now; a button added later needs another call with
    // true.
    if (isShow && _radialMenu)
        _radialMenu->ShowMenu(_buttons);
}

void ButtonsCreator::DestroyButtons() {
    // The list is emptied even without a panel, so the menu is not handed buttons from an earlier
    // set.
    _buttons.clear();
    if (!Panel)
        return;
    // Destroys whatever lies under the panel, not just the buttons made here, so nothing lasting
    // can be placed there.
    for (const auto& child : Panel->children())
        Engine::World::Current().Destroy(*child);
}

void ButtonsCreator::Describe(Engine::TypeBuilder<ButtonsCreator>& type) {
    type.Base<Engine::Behaviour>()
        .Field("ButtonTemplate", &ButtonsCreator::ButtonTemplate)
        .Field("Panel", &ButtonsCreator::Panel)
        .Field("_radialMenu", &ButtonsCreator::_radialMenu);
}
