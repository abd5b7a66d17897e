#pragma once

#include "input/InputValue.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One input device (keyboard, mouse, pen, touchscreen, gamepad). Its controls are named as in control paths,
/// without the device part: "w", "leftStick", "leftStick/x", "touch0/delta". A 2-vector control also offers its
/// parts "x", "y", "up", "down", "left" and "right" (the last four as 0..1 values).
///
/// Devices are owned by the InputSystem and live for the whole run; their state is changed only by the
/// InputSystem's update at the start of a frame.
class InputDevice {
public:
    virtual ~InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    /// "Keyboard", "Mouse", "Pen", "Touchscreen", "Gamepad".
    const std::string& layout() const { return _layouts.front(); }
    /// Whether a path naming `layoutName` applies to this device: its own layout or a more general one
    /// ("Pointer" for the mouse, pen and touchscreen).
    bool IsA(std::string_view layoutName) const;

    /// Reads a control by its canonical name (see ControlNames of each device); false when there is none.
    bool Read(std::string_view control, InputValue& out) const;

    /// Sets a control that outside input or an on-screen control drives; false when it is not one.
    virtual bool Write(std::string_view control, const InputValue& value) = 0;
    /// Whether Write accepts the control.
    virtual bool IsWritable(std::string_view control) const = 0;
    /// Adds to a control that sums movement over a frame ("delta", "scroll"); false when it is not one.
    virtual bool Accumulate(std::string_view control, glm::vec2 amount);
    /// The start of a frame: movements of the previous frame fall back to zero.
    virtual void BeginFrame() {}
    /// Everything back at rest (a new world starts).
    virtual void Reset() = 0;

    /// The names of a 2-vector control and of its parts, for control lists.
    static std::vector<std::string> WithParts(const std::string& vectorControl);

protected:
    explicit InputDevice(std::vector<std::string> layouts) : _layouts(std::move(layouts)) {}
    /// Reads a control without the generic parts of vectors.
    virtual bool ReadOwn(std::string_view control, InputValue& out) const = 0;

private:
    std::vector<std::string> _layouts;
};

} // namespace Engine
