#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/Text.h"

#include <string>

namespace Settings {

class ControlsOptionsPage;

/// One line of the controls page: an action (or a part of the move composite) under one scheme, the control it is
/// bound to, and a mark shown while that control clashes with another. Pressing its button asks the page to wait
/// for a new control (see ControlsOptionsBindings for how the slot is named).
class ControlsOptionsBindingRow : public Engine::MonoBehaviour {
public:
    const std::string& action() const { return _action; }
    const std::string& part() const { return _part; }
    const std::string& group() const { return _group; }
    int occurrence() const { return _occurrence; }

    /// Shows the control's name (or the waiting text) and the conflict mark.
    void Show(const std::string& control, bool conflict);
    /// Bound to its button: starts waiting for a new control.
    void Rebind();
    Engine::Text* controlText() const { return _controlText.get(); }
    bool ConflictShown() const { return _conflictMark && _conflictMark->activeSelf(); }

    static void Describe(Engine::TypeBuilder<ControlsOptionsBindingRow>& type);

private:
    std::string _action;
    std::string _part;
    std::string _group;
    int _occurrence = 0;
    Engine::Ref<Engine::Text> _controlText;
    Engine::Ref<Engine::GameObject> _conflictMark;
    Engine::Ref<ControlsOptionsPage> _page;
};

} // namespace Settings
