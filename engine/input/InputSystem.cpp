#include "input/InputSystem.h"

#include "core/Debug.h"
#include "core/Time.h"
#include "core/World.h"
#include "input/Gamepad.h"
#include "input/InputAction.h"
#include "input/InputControlPath.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "input/Pen.h"
#include "input/Touchscreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Engine {

namespace {

// A stick or trigger moved less than this is resting noise, not a player picking the device up.
constexpr float USE_THRESHOLD = 0.125f;

struct QueuedEvent {
    enum class Kind { Write, Accumulate, Touch };
    Kind kind = Kind::Write;
    InputDevice* device = nullptr;
    std::string control;
    InputValue value;
    int touchId = 0;
    TouchPhase phase = TouchPhase::None;
    glm::vec2 position{0.0f};
};

struct RegisteredAction {
    InputAction* action;
    std::uint64_t registration;
};

struct State {
    Keyboard keyboard;
    Mouse mouse;
    Pen pen;
    Touchscreen touchscreen;
    Gamepad gamepad;
    std::vector<InputDevice*> devices{&keyboard, &mouse, &pen, &touchscreen, &gamepad};

    std::vector<QueuedEvent> queue;
    std::vector<RegisteredAction> actions;
    std::uint64_t lastRegistration = 0;
    std::uint64_t updates = 0;
    std::optional<std::uint64_t> updatedInFrame;
    InputDevice* lastUsed = nullptr;
    Event<InputDevice&> deviceUsed;

