#pragma once

#include "platform/InputEvent.h"

namespace Engine {

/// Where raw input events go on their way to the input devices.
class InputEventSink {
public:
    virtual ~InputEventSink() = default;
    virtual void Push(const InputEvent& event) = 0;
};

} // namespace Engine
