#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "localization/LocalizeStringEvent.h"
#include "ui/Button.h"

#include <functional>
#include <string>

namespace UI {

/// The aim panel of the player's interface: the aimed object's localised name and a button that uses it.
class UsableInfoPanel : public Engine::MonoBehaviour {
public:
    /// Shows the aimed object's name.
    Engine::Ref<Engine::LocalizeStringEvent> nameText;
    /// The string-table collection that holds the names.
    std::string stringTable;
    /// Shown and hidden as a whole.
    Engine::Ref<Engine::GameObject> UsablePanel;
    /// Tapping it uses the aimed object.
    Engine::Ref<Engine::Button> UseButton;

    void Start() override;

    /// Shows the name under `itemName` (a string-table key) and lets the button run `action`.
    void ShowPanel(const std::string& itemName, std::function<void()> action);
    /// Hides the panel and takes every listener off the button.
    void HidePanel();

    static void Describe(Engine::TypeBuilder<UsableInfoPanel>& type);

private:
    std::string _tableName;
};

} // namespace UI
