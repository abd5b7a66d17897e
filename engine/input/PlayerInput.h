#pragma once

#include "core/Behaviour.h"
#include "core/Event.h"
#include "data/TypeRegistry.h"
#include "input/InputAction.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputActionAsset;
class InputActionMap;
class InputDevice;
class InputSystem;

/// One player's input. Plays its own copy of the action asset set in `actions` (so two players never share
/// state), with the default action map enabled, and sends a message for each action of that map to the
/// components of its own object: "On" + the action's name, a method registered through reflection that takes an
/// InputValue (or nothing), e.g. `OnMove(InputValue)`. A message goes out when the action is performed (a press,
/// a value that changes, a pass-through change) and when it is canceled (a release, a value back at rest, whose
/// InputValue then reads as zero).
///
/// Control scheme: the default scheme, else the first one whose required devices are there. Its binding group
/// masks the bindings of the copy. When input arrives from a device the current scheme does not name, the
/// component switches to the first scheme that names the device (and whose required devices are there), unless
/// `neverAutoSwitchControlSchemes` is set.
class PlayerInput final : public Behaviour {
public:
    /// The copy being played; null when no asset is set.
    InputActionAsset* actions() const { return _instance.get(); }
    /// The asset the copy is made from (as set in data); replaces the copy when the component is live.
    InputActionAsset* actionsAsset() const { return _actions; }
    void SetActions(InputActionAsset* asset);

    const std::string& defaultActionMap() const { return _defaultActionMap; }
    void SetDefaultActionMap(std::string mapName) { _defaultActionMap = std::move(mapName); }
    /// The enabled map, or null.
    InputActionMap* currentActionMap() const { return _currentMap; }
    /// Enables that map instead of the current one; false, with an error logged, when the copy has no such map.
    bool SwitchCurrentActionMap(std::string_view mapName);

    const std::string& defaultControlScheme() const { return _defaultControlScheme; }
    void SetDefaultControlScheme(std::string scheme) { _defaultControlScheme = std::move(scheme); }
    /// The name of the current scheme; empty when the asset has none.
    const std::string& currentControlScheme() const { return _currentControlScheme; }
    /// False, with an error logged, when the copy has no scheme of that name.
    bool SwitchCurrentControlScheme(std::string_view scheme);

    bool neverAutoSwitchControlSchemes() const { return _neverAutoSwitchControlSchemes; }
    void SetNeverAutoSwitchControlSchemes(bool never) { _neverAutoSwitchControlSchemes = never; }

    /// Raised when the current scheme changes.
    Event<PlayerInput&> controlsChanged;

    /// Input on and off while the component stays enabled (the current map is enabled or disabled).
    void ActivateInput();
    void DeactivateInput();
    bool inputIsActive() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<PlayerInput>& type);

private:
    struct Listening {
        InputAction* action;
        ListenerToken performed;
        ListenerToken canceled;
    };

    void Begin();
    void End();
    void ListenTo(InputActionMap& map);
    void StopListening();
    void ChooseInitialScheme();
    void ApplyScheme(int index);
    void OnDeviceUsed(InputDevice& device);
    void SendActionMessage(const InputAction::CallbackContext& context);

    InputActionAsset* _actions = nullptr;
    std::string _defaultActionMap;
    std::string _defaultControlScheme;
    bool _neverAutoSwitchControlSchemes = false;

    std::unique_ptr<InputActionAsset> _instance;
    InputActionMap* _currentMap = nullptr;
    std::string _currentControlScheme;
    std::vector<Listening> _listening;
    /// The world's input module while the component is live (components go before the modules).
    InputSystem* _input = nullptr;
    ListenerToken _deviceUsedToken = 0;
    bool _begun = false;
};

} // namespace Engine
