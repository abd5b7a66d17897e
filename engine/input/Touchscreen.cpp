/*
 * Keeps the state of the fingers in a fixed array of slots, plus a copy of the primary touch, and
 * serves both by control name. ApplyTouch changes the slots as finger events come in, and ReadOwn
 * parses a name to pick the touch that ReadTouch reads. BeginFrame has to run before the events of
 * a frame are applied, because it zeroes the deltas and frees the slots of lifted fingers.
 */
#include "input/Touchscreen.h"

#include <charconv>

namespace Engine {

namespace {

// A name added here also needs a branch in ReadTouch, and one in IsVector when its value is a
// vector.
const char* const TOUCH_CONTROLS[] = {"position", "delta", "startPosition", "press", "phase", "touchId"};

bool IsVector(std::string_view control) {
    return control == "position" || control == "delta" || control == "startPosition";
}

} // namespace

Touchscreen::Touchscreen() : InputDevice({"Touchscreen", "Pointer"}) {}

const std::vector<std::string>& Touchscreen::ControlNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        auto addTouch = [&list](const std::string& prefix) {
            for (const char* control : TOUCH_CONTROLS) {
                if (IsVector(control))
                    for (std::string& name : WithParts(prefix + control))
                        list.push_back(std::move(name));
                else
                    list.push_back(prefix + control);
            }
        };
        for (const char* control : {"position", "delta"})
            for (std::string& name : WithParts(control))
                list.push_back(std::move(name));
        list.emplace_back("press");
        addTouch("primaryTouch/");
        for (int slot = 0; slot < MAX_TOUCHES; ++slot)
            addTouch("touch" + std::to_string(slot) + "/");
        return list;
    }();
    return names;
}

bool Touchscreen::ReadTouch(const Touch& touch, std::string_view control, InputValue& out) {
    if (control == "position")
        out = InputValue::FromVector2(touch.position);
    else if (control == "delta")
        out = InputValue::FromVector2(touch.delta);
    else if (control == "startPosition")
        out = InputValue::FromVector2(touch.startPosition);
    else if (control == "press")
        out = InputValue::FromButton(touch.press);
    else if (control == "phase")
        out = InputValue::FromAxis(static_cast<float>(touch.phase));
    else if (control == "touchId")
        out = InputValue::FromAxis(static_cast<float>(touch.touchId));
    else
        return false;
    return true;
}

bool Touchscreen::ReadOwn(std::string_view control, InputValue& out) const {
    // These bare names read the primary touch; other names without a slash, such as "phase", are
    // refused below.
    if (control == "position" || control == "delta" || control == "press")
        return ReadTouch(_primary, control, out);
    const std::size_t slash = control.find('/');
    if (slash == std::string_view::npos)
        return false;
    const std::string_view touch = control.substr(0, slash);
    const std::string_view part = control.substr(slash + 1);
    if (touch == "primaryTouch")
        return ReadTouch(_primary, part, out);
    if (!touch.starts_with("touch"))
        return false;
    int slot = -1;
    const std::string_view number = touch.substr(5);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), slot);
    // The whole rest of the name must be a number in range: "touch3" gives slot 3, while "touch",
    // "touch3x" and "touch10" are refused.
    if (error != std::errc() || end != number.data() + number.size() || slot < 0 || slot >= MAX_TOUCHES)
        return false;
    return ReadTouch(_touches[static_cast<std::size_t>(slot)], part, out);
}

int Touchscreen::SlotOf(int touchId) const {
    // A finger lifted this frame may have gone down again already; the touch in progress is the one meant.
    int lifted = -1;
    for (int slot = 0; slot < MAX_TOUCHES; ++slot) {
        const Touch& touch = _touches[static_cast<std::size_t>(slot)];
        if (touch.phase == TouchPhase::None || touch.touchId != touchId)
            continue;
        if (touch.inProgress())
            return slot;
        // The search goes on after a lifted match: if finger 7 ended in slot 0 and went down again
        // in slot 1, the result is 1.
        lifted = slot;
    }
    return lifted;
}

// A slot whose touch has ended is still taken until BeginFrame clears it, so the lift stays
// readable for the rest of the frame.
int Touchscreen::FreeSlot() const {
    for (int slot = 0; slot < MAX_TOUCHES; ++slot)
        if (_touches[static_cast<std::size_t>(slot)].phase == TouchPhase::None)
            return slot;
    return -1;
}

bool Touchscreen::AnyInProgress() const {
    for (const Touch& touch : _touches)
        if (touch.inProgress())
            return true;
    return false;
}

bool Touchscreen::ApplyTouch(int touchId, TouchPhase phase, glm::vec2 position) {
    int slot = SlotOf(touchId);
    const bool inProgress = slot >= 0 && _touches[static_cast<std::size_t>(slot)].inProgress();
    // A Began for a finger that is already down falls to the other branch, where it only updates
    // position and delta.
    if (phase == TouchPhase::Began && !inProgress) {
        slot = FreeSlot();
        if (slot < 0)
            return false;
        // Asked before the slot is filled, or the new touch would count itself and no finger would
        // become primary. If the primary finger lifts while another stays down, later fingers
        // don't take its place until all are up.
        const bool first = !AnyInProgress();
        _touches[static_cast<std::size_t>(slot)] = Touch{touchId, TouchPhase::Began, position, position, {}, true};
        if (first)
            _primarySlot = slot;
    } else {
        if (!inProgress)
            return false;
        Touch& touch = _touches[static_cast<std::size_t>(slot)];
        // Adds up the events of one frame, so it must come before the position is overwritten:
        // moves from x = 10 to 13 and then to 18 leave a delta of 8.
        touch.delta += position - touch.position;
        touch.position = position;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            touch.phase = phase;
            touch.press = false;
        } else if (phase == TouchPhase::Moved && touch.phase != TouchPhase::Began) {
            // A touch that began this frame keeps the phase Began even when it moves, so the start
            // can still be seen; its movement shows in delta.
            touch.phase = TouchPhase::Moved;
        }
    }
    // Refreshes the copy after each applied event, whichever finger it was for. With no primary
    // slot the copy keeps its last position.
    if (_primarySlot >= 0)
        _primary = _touches[static_cast<std::size_t>(_primarySlot)];
    return true;
}

// A finger that is held without new events reads as Stationary with zero delta from here on.
void Touchscreen::BeginFrame() {
    for (Touch& touch : _touches) {
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            touch = Touch{};
        else if (touch.phase != TouchPhase::None)
            touch.phase = TouchPhase::Stationary;
        touch.delta = glm::vec2(0.0f);
    }
    _primary.delta = glm::vec2(0.0f);
    if (_primary.phase == TouchPhase::Ended || _primary.phase == TouchPhase::Canceled) {
        // The screen remembers where the last primary finger was, as a mouse remembers its position.
        _primary.phase = TouchPhase::None;
        // The slot was cleared in the loop above; if the index still pointed at it, the next
        // ApplyTouch would copy the slot over the remembered position.
        _primarySlot = -1;
    } else if (_primary.phase != TouchPhase::None) {
        _primary.phase = TouchPhase::Stationary;
    }
}

// Unlike BeginFrame, this also forgets the last primary position.
void Touchscreen::Reset() {
    _touches.fill(Touch{});
    _primary = Touch{};
    _primarySlot = -1;
}

} // namespace Engine
