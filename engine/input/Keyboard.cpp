/*
 * Keeps one pressed flag per key value and finds a control's flag by its name in KeyNames. Write
 * sets a flag and ReadOwn reports it as a button, while "anyKey" is worked out from all flags on
 * each read.
 */
#include "input/Keyboard.h"

#include <algorithm>

namespace Engine {

namespace {

const char* const ANY_KEY = "anyKey";

std::size_t KeySlotCount() {
    std::size_t count = 0;
    // Sized by the highest value, not the entry count, so values may have gaps: 4 and 9 give 10
    // slots.
    for (const NamedValue<Key>& entry : KeyNames().entries())
        count = std::max(count, static_cast<std::size_t>(entry.value) + 1);
    return count;
}

} // namespace

Keyboard::Keyboard() : InputDevice({"Keyboard"}), _pressed(KeySlotCount(), false) {}

const std::vector<std::string>& Keyboard::ControlNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const NamedValue<Key>& entry : KeyNames().entries())
            list.emplace_back(entry.name);
        list.emplace_back(ANY_KEY);
        return list;
    }();
    return names;
}

bool Keyboard::IsPressed(Key key) const {
    // A Key beyond the highest named one reads as not pressed.
    return SlotOf(key) < _pressed.size() && _pressed[SlotOf(key)];
}

bool Keyboard::anyKeyPressed() const {
    return std::find(_pressed.begin(), _pressed.end(), true) != _pressed.end();
}

bool Keyboard::ReadOwn(std::string_view control, InputValue& out) const {
    if (control == ANY_KEY) {
        out = InputValue::FromButton(anyKeyPressed());
        return true;
    }
    const std::optional<Key> key = KeyNames().Find(control);
    if (!key)
        return false;
    out = InputValue::FromButton(IsPressed(*key));
    return true;
}

bool Keyboard::Write(std::string_view control, const InputValue& value) {
    const std::optional<Key> key = KeyNames().Find(control);
    if (!key)
        return false;
    // Needs no bounds check, since the slots were sized from this same table.
    _pressed[SlotOf(*key)] = value.isPressed();
    return true;
}

void Keyboard::Reset() {
    std::fill(_pressed.begin(), _pressed.end(), false);
}

} // namespace Engine
