#pragma once

#include "input/InputEvent.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

enum class AutomationAction {
    /// A raw input event for the input module's queue (the devices, then the interface).
    Input,
    /// Click the active button with this object name, through the event system, once it can be clicked.
    Click,
    /// Ask for a picture of the frame about to be drawn.
    Screenshot,
    Quit,
};

/// A trace event a line waits for: its name and the fields it must carry.
struct TraceWait {
    std::string Event;
    /// The fields that must match, as the text of a JSON object (`{"scene":"Room_1"}`); `{}` for none.
    std::string Fields = "{}";
};

/// One line of an automation script (docs/automation.md): what to do and when. Exactly one of `Time`, `Frame` and
/// `After` is set: the event is applied as the first frame begins after that much time or that many frames have
/// run (0: before the first), or `Delay` seconds after the trace event `After` was written.
struct AutomationEvent {
    /// A click waits this long (seconds of unscaled time) for its button before the line is skipped.
    static constexpr double DEFAULT_CLICK_TIMEOUT = 10.0;

    /// Seconds of unscaled time since start.
    std::optional<double> Time;
    /// Frames run.
    std::optional<std::uint64_t> Frame;
    /// The trace event to wait for.
    std::optional<TraceWait> After;
    /// Seconds of unscaled time from the awaited trace event (After only).
    double Delay = 0.0;
    AutomationAction Action = AutomationAction::Input;
    InputEvent Input;
    /// Object name for Click.
    std::string Name;
    /// Click: seconds to wait for the button to become clickable once the line is due.
    double Timeout = DEFAULT_CLICK_TIMEOUT;
    /// Screenshot: the picture's file, relative to the data folder.
    std::string File;
    /// Line in the script file, for messages.
    int Line = 0;
};

} // namespace Engine
