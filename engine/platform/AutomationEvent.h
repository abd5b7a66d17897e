#pragma once

#include "platform/InputEvent.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

enum class AutomationAction {
    /// A raw input event for the devices (and the interface's event system).
    Input,
    /// Click the active button with this object name, through the event system.
    Click,
    Quit,
};

/// One line of an automation script: what to do and when. Exactly one of `Time` and `Frame` is set; the event is
/// applied as the first frame begins after that much time or that many frames have run (0: before the first).
struct AutomationEvent {
    /// Seconds of unscaled time since start.
    std::optional<double> Time;
    /// Frames run.
    std::optional<std::uint64_t> Frame;
    AutomationAction Action = AutomationAction::Input;
    InputEvent Input;
    /// Object name for Click.
    std::string Name;
    /// Line in the script file, for messages.
    int Line = 0;
};

} // namespace Engine
