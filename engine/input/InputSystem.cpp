/*
 * Collects input in a queue and, once a frame, applies it to the devices, evaluates the registered
 * actions and passes the raw events on to the interface. Push turns an event into device changes,
 * while QueueWrite queues a change directly; device state does not move until Step. QueueApplier
 * then decides which entries go in now and which wait, and reports the device used last. Actions
 * take part from RegisterAction to UnregisterAction, and a registration number tells their present
 * registration from an earlier one.
 */
#include "input/InputSystem.h"

#include "core/Debug.h"
#include "core/World.h"
#include "input/InputAction.h"
#include "input/InputControlPath.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace Engine {

namespace {

// A stick or trigger moved less than this is resting noise, not a player picking the device up.
constexpr float USE_THRESHOLD = 0.125f;

template <typename Item> bool Contains(const std::vector<Item>& items, const Item& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

std::string MouseButtonControl(MouseButton button) {
    return std::string(MouseButtonNames().NameOf(button)) + "Button";
}

std::string StickControl(GamepadStick stick) {
    return std::string(GamepadStickNames().NameOf(stick)) + "Stick";
}

} // namespace

/// Applies the queued events in order. A button or finger changes between up and down at most once a step: an
/// event that would change one a second time (and every later event touching that button or finger) waits for the
/// next step, so every press and every release is seen by the actions. An event is applied whole or not at all.
class InputSystem::QueueApplier {
public:
    explicit QueueApplier(InputSystem& system) : _system(system) {}

    /// Returns the device used last, or null.
    InputDevice* Apply() {
        std::vector<Queued> entries;
        // Emptying the queue first lets waiting entries be put back during the loop; they keep
        // their order and stand ahead of input queued later.
        entries.swap(_system._queue);
        for (Queued& entry : entries) {
            // Asked before the entry's first change is applied, which is what keeps an entry
            // whole.
            if (MustWait(entry)) {
                Hold(entry);
                _system._queue.push_back(std::move(entry));
                continue;
            }
            for (const Change& change : entry.changes)
                ApplyChange(change);
            // Recorded only once applied, so the interface sees a delayed event in the same step
            // as the devices do.
            if (entry.outside)
                _system._frameEvents.push_back(entry.event);
        }
        return _used;
    }

private:
    using Control = std::pair<InputDevice*, std::string>;

