#pragma once

#include "input/InputEvent.h"

namespace Engine {

/// Where raw input events go: the input module's frame queue, or, after the devices, the interface.
class InputEventSink {
public:
    virtual ~InputEventSink() = default;
    virtual void Push(const InputEvent& event) = 0;
};

} // namespace Engine
