#pragma once

#include "platform/InputEvent.h"

#include <vector>

namespace Engine {

/// Hands the frame's raw events (from the platform or an automation script) to the input devices. Pointer
/// movement is dropped while a shown panel frees the pointer (PointerRelease), from either source alike.
class InputForwarder {
public:
    static void Forward(const std::vector<InputEvent>& events);
    static void Forward(const InputEvent& event);
};

} // namespace Engine
