#pragma once

#include "core/EngineModule.h"
#include "core/Event.h"
#include "input/Cursor.h"
#include "input/Gamepad.h"
#include "input/InputEventSink.h"
#include "input/InputValue.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "input/Pen.h"
#include "input/TouchPhase.h"
#include "input/Touchscreen.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputAction;
class InputDevice;

/// The world's input module: the input devices, the frame's queue of raw input and the evaluation of enabled input
/// actions. Window events, automation events and on-screen controls all enter the one queue (Push and the Queue
/// calls) at any time; Step, the world's Input step at the start of each frame, takes them:
///  1. the devices begin the frame (mouse, pen and touch movements fall back to zero);
///  2. the queued events are applied in order; a button or finger goes down or up at most once a frame (a quick
///     tap within one frame is seen pressed in one frame and released in the next, event and all);
///  3. `deviceUsed` is raised with the device that was used last (player inputs switch schemes here);
///  4. every enabled action is evaluated;
///  5. their started, performed and canceled notifications go out, in the order the actions were enabled
///     (player-input messages among them);
///  6. the outside events applied in step 2 go on, in order, to the interface (SetInterface), which so sees
///     exactly what the devices saw this frame.
/// Main thread only.
class InputSystem final : public EngineModule, public InputEventSink {
public:
    static constexpr ModuleSlot SLOT = ModuleSlot::Input;

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The current world's input module; null when no world runs or it runs without input.
    static InputSystem* Current();

    /// Queues one raw event for the next Step. Pointer movement is dropped while a shown panel frees the pointer
    /// (Cursor::releases), so moving to a button never turns the view, whatever the event's source.
    void Push(const InputEvent& event) override;

    // The same as Push for code-driven input (tests, tools).
    void QueueKey(Key key, bool down);
    /// Mouse position in screen pixels from the lower-left corner; moves no delta.
    void QueuePointerMove(glm::vec2 position);
    /// Mouse movement in pixels, summed over the frame.
    void QueuePointerDelta(glm::vec2 delta);
    /// Each axis -1..1.
    void QueueGamepadStick(GamepadStick stick, glm::vec2 value);
    void QueueGamepadButton(GamepadButton button, bool down);
    /// One finger event; positions in screen pixels.
    void QueueTouch(int touchId, TouchPhase phase, glm::vec2 position);
    /// Pen position (its delta follows from position changes) and tip.
    void QueuePen(glm::vec2 position, bool tipDown);
    /// Sets any writable control by path ("<Gamepad>/leftStick", "<Keyboard>/space"), as on-screen controls do.
    /// False, with nothing queued, when no device has such a writable control.
    bool QueueControlValue(std::string_view controlPath, const InputValue& value);

    /// Where the applied outside events go after the devices (step 6): the interface's side. Owned here.
    void SetInterface(std::unique_ptr<InputEventSink> interface) { _interface = std::move(interface); }
    /// The outside events applied in this frame's step, in order (until the next step).
    const std::vector<InputEvent>& frameEvents() const { return _frameEvents; }

    /// The frame's input step (see above).
    void Step() override;
    /// Counts the steps run; actions compare it to tell "this frame".
    std::uint64_t updateCount() const { return _updates; }

    Keyboard& keyboard() { return _keyboard; }
    Mouse& mouse() { return _mouse; }
    Pen& pen() { return _pen; }
    Touchscreen& touchscreen() { return _touchscreen; }
    Gamepad& gamepad() { return _gamepad; }
    /// Every device, in this order: keyboard, mouse, pen, touchscreen, gamepad. They live as long as the module.
    const std::vector<InputDevice*>& devices() const { return _devices; }
    /// The device whose input was applied last (in this or an earlier frame), or null.
    InputDevice* lastUsedDevice() const { return _lastUsed; }
    /// The pointer lock the game asks for.
    Cursor& cursor() { return _cursor; }

    /// Raised in step 3 of a frame in which a device was used, with the device used last.
    Event<InputDevice&> deviceUsed;

    // For InputAction: an enabled action registers; the module tells the actions it still holds when it goes.
    void RegisterAction(InputAction& action);
    void UnregisterAction(InputAction& action);

private:
    /// One change an event makes to a device.
    struct Change {
        enum class Kind { Write, Accumulate, Touch };
        Kind kind = Kind::Write;
        InputDevice* device = nullptr;
        std::string control;
        InputValue value;
        int touchId = 0;
        TouchPhase phase = TouchPhase::None;
        glm::vec2 position{0.0f};
    };
    /// One entry of the queue: the changes of one event, applied together; `outside` for a raw event that the
    /// interface hears about.
    struct Queued {
        std::vector<Change> changes;
        bool outside = false;
        InputEvent event;
    };

    class QueueApplier;

    struct RegisteredAction {
        InputAction* action;
        std::uint64_t registration;
    };

    std::vector<Change> ChangesOf(const InputEvent& event);
    void QueueWrite(InputDevice& device, std::string control, const InputValue& value);
    void ApplyQueue();
    void RaiseDeviceUsed(InputDevice& used);
    void EvaluateActions();
    bool IsRegistered(const InputAction* action, std::uint64_t registration) const;

    Keyboard _keyboard;
    Mouse _mouse;
    Pen _pen;
    Touchscreen _touchscreen;
    Gamepad _gamepad;
    std::vector<InputDevice*> _devices{&_keyboard, &_mouse, &_pen, &_touchscreen, &_gamepad};
    Cursor _cursor;

    std::vector<Queued> _queue;
    std::vector<InputEvent> _frameEvents;
    std::unique_ptr<InputEventSink> _interface;
    std::vector<RegisteredAction> _actions;
    std::uint64_t _lastRegistration = 0;
    std::uint64_t _updates = 0;
    InputDevice* _lastUsed = nullptr;
};

} // namespace Engine
