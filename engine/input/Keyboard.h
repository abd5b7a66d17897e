#pragma once

#include "input/InputDevice.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The keyboard: one button control per key, named "a" … "z", "digit0" … "digit9", "space", "enter", "escape",
/// "leftShift", "upArrow", "f1" …, plus "anyKey" (pressed while any key is).
class Keyboard final : public InputDevice {
public:
    Keyboard();

    /// Every control name, "anyKey" last.
    static const std::vector<std::string>& ControlNames();
    /// The control name of a key as the platform or a script names it ("W", "Space", "Left Shift", "Up",
    /// "Return", "1"), matched without regard to case and spaces; empty when no key has that name.
    static std::string KeyControlName(std::string_view keyName);

    bool IsPressed(std::string_view control) const;

    bool Write(std::string_view control, const InputValue& value) override;
    bool IsWritable(std::string_view control) const override { return IndexOf(control) >= 0; }
    void Reset() override;

protected:
    bool ReadOwn(std::string_view control, InputValue& out) const override;

private:
    static int IndexOf(std::string_view control);

    std::vector<bool> _pressed;
};

} // namespace Engine
