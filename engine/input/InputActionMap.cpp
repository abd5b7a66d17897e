/*
 * Looks up, switches and fills the actions of one map. An action has to be added before the
 * bindings that drive it, because it is told of a binding by that binding's index in the map's own
 * list.
 */
#include "input/InputActionMap.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine {

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    // The first match in data order wins. An empty id is passed over, so an empty search text
    // cannot match an action for lacking an id.
    for (const auto& action : _actions)
        if (action->name() == nameOrId || (!action->id().empty() && action->id() == nameOrId))
            return action.get();
    if (throwIfNotFound)
        throw std::invalid_argument(fmt::format("Cannot find action '{}' in action map '{}'", nameOrId, _name));
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& action : _actions)
        action->Enable();
}

void InputActionMap::Disable() {
    for (const auto& action : _actions)
        action->Disable();
}

bool InputActionMap::enabled() const {
    for (const auto& action : _actions)
        if (action->enabled())
            return true;
    return false;
}

InputAction& InputActionMap::AddAction(std::unique_ptr<InputAction> action) {
    _actions.push_back(std::move(action));
    return *_actions.back();
}

void InputActionMap::AddBinding(InputBinding binding, InputAction* action) {
    const bool drivesAction = !binding.isPartOfComposite;
    _bindings.push_back(std::move(binding));
    // The index is that of the entry just appended; the list only grows, so it stays valid.
    if (action && drivesAction)
        action->AddBinding(_bindings.size() - 1);
}

} // namespace Engine
