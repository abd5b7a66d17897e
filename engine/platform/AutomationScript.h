#pragma once

#include "platform/AutomationEvent.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A scripted run: JSON lines, each `{"t": seconds}` or `{"frame": n}` plus `"type"` and that type's fields
/// (`key_down`/`key_up` key; `pointer_move` x y; `pointer_delta` dx dy; `pointer_down`/`pointer_up` x y and an
/// optional button; `gamepad_stick` stick x y; `gamepad_button` button down; `touch_began`/`touch_moved`/
/// `touch_ended` id x y; `click` name; `quit`). An event applies once that many seconds of unscaled time or that
/// many frames have run; `"frame": 0` and `"t": 0` apply before the first frame. Blank lines are skipped. A line that
/// cannot be read is an error in the log naming the file and line; the other lines still run.
class AutomationScript {
public:
    /// Reads a script file. False (and an error in the log) when the file cannot be opened; bad lines alone do not
    /// fail it.
    bool Load(const std::filesystem::path& path);
    /// The same, saying why the file cannot be opened through `error` instead of the log.
    bool Load(const std::filesystem::path& path, std::string& error);
    /// Reads script text; `sourceName` names it in messages.
    void Parse(std::string_view text, std::string_view sourceName);

    /// All events read, in file order.
    const std::vector<AutomationEvent>& events() const { return _events; }
    /// Lines that could not be read.
    int errorCount() const { return _errorCount; }

    /// Takes the events that are due, in file order, each once: those for up to `framesRun` frames and those timed
    /// up to `unscaledTime` (seconds since start).
    std::vector<AutomationEvent> TakeDue(std::uint64_t framesRun, double unscaledTime);
    /// Every event has been taken.
    bool finished() const { return _pending.empty(); }

private:
    std::vector<AutomationEvent> _events;
    std::vector<std::size_t> _pending;
    int _errorCount = 0;
};

} // namespace Engine
