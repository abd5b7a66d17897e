/*
 * Keeps the state of a pen that is fed through Write and read back by control name. Position
 * writes also build up the movement for the frame, which BeginFrame clears while position and
 * buttons persist.
 */
#include "input/Pen.h"

namespace Engine {

Pen::Pen() : InputDevice({"Pen", "Pointer"}) {}

const std::vector<std::string>& Pen::ControlNames() {
    // Built on the first call and then shared by later calls.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const char* vector : {"position", "delta"})
            for (std::string& name : WithParts(vector))
                list.push_back(std::move(name));
        for (const char* button : {"tip", "press", "eraser", "barrelButton"})
            list.emplace_back(button);
        return list;
    }();
    return names;
}

bool Pen::ReadOwn(std::string_view control, InputValue& out) const {
    if (control == "position")
        out = InputValue::FromVector2(_position);
    else if (control == "delta")
        out = InputValue::FromVector2(_delta);
    else if (control == "tip" || control == "press")
        out = InputValue::FromButton(_tip);
    else if (control == "eraser")
        out = InputValue::FromButton(_eraser);
    else if (control == "barrelButton")
        out = InputValue::FromButton(_barrel);
    else
        return false;
    return true;
}

bool Pen::Write(std::string_view control, const InputValue& value) {
    if (control == "position") {
        // Movement adds up over several writes: x going 10, 14, 20 in one frame gives 4 + 6 = 10.
        // The old position is needed here, so it is overwritten afterwards.
        if (_placed)
            _delta += value.raw() - _position;
        _position = value.raw();
        _placed = true;
    } else if (control == "tip" || control == "press") {
        _tip = value.isPressed();
    } else if (control == "eraser") {
        _eraser = value.isPressed();
    } else if (control == "barrelButton") {
        _barrel = value.isPressed();
    } else {
        // "delta" ends up here too, since it is derived from position. IsWritable must list the
        // same names this method accepts.
        return false;
    }
    return true;
}

bool Pen::IsWritable(std::string_view control) const {
    return control == "position" || control == "tip" || control == "press" || control == "eraser" ||
           control == "barrelButton";
}

void Pen::Reset() {
    _position = _delta = glm::vec2(0.0f);
    // Clearing the placed flag keeps the next position from counting as a jump from the origin.
    _placed = _tip = _eraser = _barrel = false;
}

} // namespace Engine
