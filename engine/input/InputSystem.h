#pragma once

#include "core/Event.h"
#include "input/InputValue.h"
#include "input/TouchPhase.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class Gamepad;
class InputAction;
class InputDevice;
class Keyboard;
class Mouse;
class Pen;
class Touchscreen;
class World;

/// The input devices and the evaluation of enabled input actions, once a frame.
///
/// Outside input (the window backend, an automation script, on-screen controls) is queued through the Queue
/// calls at any time; Update applies it at the start of the next frame, in the world's Input stage:
///  1. the devices begin the frame (mouse, pen and touch movements fall back to zero);
///  2. the queued events are applied in order; a button or finger goes down or up at most once a frame (a quick
///     tap within one frame is seen pressed in one frame and released in the next);
///  3. `deviceUsed` is raised with the device that was used last (player inputs switch schemes here);
///  4. every enabled action is evaluated;
///  5. their started, performed and canceled notifications go out, in the order the actions were enabled
///     (player-input messages among them).
///
/// The system attaches itself to the current world when first used, and starts afresh (devices at rest, queue
/// empty) when a new world has become current. Main thread only.
class InputSystem {
public:
    /// Key by the platform's or the script's name ("W", "Space", "Left Shift", "Up") or by control name
    /// ("upArrow"). An unknown name is a warning.
    static void QueueKey(std::string_view keyName, bool down);
    /// Mouse position in screen pixels from the lower-left corner; moves no delta.
    static void QueuePointerMove(glm::vec2 position);
    /// Mouse movement in pixels, summed over the frame.
    static void QueuePointerDelta(glm::vec2 delta);
    /// "left", "right" or "middle" (or a control name such as "leftButton").
    static void QueuePointerButton(std::string_view button, bool down);
    static void QueueScroll(glm::vec2 steps);
    /// "left" or "right" stick (or "leftStick"), each axis -1..1.
    static void QueueGamepadStick(std::string_view stick, glm::vec2 value);
    /// A gamepad button by control name ("buttonSouth", "start", "dpad/up", "leftTrigger").
    static void QueueGamepadButton(std::string_view button, bool down);
    static void QueueGamepadTrigger(std::string_view trigger, float value);
    /// One finger event; positions in screen pixels.
    static void QueueTouch(int touchId, TouchPhase phase, glm::vec2 position);
    /// Pen position (its delta follows from position changes) and tip.
    static void QueuePen(glm::vec2 position, bool tipDown);
    /// Sets any writable control by path ("<Gamepad>/leftStick", "<Keyboard>/space"), as on-screen controls do.
    /// False, with nothing queued, when no device has such a writable control.
    static bool QueueControlValue(std::string_view controlPath, const InputValue& value);

    /// Attaches to `world`'s Input stage (done by itself on first use for the current world); attaching to another
    /// world than before starts afresh. Attaching again moves the step behind the Input-stage hooks added since:
    /// a frame loop that queues events from its own hook attaches after adding it, so they apply in that frame.
    static void Attach(World& world);
    /// The frame's input step (see above); runs once per frame, further calls in the same frame do nothing.
    static void Update();
    /// Counts the updates run; actions compare it to tell "this frame".
    static std::uint64_t updateCount();

    static Keyboard& keyboard();
    static Mouse& mouse();
    static Pen& pen();
    static Touchscreen& touchscreen();
    static Gamepad& gamepad();
    /// Every device, in this order: keyboard, mouse, pen, touchscreen, gamepad. They live for the whole run.
    static const std::vector<InputDevice*>& devices();
    /// The device whose input was applied last (in this or an earlier frame), or null.
    static InputDevice* lastUsedDevice();

    /// Raised in step 3 of an update in which a device was used, with the device used last.
    static Event<InputDevice&>& deviceUsed();

    // For InputAction.
    static void RegisterAction(InputAction& action);
    static void UnregisterAction(InputAction& action);

private:
    static void EnsureAttached();
};

} // namespace Engine
