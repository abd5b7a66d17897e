#pragma once

#include "platform/InputEventSink.h"

#include <vector>

namespace Engine {

/// The raw input events for the current frame, in arrival order. The frame loop clears it as each frame begins, so
/// the devices (in the input stage) read only what arrived for this frame and nothing piles up.
class InputEventQueue : public InputEventSink {
public:
    void Push(const InputEvent& event) override { _events.push_back(event); }
    const std::vector<InputEvent>& events() const { return _events; }
    void Clear() { _events.clear(); }

private:
    std::vector<InputEvent> _events;
};

} // namespace Engine