    static bool Lifts(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
    static bool TogglesTouch(TouchPhase phase) { return Lifts(phase) || phase == TouchPhase::Began; }

    // Compares with the device's present state, so it has to be asked before the change is
    // written. A repeated key down is no toggle, and neither is a change to a vector such as a
    // stick.
    bool Toggles(const Change& change) const {
        if (change.kind == Change::Kind::Touch)
            return TogglesTouch(change.phase);
        if (change.kind == Change::Kind::Accumulate)
            return false;
        InputValue before;
        change.device->Read(change.control, before);
        return before.kind() != InputValue::Kind::Vector2 && change.value.isPressed() != before.isPressed();
    }

    bool MustWait(const Queued& entry) const {
        for (const Change& change : entry.changes) {
            if (change.kind == Change::Kind::Touch) {
                // A finger with a waiting event makes its later events wait too, even a mere move,
                // which keeps them in order.
                if (Contains(_heldTouches, change.touchId) ||
                    (Toggles(change) && Contains(_toggledTouches, change.touchId)))
                    return true;
                continue;
            }
            const Control control{change.device, change.control};
            // Take down, up, down for one key in a single step. The first is applied and noted as
            // toggled; the up would toggle it again and waits; the second down changes nothing at
            // that moment, but waits because the key is now held.
            if (Contains(_held, control) || (Toggles(change) && Contains(_toggled, control)))
                return true;
        }
        return false;
    }

    // Notes every written control of the entry, not just the one that caused the wait. A delayed
    // mouse release thus also holds "position", and later pointer moves wait behind it. Summed
    // movement is not noted, so it holds nothing up.
    void Hold(const Queued& entry) {
        for (const Change& change : entry.changes) {
            if (change.kind == Change::Kind::Touch)
                _heldTouches.push_back(change.touchId);
            else if (change.kind == Change::Kind::Write)
                _held.emplace_back(change.device, change.control);
        }
    }

    void ApplyChange(const Change& change) {
        if (change.kind == Change::Kind::Touch)
            ApplyTouch(change);
        else if (change.kind == Change::Kind::Accumulate)
            ApplyAccumulate(change);
        else
            ApplyWrite(change);
    }

    void ApplyTouch(const Change& change) {
        // When the touchscreen returns false, the event counts neither as a toggle nor as use.
        if (!_system._touchscreen.ApplyTouch(change.touchId, change.phase, change.position))
            return;
        if (TogglesTouch(change.phase))
            _toggledTouches.push_back(change.touchId);
        // Lifting a finger does not make the touchscreen the device used last.
        if (!Lifts(change.phase))
            _used = &_system._touchscreen;
    }

    void ApplyAccumulate(const Change& change) {
        change.device->Accumulate(change.control, change.value.raw());
        if (change.value.raw() != glm::vec2(0.0f))
            _used = change.device;
    }

    void ApplyWrite(const Change& change) {
        InputValue before;
        change.device->Read(change.control, before);
        // Worked out before Write, after which old and new state could no longer be told apart.
        const bool toggles = Toggles(change);
        change.device->Write(change.control, change.value);
        if (toggles)
            _toggled.emplace_back(change.device, change.control);
        // A position counts as use when it changes, because its magnitude merely says where the
        // pointer is. Other controls count above the threshold: a press does, while a release or a
        // stick at 0.1 does not.
        const bool used = change.control == "position" ? change.value.raw() != before.raw()
                                                       : change.value.magnitude() > USE_THRESHOLD;
        if (used)
            _used = change.device;
    }

    InputSystem& _system;
    InputDevice* _used = nullptr;
    std::vector<Control> _toggled;
    std::vector<Control> _held;
    std::vector<int> _toggledTouches;
    std::vector<int> _heldTouches;
};

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
    // Actions that outlive the module (an asset kept past its world) must not reach back into it.
    for (const RegisteredAction& entry : _actions)
        entry.action->ForgetInputSystem();
}

InputSystem* InputSystem::Current() {
    return World::HasCurrent() ? World::Current().Find<InputSystem>() : nullptr;
}

// --- the queue ------------------------------------------------------------------------------------------------

void InputSystem::Push(const InputEvent& event) {
    // While a panel frees the pointer to be clicked, moving it to a button must not turn the view.
    if (event.Type == InputEventType::PointerDelta && _cursor.releases() > 0)
        return;
    Queued entry;
    // The list may be empty, as for a key without a name; such an entry never waits and its event
    // still reaches the interface.
    entry.changes = ChangesOf(event);
    entry.outside = true;
    entry.event = event;
    _queue.push_back(std::move(entry));
}

// Translates an event into the device changes that must happen together. The list becomes one
// queue entry, so its members are applied in the same step or wait together.
std::vector<InputSystem::Change> InputSystem::ChangesOf(const InputEvent& event) {
    auto write = [](InputDevice& device, std::string control, const InputValue& value) {
        Change change;
        change.device = &device;
        change.control = std::move(control);
        change.value = value;
        return change;
    };
    auto accumulate = [&](InputDevice& device, std::string control, glm::vec2 amount) {
        // Reuses write for the common fields, then marks the value as an amount to add.
        Change change = write(device, std::move(control), InputValue::FromVector2(amount));
        change.kind = Change::Kind::Accumulate;
        return change;
    };
    auto touch = [&](TouchPhase phase) {
        Change change;
        change.kind = Change::Kind::Touch;
        change.device = &_touchscreen;
        change.touchId = event.TouchId;
        change.phase = phase;
        change.position = event.Position;
        return change;
    };
    const InputValue pointerAt = InputValue::FromVector2(event.Position);
    switch (event.Type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
        if (!KeyNames().Contains(event.Key))
            return {};
        return {write(_keyboard, std::string(KeyNames().NameOf(event.Key)),
                      InputValue::FromButton(event.Type == InputEventType::KeyDown))};
    case InputEventType::PointerMove:
        return {write(_mouse, "position", pointerAt)};
    case InputEventType::PointerDelta:
        return {accumulate(_mouse, "delta", event.Delta)};
    case InputEventType::Scroll:
        return {accumulate(_mouse, "scroll", event.Delta)};
    case InputEventType::PointerDown:
    case InputEventType::PointerUp:
        // The position goes first and in the same entry, so a click is seen at the place where it
        // happened.
        return {write(_mouse, "position", pointerAt),
                write(_mouse, MouseButtonControl(event.MouseButton),
                      InputValue::FromButton(event.Type == InputEventType::PointerDown))};
    case InputEventType::GamepadStick:
        return {write(_gamepad, StickControl(event.Stick), InputValue::FromVector2(event.StickValue))};
    case InputEventType::GamepadButton:
        return {write(_gamepad, std::string(GamepadButtonNames().NameOf(event.GamepadButton)),
                      InputValue::FromButton(event.Pressed))};
    case InputEventType::TouchBegan:
        return {touch(TouchPhase::Began)};
    case InputEventType::TouchMoved:
        return {touch(TouchPhase::Moved)};
    case InputEventType::TouchEnded:
        return {touch(TouchPhase::Ended)};
    }
    return {};
}

// Like the other event helpers below, goes through Push, so the interface receives the event as if
// it came from the window.
void InputSystem::QueueKey(Key key, bool down) {
    InputEvent event;
    event.Type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    event.Key = key;
    Push(event);
}

void InputSystem::QueuePointerMove(glm::vec2 position) {
    InputEvent event;
    event.Type = InputEventType::PointerMove;
    event.Position = position;
    Push(event);
}

// Dropped by Push while the cursor has releases outstanding.
void InputSystem::QueuePointerDelta(glm::vec2 delta) {
    InputEvent event;
    event.Type = InputEventType::PointerDelta;
    event.Delta = delta;
    Push(event);
}

void InputSystem::QueueGamepadStick(GamepadStick stick, glm::vec2 value) {
    InputEvent event;
    event.Type = InputEventType::GamepadStick;
    event.Stick = stick;
    event.StickValue = value;
    Push(event);
}

void InputSystem::QueueGamepadButton(GamepadButton button, bool down) {
    InputEvent event;
    event.Type = InputEventType::GamepadButton;
    event.GamepadButton = button;
    event.Pressed = down;
    Push(event);
}

void InputSystem::QueueTouch(int touchId, TouchPhase phase, glm::vec2 position) {
    InputEvent event;
    // Raw events know no cancel: Canceled is queued as TouchEnded, just like Ended.
    event.Type = phase == TouchPhase::Began   ? InputEventType::TouchBegan
                 : phase == TouchPhase::Moved ? InputEventType::TouchMoved
                                              : InputEventType::TouchEnded;
    event.TouchId = touchId;
    event.Position = position;
    Push(event);
}

// Queues a change without a raw event. It skips Push and does not set outside, so the devices and
// actions see it but it is not marked for the interface.
void InputSystem::QueueWrite(InputDevice& device, std::string control, const InputValue& value) {
    Change change;
    change.device = &device;
    change.control = std::move(control);
    change.value = value;
    Queued entry;
    entry.changes.push_back(std::move(change));
    _queue.push_back(std::move(entry));
}

void InputSystem::QueuePen(glm::vec2 position, bool tipDown) {
    // Two entries, unlike a mouse button: the tip can wait for the next step while the position is
    // applied in this one.
    QueueWrite(_pen, "position", InputValue::FromVector2(position));
    QueueWrite(_pen, "tip", InputValue::FromButton(tipDown));
}

// Queues a value for the one control a path names. True means it was queued, not that the device
// has it yet.
bool InputSystem::QueueControlValue(std::string_view controlPath, const InputValue& value) {
    std::string layout, error;
    std::vector<std::string> controls;
    // A wildcard that fits several controls is refused, since the value is meant for one.
    if (!InputControlPath::Resolve(controlPath, layout, controls, error) || controls.size() != 1)
        return false;
    // The first fitting device in list order takes the value, which matters for "<Pointer>", a
    // layout several devices share.
    for (InputDevice* device : _devices)
        if (device->IsA(layout) && device->IsWritable(controls.front())) {
            QueueWrite(*device, controls.front(), value);
            return true;
        }
    return false;
}

// --- the frame's step -----------------------------------------------------------------------------------------

void InputSystem::Step() {
    // The order of the step matters. BeginFrame clears the last frame's movement before the queue
    // adds new movement; after it, the new sums would be lost. Actions are evaluated once the
    // devices have their state for the frame, and the interface gets its events last.
    ++_updates;
    _frameEvents.clear();
    for (InputDevice* device : _devices)
        device->BeginFrame();
    ApplyQueue();
    EvaluateActions();
    // Handlers the interface runs may queue input (on-screen controls): that goes to the queue, for the next frame.
    if (_interface)
        for (const InputEvent& event : _frameEvents)
            _interface->Push(event);
}

void InputSystem::ApplyQueue() {
    if (InputDevice* used = QueueApplier(*this).Apply()) {
        // Set before listeners run, so they find the new device already in place. A step without
        // use keeps the previous device and raises nothing.
        _lastUsed = used;
        RaiseDeviceUsed(*used);
    }
}

void InputSystem::RaiseDeviceUsed(InputDevice& used) {
    // A failing listener is logged and goes no further, so the step still reaches the actions and
    // the interface.
    try {
        deviceUsed.Invoke(used);
    } catch (const std::exception& error) {
        Debug::LogError(fmt::format("A listener of input device use failed: {}", error.what()));
    } catch (...) {
        Debug::LogError("A listener of input device use failed with an unknown exception");
    }
}

// Works in two passes: every action is evaluated against the same device state before the first
// listener is told, so what a listener does cannot alter another action's result in this step.
void InputSystem::EvaluateActions() {
    std::vector<std::pair<std::uint64_t, InputAction::CallbackContext>> notifications;
    std::vector<InputAction::CallbackContext> caused;
    // Loops over a copy, as registering or unregistering during the loop would invalidate
    // iterators into _actions. The copy may name an action that has since gone, hence the test
    // before it is used.
    for (const RegisteredAction entry : std::vector<RegisteredAction>(_actions)) {
        if (!IsRegistered(entry.action, entry.registration))
            continue;
        // The list is shared by all passes; without this, notifications of earlier actions would
        // be repeated under the wrong registration.
        caused.clear();
        entry.action->Evaluate(_updates, caused);
        for (const InputAction::CallbackContext& context : caused)
            notifications.emplace_back(entry.registration, context);
    }
    // A listener may disable or destroy actions; what it took away hears nothing more.
    for (const auto& [registration, context] : notifications)
        if (IsRegistered(context.action, registration))
            context.action->Notify(context);
}

// --- actions --------------------------------------------------------------------------------------------------

bool InputSystem::IsRegistered(const InputAction* action, std::uint64_t registration) const {
    // Compares addresses without following them, so it can be asked about an action that no longer
    // exists. The number catches one that was registered anew, or another created at the same
    // address.
    for (const RegisteredAction& entry : _actions)
        if (entry.action == action)
            return entry.registration == registration;
    return false;
}

void InputSystem::RegisterAction(InputAction& action) {
    // Keeps one entry per action. Registering again moves it to the end with a fresh number: if 5
    // becomes 8 while notifications are sent, those still pending under 5 are dropped.
    UnregisterAction(action);
    _actions.push_back({&action, ++_lastRegistration});
}

void InputSystem::UnregisterAction(InputAction& action) {
    // Does nothing for an action that is not registered. An action must be taken out before it is
    // destroyed, because the stored pointer is used by the next evaluation and by the destructor.
    std::erase_if(_actions, [&action](const RegisteredAction& entry) { return entry.action == &action; });
}

} // namespace Engine