    World* world = nullptr;
    // Expires with the world's stage hook, which tells that the world is gone.
    std::weak_ptr<int> attachment;
    ListenerToken hook = 0;
};

// Never destroyed: actions held by objects that outlive main's end still unregister safely.
State& TheState() {
    static State* state = new State();
    return *state;
}

void Queue(QueuedEvent event) {
    TheState().queue.push_back(std::move(event));
}

void QueueWrite(InputDevice& device, std::string control, const InputValue& value) {
    QueuedEvent event;
    event.device = &device;
    event.control = std::move(control);
    event.value = value;
    Queue(std::move(event));
}

void QueueAccumulate(InputDevice& device, std::string control, glm::vec2 amount) {
    QueuedEvent event;
    event.kind = QueuedEvent::Kind::Accumulate;
    event.device = &device;
    event.control = std::move(control);
    event.value = InputValue::FromVector2(amount);
    Queue(std::move(event));
}

void StartAfresh(State& state) {
    for (InputDevice* device : state.devices)
        device->Reset();
    state.queue.clear();
    state.updatedInFrame.reset();
    state.lastUsed = nullptr;
}

template <typename Item> bool Contains(const std::vector<Item>& items, const Item& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

/// Applies the queued events in order. A button or finger changes between up and down at most once an update:
/// a later change (and what follows for that button or finger) waits for the next update, so every press and
/// every release is seen by the actions. Returns the device used last, or null.
class QueueApplier {
public:
    explicit QueueApplier(State& state) : _state(state) {}

    InputDevice* Apply() {
        std::vector<QueuedEvent> events;
        events.swap(_state.queue);
        for (QueuedEvent& event : events) {
            const bool applied = event.kind == QueuedEvent::Kind::Touch ? ApplyTouch(event) : ApplyControl(event);
            if (!applied)
                _state.queue.push_back(std::move(event));
        }
        return _used;
    }

private:
    using Control = std::pair<InputDevice*, std::string>;

    bool ApplyTouch(const QueuedEvent& event) {
        const bool lifting = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled;
        const bool toggles = lifting || event.phase == TouchPhase::Began;
        if (Contains(_heldTouches, event.touchId) || (toggles && Contains(_toggledTouches, event.touchId))) {
            _heldTouches.push_back(event.touchId);
            return false;
        }
        if (_state.touchscreen.ApplyTouch(event.touchId, event.phase, event.position)) {
            if (toggles)
                _toggledTouches.push_back(event.touchId);
            if (!lifting)
                _used = &_state.touchscreen;
        }
        return true;
    }

    bool ApplyControl(const QueuedEvent& event) {
        if (event.kind == QueuedEvent::Kind::Accumulate) {
            event.device->Accumulate(event.control, event.value.raw());
            if (event.value.raw() != glm::vec2(0.0f))
                _used = event.device;
            return true;
        }
        Control control{event.device, event.control};
        InputValue before;
        event.device->Read(event.control, before);
        const bool toggles =
            before.kind() != InputValue::Kind::Vector2 && event.value.isPressed() != before.isPressed();
        if (Contains(_held, control) || (toggles && Contains(_toggled, control))) {
            _held.push_back(std::move(control));
            return false;
        }
        event.device->Write(event.control, event.value);
        if (toggles)
            _toggled.push_back(std::move(control));
        const bool used =
            event.control == "position" ? event.value.raw() != before.raw() : event.value.magnitude() > USE_THRESHOLD;
        if (used)
            _used = event.device;
        return true;
    }

    State& _state;
    InputDevice* _used = nullptr;
    std::vector<Control> _toggled;
    std::vector<Control> _held;
    std::vector<int> _toggledTouches;
    std::vector<int> _heldTouches;
};

bool IsRegistered(const State& state, const InputAction* action, std::uint64_t registration) {
    for (const RegisteredAction& entry : state.actions)
        if (entry.action == action)
            return entry.registration == registration;
    return false;
}

std::string StickControl(std::string_view stick) {
    if (stick == "left")
        return "leftStick";
    if (stick == "right")
        return "rightStick";
    return std::string(stick);
}

std::string MouseButtonControl(std::string_view button) {
    if (button == "left")
        return "leftButton";
    if (button == "right")
        return "rightButton";
    if (button == "middle")
        return "middleButton";
    return std::string(button);
}

} // namespace

// --- queueing -------------------------------------------------------------------------------------------------

void InputSystem::QueueKey(std::string_view keyName, bool down) {
    EnsureAttached();
    const std::string control = Keyboard::KeyControlName(keyName);
    if (control.empty()) {
        Debug::LogWarning(fmt::format("Unknown key '{}' ignored; keys are named like \"W\", \"Space\", \"Left Shift\", "
                                      "\"Up\" or by their control names (\"upArrow\")",
                                      keyName));
        return;
    }
    QueueWrite(keyboard(), control, InputValue::FromButton(down));
}

void InputSystem::QueuePointerMove(glm::vec2 position) {
    EnsureAttached();
    QueueWrite(mouse(), "position", InputValue::FromVector2(position));
}

void InputSystem::QueuePointerDelta(glm::vec2 delta) {
    EnsureAttached();
    QueueAccumulate(mouse(), "delta", delta);
}

void InputSystem::QueuePointerButton(std::string_view button, bool down) {
    EnsureAttached();
    const std::string control = MouseButtonControl(button);
    if (control == "position" || !mouse().IsWritable(control)) {
        Debug::LogWarning(fmt::format("Unknown mouse button '{}' ignored (left, right, middle)", button));
        return;
    }
    QueueWrite(mouse(), control, InputValue::FromButton(down));
}

void InputSystem::QueueScroll(glm::vec2 steps) {
    EnsureAttached();
    QueueAccumulate(mouse(), "scroll", steps);
}

void InputSystem::QueueGamepadStick(std::string_view stick, glm::vec2 value) {
    EnsureAttached();
    const std::string control = StickControl(stick);
    if (control != "leftStick" && control != "rightStick") {
        Debug::LogWarning(fmt::format("Unknown gamepad stick '{}' ignored (left, right)", stick));
        return;
    }
    QueueWrite(gamepad(), control, InputValue::FromVector2(value));
}

void InputSystem::QueueGamepadButton(std::string_view button, bool down) {
    EnsureAttached();
    if (!Gamepad::IsButtonName(button)) {
        Debug::LogWarning(fmt::format("Unknown gamepad button '{}' ignored (buttonSouth, buttonNorth, start, "
                                      "dpad/up, leftTrigger, …)",
                                      button));
        return;
    }
    QueueWrite(gamepad(), std::string(button), InputValue::FromButton(down));
}

void InputSystem::QueueGamepadTrigger(std::string_view trigger, float value) {
    EnsureAttached();
    if (trigger != "leftTrigger" && trigger != "rightTrigger") {
        Debug::LogWarning(fmt::format("Unknown gamepad trigger '{}' ignored (leftTrigger, rightTrigger)", trigger));
        return;
    }
    QueueWrite(gamepad(), std::string(trigger), InputValue::FromAxis(value));
}

void InputSystem::QueueTouch(int touchId, TouchPhase phase, glm::vec2 position) {
    EnsureAttached();
    QueuedEvent event;
    event.kind = QueuedEvent::Kind::Touch;
    event.device = &touchscreen();
    event.touchId = touchId;
    event.phase = phase;
    event.position = position;
    Queue(std::move(event));
}

void InputSystem::QueuePen(glm::vec2 position, bool tipDown) {
    EnsureAttached();
    QueueWrite(pen(), "position", InputValue::FromVector2(position));
    QueueWrite(pen(), "tip", InputValue::FromButton(tipDown));
}

bool InputSystem::QueueControlValue(std::string_view controlPath, const InputValue& value) {
    EnsureAttached();
    std::string layout, error;
    std::vector<std::string> controls;
    if (!InputControlPath::Resolve(controlPath, layout, controls, error) || controls.size() != 1)
        return false;
    for (InputDevice* device : devices())
        if (device->IsA(layout) && device->IsWritable(controls.front())) {
            QueueWrite(*device, controls.front(), value);
            return true;
        }
    return false;
}

// --- the frame's update ---------------------------------------------------------------------------------------

void InputSystem::Attach(World& world) {
    State& state = TheState();
    const bool attached = state.world && !state.attachment.expired();
    if (attached)
        state.world->RemoveStageHook(FrameStage::Input, state.hook);
    if (state.world && (!attached || state.world != &world))
        StartAfresh(state);
    auto attachment = std::make_shared<int>(0);
    state.hook = world.AddStageHook(FrameStage::Input, [attachment] { InputSystem::Update(); });
    state.attachment = attachment;
    state.world = &world;
}

void InputSystem::EnsureAttached() {
    if (!World::HasCurrent())
        return;
    const State& state = TheState();
    if (state.world != &World::Current() || state.attachment.expired())
        Attach(World::Current());
}

void InputSystem::Update() {
    State& state = TheState();
    if (state.updatedInFrame == Time::frameCount())
        return;
    state.updatedInFrame = Time::frameCount();
    ++state.updates;

    for (InputDevice* device : state.devices)
        device->BeginFrame();
    if (InputDevice* used = QueueApplier(state).Apply()) {
        state.lastUsed = used;
        try {
            state.deviceUsed.Invoke(*used);
        } catch (const std::exception& error) {
            Debug::LogError(fmt::format("A listener of input device use failed: {}", error.what()));
        }
    }

    std::vector<std::pair<std::uint64_t, InputAction::CallbackContext>> notifications;
    std::vector<InputAction::CallbackContext> caused;
    for (const RegisteredAction entry : std::vector<RegisteredAction>(state.actions)) {
        if (!IsRegistered(state, entry.action, entry.registration))
            continue;
        caused.clear();
        entry.action->Evaluate(state.updates, caused);
        for (const InputAction::CallbackContext& context : caused)
            notifications.emplace_back(entry.registration, context);
    }
    // A listener may disable or destroy actions; what it took away hears nothing more.
    for (const auto& [registration, context] : notifications)
        if (IsRegistered(state, context.action, registration))
            context.action->Notify(context);
}

std::uint64_t InputSystem::updateCount() {
    return TheState().updates;
}

// --- devices and actions --------------------------------------------------------------------------------------

Keyboard& InputSystem::keyboard() {
    return TheState().keyboard;
}
Mouse& InputSystem::mouse() {
    return TheState().mouse;
}
Pen& InputSystem::pen() {
    return TheState().pen;
}
Touchscreen& InputSystem::touchscreen() {
    return TheState().touchscreen;
}
Gamepad& InputSystem::gamepad() {
    return TheState().gamepad;
}
const std::vector<InputDevice*>& InputSystem::devices() {
    return TheState().devices;
}
InputDevice* InputSystem::lastUsedDevice() {
    return TheState().lastUsed;
}
Event<InputDevice&>& InputSystem::deviceUsed() {
    return TheState().deviceUsed;
}

void InputSystem::RegisterAction(InputAction& action) {
    EnsureAttached();
    State& state = TheState();
    UnregisterAction(action);
    state.actions.push_back({&action, ++state.lastRegistration});
}

void InputSystem::UnregisterAction(InputAction& action) {
    std::erase_if(TheState().actions, [&action](const RegisteredAction& entry) { return entry.action == &action; });
}

} // namespace Engine
