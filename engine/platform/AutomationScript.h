#pragma once

#include "platform/AutomationEvent.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A scripted run: JSON lines, one event each, as docs/automation.md describes. A line is due at a time (`"t"`), a
/// frame (`"frame"`), or after a trace event (`"after"`, with an optional `"delay"`). Blank lines are skipped. A
/// line that cannot be read is an error in the log naming the file and line; the other lines still run.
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
    /// The script's file or source name, for messages.
    const std::string& sourceName() const { return _sourceName; }

    /// A trace line was written at `unscaledTime`: lines waiting for it start their delay from then. Only the
    /// first matching event counts for a line.
    void NoteTraceEvent(std::string_view event, std::string_view line, double unscaledTime);

    /// Takes the events that are due, in file order, each once: those for up to `framesRun` frames, those timed up
    /// to `unscaledTime` (seconds since start), and those whose trace event came at least their delay before it.
    std::vector<AutomationEvent> TakeDue(std::uint64_t framesRun, double unscaledTime);
    /// Every event has been taken.
    bool finished() const { return _pending.empty(); }

private:
    bool IsDue(std::size_t index, std::uint64_t framesRun, double unscaledTime) const;

    std::string _sourceName;
    std::vector<AutomationEvent> _events;
    /// Per event: when its awaited trace event came (unscaled seconds), once it has.
    std::vector<std::optional<double>> _matchedAt;
    std::vector<std::size_t> _pending;
    int _errorCount = 0;
};

} // namespace Engine
