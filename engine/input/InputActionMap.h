#pragma once

#include "input/InputAction.h"
#include "input/InputBinding.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputActionAsset;

/// A named set of actions with their bindings ("Player", "UI"). Owned by its asset; actions and bindings keep
/// their order from the data.
class InputActionMap {
public:
    InputActionMap(InputActionAsset& asset, std::string name, std::string id)
        : _asset(asset), _name(std::move(name)), _id(std::move(id)) {}
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    InputActionAsset& asset() const { return _asset; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return _actions; }
    const std::vector<InputBinding>& bindings() const { return _bindings; }

    /// By name or id. Null when absent, or, with `throwIfNotFound`, std::invalid_argument naming what is missing.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

    /// Index of the binding with that id, or -1.
    int FindBindingIndex(std::string_view bindingId) const;
    /// Makes binding `index` read `path` instead of its own path; an empty path takes the override away. False,
    /// with the reason in `error` and the binding left as it was, when the index is out of range, the binding is a
    /// composite or the path stands for no control.
    bool ApplyBindingOverride(std::size_t index, std::string_view path, std::string& error);
    /// Makes binding `index` apply `processors` instead of its own; unset takes the override away.
    void SetProcessorsOverride(std::size_t index, std::optional<std::vector<InputProcessor>> processors);
    /// Every binding back to what the data says.
    void RemoveAllBindingOverrides();

    void Enable();
    void Disable();
    /// Whether any of its actions is enabled.
    bool enabled() const;

    // Building, for the asset reader.
    InputAction& AddAction(std::unique_ptr<InputAction> action);
    /// Adds a binding; it drives `action` unless it is a part of a composite (the composite does).
    void AddBinding(InputBinding binding, InputAction* action);

private:
    InputActionAsset& _asset;
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
    std::vector<InputBinding> _bindings;
};

} // namespace Engine
