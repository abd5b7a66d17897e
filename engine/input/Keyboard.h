#pragma once

#include "input/InputDevice.h"
#include "input/Key.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The keyboard: one button control per key, named as in KeyNames ("a" … "z", "digit0" … "digit9", "space",
/// "enter", "escape", "leftShift", "upArrow", "f1" …), plus "anyKey" (pressed while any key is).
class Keyboard final : public InputDevice {
public:
    Keyboard();

    /// Every control name, "anyKey" last.
    static const std::vector<std::string>& ControlNames();

    bool IsPressed(Key key) const;
    bool anyKeyPressed() const;

    bool Write(std::string_view control, const InputValue& value) override;
    bool IsWritable(std::string_view control) const override { return KeyNames().Find(control).has_value(); }
    void Reset() override;

protected:
    bool ReadOwn(std::string_view control, InputValue& out) const override;

private:
    static std::size_t SlotOf(Key key) { return static_cast<std::size_t>(key); }

    // Indexed by the key's value; a few hundred flags, no lookups on the way.
    std::vector<bool> _pressed;
};

} // namespace Engine
