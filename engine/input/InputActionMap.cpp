/*
 * Holds one map's actions and bindings and edits the bindings while the game runs. AddAction and
 * AddBinding only append, so the binding index handed to an action keeps naming the same binding.
 * A path override is resolved again into layout and controls, while a processor override is just
 * stored beside the binding's own list.
 */
#include "input/InputActionMap.h"

#include "input/InputControlPath.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine {

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    // The first match in data order wins, whether by name or id. The empty-id test keeps an empty
    // lookup from matching an action that has no id.
    for (const auto& action : _actions)
        if (action->name() == nameOrId || (!action->id().empty() && action->id() == nameOrId))
            return action.get();
    if (throwIfNotFound)
        throw std::invalid_argument(fmt::format("Cannot find action '{}' in action map '{}'", nameOrId, _name));
    return nullptr;
}

int InputActionMap::FindBindingIndex(std::string_view bindingId) const {
    for (std::size_t i = 0; i < _bindings.size(); ++i)
        if (!_bindings[i].id.empty() && _bindings[i].id == bindingId)
            return static_cast<int>(i);
    return -1;
}

bool InputActionMap::ApplyBindingOverride(std::size_t index, std::string_view path, std::string& error) {
    if (index >= _bindings.size()) {
        error = fmt::format("action map '{}' has no binding {}", _name, index);
        return false;
    }
    InputBinding& binding = _bindings[index];
    if (binding.isComposite) {
        error = fmt::format("binding {} of action map '{}' is a composite; override its parts", index, _name);
        return false;
    }
    // An empty path resolves the binding's own path again. Results go into locals, so a failed
    // Resolve leaves the binding untouched.
    const std::string wanted = path.empty() ? binding.path : std::string(path);
    std::string layout;
    std::vector<std::string> controls;
    if (!InputControlPath::Resolve(wanted, layout, controls, error))
        return false;
    binding.overridePath = path;
    binding.layout = std::move(layout);
    binding.controls = std::move(controls);
    return true;
}

// Unlike a path override, this accepts composites, and an index out of range is ignored silently.
void InputActionMap::SetProcessorsOverride(std::size_t index, std::optional<std::vector<InputProcessor>> processors) {
    if (index < _bindings.size())
        _bindings[index].overrideProcessors = std::move(processors);
}

void InputActionMap::RemoveAllBindingOverrides() {
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        std::string ignored;
        if (!_bindings[i].overridePath.empty())
            ApplyBindingOverride(i, "", ignored);
        _bindings[i].overrideProcessors.reset();
    }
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

// The reference survives later additions, because growing the vector moves the owning pointers,
// not the actions.
InputAction& InputActionMap::AddAction(std::unique_ptr<InputAction> action) {
    _actions.push_back(std::move(action));
    return *_actions.back();
}

void InputActionMap::AddBinding(InputBinding binding, InputAction* action) {
    const bool drivesAction = !binding.isPartOfComposite;
    _bindings.push_back(std::move(binding));
    // The new binding is last: the third one added gets index 2.
    if (action && drivesAction)
        action->AddBinding(_bindings.size() - 1);
}

} // namespace Engine
