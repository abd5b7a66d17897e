/*
 * Fills the panel with a name and an action, and clears the action again on hiding. Listeners add
 * up on the button, so each ShowPanel needs a HidePanel before the next, or one tap runs both
 * actions.
 */
#include "UI/UsableInfoPanel.h"

namespace UI {

void UsableInfoPanel::Start() {
    // ShowPanel reads only this copy, so Start has to run before it.
    _tableName = stringTable;
}

void UsableInfoPanel::ShowPanel(const std::string& itemName, std::function<void()> action) {
    if (UsablePanel)
        UsablePanel->SetActive(true);
    if (nameText)
        nameText->SetReference(_tableName, itemName);
    if (UseButton)
        UseButton->onClick().AddListener(std::move(action));
}

void UsableInfoPanel::HidePanel() {
    if (UsablePanel)
        UsablePanel->SetActive(false);
    if (UseButton)
        UseButton->onClick().RemoveAllListeners();
}

void UsableInfoPanel::Describe(Engine::TypeBuilder<UsableInfoPanel>& type) {
    type.Base<Engine::Behaviour>()
        .Field("nameText", &UsableInfoPanel::nameText)
        .Field("stringTable", &UsableInfoPanel::stringTable)
        .Field("UsablePanel", &UsableInfoPanel::UsablePanel)
        .Field("UseButton", &UsableInfoPanel::UseButton)
        .Method("HidePanel", &UsableInfoPanel::HidePanel);
}

} // namespace UI
