#pragma once

#include "core/Event.h"
#include "input/InputActionPhase.h"
#include "input/InputActionType.h"
#include "input/InputProcessor.h"
#include "input/InputValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputActionMap;
class InputSystem;
struct InputBinding;

/// One thing the player can do ("Move", "Jump"), driven by the bindings of its map. While enabled, the current
/// world's input module evaluates it at the start of every frame: the value comes from the most actuated of its active
/// bindings (bindings outside the asset's binding mask or device list are ignored), goes through the action's
/// processors, and changes of phase are announced through `started`, `performed` and `canceled` after every action of
/// the frame has been evaluated.
///
/// Owned by its map; invalid once the asset that holds the map is destroyed.
class InputAction {
public:
    /// What a notification tells: which action, in which phase, with which value.
    struct CallbackContext {
        InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        InputValue value;

        template <typename T> T ReadValue() const { return value.Get<T>(); }
        bool ReadValueAsButton() const { return value.isPressed(); }
        bool started() const { return phase == InputActionPhase::Started; }
        bool performed() const { return phase == InputActionPhase::Performed; }
        bool canceled() const { return phase == InputActionPhase::Canceled; }
    };

    /// Below this a pressed control counts as released again, so that a trigger held near the press point
    /// does not flicker.
    static constexpr float RELEASE_POINT = InputValue::PRESS_POINT * 0.75f;

    /// `expectedControlType` ("Vector2", "Button", "Axis", or empty) decides how the value reads.
    InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                std::string expectedControlType, std::vector<InputProcessor> processors = {});
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    /// "Player/Move"
    std::string FullName() const;
    InputActionType type() const { return _type; }
    const std::string& expectedControlType() const { return _expectedControlType; }
    InputActionMap& actionMap() const { return _map; }
    InputActionPhase phase() const { return _phase; }

    /// The map's bindings that drive this action (composites with their parts following them in the map).
    std::vector<const InputBinding*> bindings() const;

    void Enable();
    /// Cancels a press or value in progress (notifying `canceled`) and stops evaluating.
    void Disable();
    bool enabled() const { return _phase != InputActionPhase::Disabled; }

    /// The value of this frame (zero while disabled).
    template <typename T> T ReadValue() const { return _value.Get<T>(); }
    const InputValue& value() const { return _value; }
    bool IsPressed() const { return _pressed; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;
    /// Performed this frame.
    bool triggered() const { return WasPerformedThisFrame(); }

    Event<const CallbackContext&> started;
    Event<const CallbackContext&> performed;
    Event<const CallbackContext&> canceled;

    // The side of the map and the input system.
    void AddBinding(std::size_t mapIndex) { _bindingIndices.push_back(mapIndex); }
    /// Works out this frame's value and appends the notifications it causes, in order.
    void Evaluate(std::uint64_t update, std::vector<CallbackContext>& notifications);
    /// Raises the event of the context's phase; a listener that throws is logged, and ends only this notification.
    void Notify(const CallbackContext& context);
    /// The input module this action registered with is going away.
    void ForgetInputSystem() { _system = nullptr; }

private:
    InputValue ComputeValue() const;
    bool ReadBinding(std::size_t mapIndex, InputValue& out) const;
    bool ReadComposite(std::size_t compositeIndex, InputValue& out) const;
    bool ReadControls(const InputBinding& binding, InputValue& out) const;
    void UpdatePhase(const InputValue& previous, std::uint64_t update, std::vector<CallbackContext>& notifications);
    void Announce(InputActionPhase phase, std::vector<CallbackContext>& notifications);
    bool InThisFrame(std::uint64_t update) const;

    InputActionMap& _map;
    std::string _name;
    std::string _id;
    InputActionType _type;
    std::string _expectedControlType;
    // Unset when the expected control type does not fix it: the value then reads as its control does.
    bool _fixedKind;
    InputValue::Kind _kind;
    std::vector<InputProcessor> _processors;
    std::vector<std::size_t> _bindingIndices;

    /// The module evaluating this action while it is enabled (the current world's when it was enabled), or null.
    InputSystem* _system = nullptr;
    InputActionPhase _phase = InputActionPhase::Disabled;
    InputValue _value;
    bool _pressed = false;
    // Input updates in which the press, release and perform last happened (0: never).
    std::uint64_t _pressedIn = 0;
    std::uint64_t _releasedIn = 0;
    std::uint64_t _performedIn = 0;
};

} // namespace Engine
