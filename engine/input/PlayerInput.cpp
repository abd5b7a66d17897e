/*
 * Plays a private clone of an action asset and turns its action callbacks into reflected method
 * calls on the components of the same object. Begin makes the clone if needed, picks a control
 * scheme, subscribes to device use and enables one map; End undoes the subscriptions but keeps the
 * clone, map and scheme for the next enable. Listeners and the current map point into the clone,
 * so they must be released before it is replaced. Device use can change the scheme, which changes
 * the binding mask but not the map.
 */
#include "input/PlayerInput.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/GuardedCall.h"
#include "input/InputActionAsset.h"
#include "input/InputDevice.h"
#include "input/InputSystem.h"

#include <fmt/format.h>

#include <set>

namespace Engine {

namespace {

// Message methods are bound without a data file; nothing they bind refers to one.
class NoFileContext final : public LoadContext {
public:
    Object* ResolveObject(const DataValue&, const std::type_info&, TypeTest) override { return nullptr; }
    Object* ResolveAsset(const DataValue&, const std::type_info&, TypeTest) override { return nullptr; }
    void Error(const DataValue&, const std::string&) override {}
    bool HasErrors() const override { return false; }
    int ErrorCount() const override { return 0; }
};

void WarnWrongParameterOnce(const std::string& typeName, const std::string& method) {
    // Process-wide, like the log it keeps from repeating itself: a type's methods are the same in every world.
    static std::set<std::string> warned;
    // The insert succeeds only the first time a type and method pair is seen, which limits the
    // warning to one.
    if (warned.insert(typeName + "." + method).second)
        Debug::LogWarning(
            fmt::format("{}.{} takes an argument other than InputValue; input messages skip it", typeName, method));
}

} // namespace

void PlayerInput::SetActions(InputActionAsset* asset) {
    // The old clone must still exist while End disables its map and removes its listeners. A
    // component that is not live gets its new clone at the next Begin.
    const bool live = _begun;
    if (live)
        End();
    _actions = asset;
    _instance.reset();
    _currentMap = nullptr;
    // Forgetting the scheme makes the new asset start from the default one.
    _currentControlScheme.clear();
    if (live)
        Begin();
}

void PlayerInput::OnEnable() {
    Begin();
}

void PlayerInput::Start() {
    if (!_actions)
        Debug::LogWarning(fmt::format("PlayerInput on '{}' has no actions asset; it sends no input messages", Path()));
}

void PlayerInput::OnDisable() {
    End();
}

void PlayerInput::Begin() {
    // Set before the early returns, so that giving an asset to an enabled component later still
    // starts it through SetActions.
    _begun = true;
    if (!_actions)
        return;
    _input = InputSystem::Current();
    if (!_input) {
        Debug::LogError(fmt::format("PlayerInput on '{}' sends no input messages: the world has no input module "
                                    "(install an InputSystem)",
                                    Path()));
        return;
    }
    // A clone kept from an earlier enable is reused, which keeps the current map pointer valid.
    if (!_instance)
        _instance = _actions->Clone();
    // The binding mask goes on before a map is enabled, so the map does not start with other
    // schemes' bindings active.
    ChooseInitialScheme();
    _deviceUsedToken = _input->deviceUsed.Add([this](InputDevice& device) { OnDeviceUsed(device); });
    // On a later enable the map that was current resumes, not the default one.
    if (_currentMap) {
        ListenTo(*_currentMap);
        _currentMap->Enable();
        return;
    }
    if (!_defaultActionMap.empty()) {
        SwitchCurrentActionMap(_defaultActionMap);
    } else if (!_instance->actionMaps().empty()) {
        SwitchCurrentActionMap(_instance->actionMaps().front()->name());
    }
}

void PlayerInput::End() {
    _begun = false;
    // Actions in progress are canceled while the messages still go out, so receivers do not keep a held value.
    if (_currentMap)
        _currentMap->Disable();
    StopListening();
    if (_deviceUsedToken && _input)
        _input->deviceUsed.Remove(_deviceUsedToken);
    // Zero stands for no subscription, so a second End removes nothing.
    _deviceUsedToken = 0;
    _input = nullptr;
}

bool PlayerInput::SwitchCurrentActionMap(std::string_view mapName) {
    InputActionMap* map = _instance ? _instance->FindActionMap(mapName) : nullptr;
    if (!map) {
        Debug::LogError(fmt::format("PlayerInput on '{}' has no action map '{}'{}", Path(), mapName,
                                    _instance ? "" : " (no actions asset is set)"));
        return false;
    }
    // Disabling comes before the listeners go, so cancel messages for the old map's held actions
    // still reach the receivers.
    if (_currentMap)
        _currentMap->Disable();
    StopListening();
    _currentMap = map;
    ListenTo(*map);
    if (_begun)
        map->Enable();
    return true;
}

void PlayerInput::ActivateInput() {
    // The request is dropped while the component is not live; Begin enables the map itself.
    if (_currentMap && _begun)
        _currentMap->Enable();
}

void PlayerInput::DeactivateInput() {
    // The request is not remembered: a disable and enable of the component turns the map on again.
    if (_currentMap)
        _currentMap->Disable();
}

bool PlayerInput::inputIsActive() const {
    return _currentMap && _currentMap->enabled();
}

// --- control schemes ------------------------------------------------------------------------------------------

void PlayerInput::ChooseInitialScheme() {
    // A scheme found by name, whether the remembered one or the default, is taken without checking
    // its devices. Only when that finds nothing does the loop below pick the first scheme whose
    // devices are present.
    int index = _instance->FindControlSchemeIndex(_currentControlScheme.empty() ? _defaultControlScheme
                                                                                : _currentControlScheme);
    // A missing scheme is reported only when the default was the name looked up.
    if (index < 0 && !_defaultControlScheme.empty() && _currentControlScheme.empty())
        Debug::LogError(
            fmt::format("PlayerInput on '{}': the actions have no control scheme '{}'", Path(), _defaultControlScheme));
    const auto& schemes = _instance->controlSchemes();
    for (std::size_t i = 0; index < 0 && i < schemes.size(); ++i)
        if (schemes[i].IsSatisfiedBy(_input->devices()))
            index = static_cast<int>(i);
    if (index >= 0)
        ApplyScheme(index);
}

bool PlayerInput::SwitchCurrentControlScheme(std::string_view scheme) {
    const int index = _instance ? _instance->FindControlSchemeIndex(scheme) : -1;
    if (index < 0) {
        Debug::LogError(fmt::format("PlayerInput on '{}' has no control scheme '{}'", Path(), scheme));
        return false;
    }
    ApplyScheme(index);
    return true;
}

void PlayerInput::ApplyScheme(int index) {
    const InputControlScheme& scheme = _instance->controlSchemes()[static_cast<std::size_t>(index)];
    _instance->SetBindingMask(InputBinding::MaskByGroup(scheme.bindingGroup()));
    // The mask is applied in any case, but the event is raised only for a new name, so resuming
    // the same scheme after an enable stays quiet.
    if (scheme.name() == _currentControlScheme)
        return;
    // Stored before the event so that its listeners already read the new name.
    _currentControlScheme = scheme.name();
    controlsChanged.Invoke(*this);
}

void PlayerInput::OnDeviceUsed(InputDevice& device) {
    // While the map is disabled, device use does not change the scheme.
    if (_neverAutoSwitchControlSchemes || !_instance || !inputIsActive())
        return;
    const auto& schemes = _instance->controlSchemes();
    const int current = _instance->FindControlSchemeIndex(_currentControlScheme);
    // Staying put when the current scheme covers the device avoids needless switching: with a
    // scheme naming both keyboard and mouse, moving between the two changes nothing.
    if (current >= 0 && schemes[static_cast<std::size_t>(current)].SupportsDevice(device))
        return;
    // Naming the device is not enough. If a scheme requires keyboard and mouse, mouse input
    // selects it only when a keyboard is present too.
    for (std::size_t i = 0; i < schemes.size(); ++i)
        if (schemes[i].SupportsDevice(device) && schemes[i].IsSatisfiedBy(_input->devices())) {
            ApplyScheme(static_cast<int>(i));
            return;
        }
}

// --- messages -------------------------------------------------------------------------------------------------

void PlayerInput::ListenTo(InputActionMap& map) {
    // Each action gets the same handler for performed and canceled, and both tokens are kept
    // because StopListening needs them. The stored action pointers are not owning, so the clone
    // must outlive these entries.
    for (const auto& action : map.actions()) {
        auto send = [this](const InputAction::CallbackContext& context) { SendActionMessage(context); };
        _listening.push_back({action.get(), action->performed.Add(send), action->canceled.Add(send)});
    }
}

void PlayerInput::StopListening() {
    for (const Listening& entry : _listening) {
        entry.action->performed.Remove(entry.performed);
        entry.action->canceled.Remove(entry.canceled);
    }
    _listening.clear();
}

// Builds the method name from the action, so "Move" looks for "OnMove", and calls it on each
// component whose type has it. Components without that method are skipped silently.
void PlayerInput::SendActionMessage(const InputAction::CallbackContext& context) {
    const std::string method = "On" + context.action->name();
    const InputValue value = context.value;
    // The receivers are gathered first because a called method may add or remove components, which
    // would disturb a loop over the live list. Each reference is tested again just before use.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : gameObject().components())
        receivers.emplace_back(component.get());
    NoFileContext noFile;
    for (const Ref<Component>& receiver : receivers) {
        const TypeInfo* type = receiver ? TypeRegistry::Instance().Of(*receiver) : nullptr;
        const MethodInfo* found = type ? type->FindMethod(method) : nullptr;
        if (!found)
            continue;
        // Methods without a parameter pass this test and are called with a null argument below.
        if (found->parameter && *found->parameter != typeid(InputValue)) {
            WarnWrongParameterOnce(type->name, method);
            continue;
        }
        const std::function<void(const void*)> call = found->bind(*receiver, nullptr, noFile);
        if (!call)
            continue;
        GuardedCall(*receiver, method, [&] { call(found->parameter ? &value : nullptr); });
    }
}

// The current map and scheme are not registered, being runtime state that Begin works out from the
// registered defaults.
void PlayerInput::Describe(TypeBuilder<PlayerInput>& type) {
    type.Field("actions", &PlayerInput::_actions)
        .Field("defaultActionMap", &PlayerInput::_defaultActionMap)
        .Field("defaultControlScheme", &PlayerInput::_defaultControlScheme)
        .Field("neverAutoSwitchControlSchemes", &PlayerInput::_neverAutoSwitchControlSchemes)
        .Method("ActivateInput", &PlayerInput::ActivateInput)
        .Method("DeactivateInput", &PlayerInput::DeactivateInput);
}

} // namespace Engine
