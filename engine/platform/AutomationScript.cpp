/*
 * Reads an automation script with one JSON object per line and hands out its events when they fall
 * due. Parse turns each line into an event or logs why it was skipped, so one bad line does not
 * stop the rest. Events stay in _events for good, while _pending holds the indices of those not
 * yet taken and _matchedAt, parallel to _events, records when an awaited trace event was seen.
 * NoteTraceEvent fills in those times, and TakeDue uses them with the frame count and clock to
 * release events in script order.
 */
#include "platform/AutomationScript.h"

#include "core/Debug.h"
#include "input/NameTable.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Engine {

namespace {

using nlohmann::json;

// Thrown inside one line's reading only; caught per line and logged.
struct LineError {
    std::string what;
};

// Returns a reference into `line`, valid only while that object lives. The readers below go
// through it for required keys, so a missing key is reported in the same words everywhere.
const json& Require(const json& line, const char* key) {
    auto found = line.find(key);
    if (found == line.end())
        throw LineError{fmt::format("'{}' is missing", key)};
    return *found;
}

float Number(const json& line, const char* key) {
    const json& value = Require(line, key);
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        throw LineError{fmt::format("'{}' must be a number", key)};
    return value.get<float>();
}

std::string Text(const json& line, const char* key) {
    const json& value = Require(line, key);
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        throw LineError{fmt::format("'{}' must be a non-empty string", key)};
    return value.get<std::string>();
}

bool Flag(const json& line, const char* key) {
    const json& value = Require(line, key);
    if (!value.is_boolean())
        throw LineError{fmt::format("'{}' must be true or false", key)};
    return value.get<bool>();
}

// Braced initialisation evaluates left to right, so when both keys are bad the x key is the one
// reported.
glm::vec2 Pair(const json& line, const char* xKey, const char* yKey) {
    return {Number(line, xKey), Number(line, yKey)};
}

// `examples` only serves the error message; it does not limit which names are accepted.
template <typename E> E Named(const json& line, const char* key, const NameTable<E>& names, const char* examples) {
    const std::string name = Text(line, key);
    if (const std::optional<E> value = names.FindIgnoringCase(name))
        return *value;
    throw LineError{fmt::format("'{}' is not a known {} ({})", name, key, examples)};
}

// A missing button means left. The parser stores whole numbers without a minus sign as unsigned,
// so 2 is accepted as middle, while -1, 1.0 and 3 fall through to the error.
Engine::MouseButton MouseButtonOf(const json& line) {
    // Numbers as the platform counts them from 0: left, right, middle.
    static constexpr std::array<Engine::MouseButton, 3> NUMBERED = {
        Engine::MouseButton::Left, Engine::MouseButton::Right, Engine::MouseButton::Middle};
    auto found = line.find("button");
    if (found == line.end())
        return Engine::MouseButton::Left;
    if (found->is_number_unsigned() && found->get<std::uint64_t>() < NUMBERED.size())
        return NUMBERED[found->get<std::uint64_t>()];
    if (found->is_string())
        if (const auto button = MouseButtonNames().FindIgnoringCase(found->get_ref<const std::string&>()))
            return *button;
    throw LineError{"'button' must be \"left\", \"right\", \"middle\" or 0, 1, 2"};
}

int TouchId(const json& line) {
    const json& value = Require(line, "id");
    // Read as 64 bits first, so that a large value is rejected by the range check and not cut down
    // to a valid-looking int.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 1000000)
        throw LineError{"'id' must be a whole number of 0 or more"};
    return value.get<int>();
}

double Seconds(const json& line, const char* key) {
    const json& value = Require(line, key);
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0)
        throw LineError{fmt::format("'{}' must be a number of seconds of 0 or more", key)};
    return value.get<double>();
}

// Everything beside "event" becomes a field to match: {"event": "scene_loaded", "scene": "Room_1"}
// waits for scene_loaded with the fields {"scene":"Room_1"}. A misspelt key is therefore not an
// error but a condition that trace lines must meet.
TraceWait ReadAfter(const json& after) {
    if (!after.is_object())
        throw LineError{"'after' must be an object naming a trace event: {\"event\": \"scene_loaded\", ...}"};
    TraceWait wait;
    wait.Event = Text(after, "event");
    json fields = after;
    fields.erase("event");
    wait.Fields = fields.dump();
    return wait;
}

void ReadWhen(const json& line, AutomationEvent& event) {
    // Counting the keys catches both mistakes at once: 0 means the line has no moment to run at, 2
    // or 3 that it has competing ones. IsDue relies on exactly one being set.
    const int given =
        (line.contains("t") ? 1 : 0) + (line.contains("frame") ? 1 : 0) + (line.contains("after") ? 1 : 0);
    if (given != 1)
        throw LineError{"give exactly one of 't' (seconds), 'frame' and 'after' (a trace event)"};
    if (line.contains("delay") && !line.contains("after"))
        throw LineError{"'delay' counts from an 'after' event; give 'after' or fold the delay into 't'"};
    if (line.contains("t")) {
        event.Time = Seconds(line, "t");
    } else if (line.contains("frame")) {
        const json& frame = line.at("frame");
        if (!frame.is_number_unsigned())
            throw LineError{"'frame' must be a whole number of 0 or more"};
        event.Frame = frame.get<std::uint64_t>();
    } else {
        event.After = ReadAfter(line.at("after"));
        if (line.contains("delay"))
            event.Delay = Seconds(line, "delay");
    }
}

InputEvent Input(InputEventType type) {
    InputEvent input;
    input.Type = type;
    return input;
}

InputEvent Touch(InputEventType type, const json& line) {
    InputEvent input = Input(type);
    input.TouchId = TouchId(line);
    input.Position = Pair(line, "x", "y");
    return input;
}

/// A picture's file inside the data folder: a relative path that does not climb out of it.
std::string PictureFile(const json& line) {
    const std::string file = Text(line, "file");
    const std::filesystem::path path(file);
    bool climbs = false;
    // Compares whole path components, so "..shot.png" passes while "a/../shot.png" is refused,
    // even though it would stay inside the folder.
    for (const std::filesystem::path& part : path)
        climbs = climbs || part == "..";
    // On Windows "C:shot.png" is not absolute but has a root name, and joining it to the data
    // folder could leave that folder.
    if (path.is_absolute() || path.has_root_name() || climbs)
        throw LineError{fmt::format("'file' must name a file inside the data folder, not '{}'", file)};
    return file;
}

// Returns false only for a type that is not an input event, which lets ReadAction try its own
// types. A known type with a bad field throws instead, so its error is not reported as an unknown
// type.
bool ReadInput(const json& line, const std::string& type, InputEvent& input) {
    if (type == "key_down" || type == "key_up") {
        input = Input(type == "key_down" ? InputEventType::KeyDown : InputEventType::KeyUp);
        input.Key = Named(line, "key", KeyNames(), "keys are named like \"w\", \"space\", \"escape\", \"upArrow\"");
    } else if (type == "pointer_move") {
        input = Input(InputEventType::PointerMove);
        input.Position = Pair(line, "x", "y");
    } else if (type == "pointer_delta") {
        input = Input(InputEventType::PointerDelta);
        input.Delta = Pair(line, "dx", "dy");
    } else if (type == "pointer_down" || type == "pointer_up") {
        input = Input(type == "pointer_down" ? InputEventType::PointerDown : InputEventType::PointerUp);
        input.Position = Pair(line, "x", "y");
        input.MouseButton = MouseButtonOf(line);
    } else if (type == "gamepad_stick") {
        input = Input(InputEventType::GamepadStick);
        input.Stick = Named(line, "stick", GamepadStickNames(), "left, right");
        input.StickValue = Pair(line, "x", "y");
    } else if (type == "gamepad_button") {
        input = Input(InputEventType::GamepadButton);
        input.GamepadButton =
            Named(line, "button", GamepadButtonNames(), "buttonSouth, buttonNorth, start, dpad/up, ...");
        input.Pressed = Flag(line, "down");
    } else if (type == "touch_began") {
        input = Touch(InputEventType::TouchBegan, line);
    } else if (type == "touch_moved") {
        input = Touch(InputEventType::TouchMoved, line);
    } else if (type == "touch_ended") {
        input = Touch(InputEventType::TouchEnded, line);
    } else {
        return false;
    }
    return true;
}

void ReadAction(const json& line, const std::string& type, AutomationEvent& event) {
    event.Action = AutomationAction::Input;
    if (ReadInput(line, type, event.Input))
        return;
    if (type == "click") {
        event.Action = AutomationAction::Click;
        event.Name = Text(line, "name");
        if (line.contains("timeout"))
            event.Timeout = Seconds(line, "timeout");
    } else if (type == "screenshot") {
        event.Action = AutomationAction::Screenshot;
        event.File = PictureFile(line);
    } else if (type == "quit") {
        event.Action = AutomationAction::Quit;
    } else {
        throw LineError{fmt::format("unknown type '{}'", type)};
    }
}

AutomationEvent ReadLine(std::string_view text) {
    json line;
    try {
        line = json::parse(text);
    } catch (const json::parse_error& error) {
        // Rethrown as LineError, the only type Parse catches, so that broken JSON costs one line
        // and not the whole script.
        throw LineError{fmt::format("not valid JSON (at character {})", error.byte)};
    }
    if (!line.is_object())
        throw LineError{"a line must be a JSON object"};
    AutomationEvent event;
    ReadWhen(line, event);
    ReadAction(line, Text(line, "type"), event);
    return event;
}

/// Whether every expected field is in the trace line with an equal value (numbers compare by value).
bool FieldsMatch(const json& expected, const json& line) {
    for (const auto& [key, value] : expected.items()) {
        const auto found = line.find(key);
        if (found == line.end() || *found != value)
            return false;
    }
    return true;
}

// The carriage return counts as blank because the file is read in binary mode, where Windows line
// endings keep it.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r") == std::string_view::npos;
}

} // namespace

bool AutomationScript::Load(const std::filesystem::path& path) {
    std::string error;
    if (Load(path, error))
        return true;
    Debug::LogError(error);
    return false;
}

// Fails only when the file cannot be opened, and sets `error` only then. Lines that cannot be read
// are logged and counted by Parse, and the result is still true.
bool AutomationScript::Load(const std::filesystem::path& path, std::string& error) {
    std::error_code folder;
    std::ifstream file(path, std::ios::binary);
    // On some platforms a directory opens as a stream without an error, hence the separate check.
    // The error_code overload keeps that check from throwing.
    if (!file || std::filesystem::is_directory(path, folder)) {
        error = fmt::format("Automation script '{}' cannot be opened", path.string());
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    Parse(text.str(), path.string());
    return true;
}

// Adds to the events already held; a second call appends its lines but replaces the source name
// used in messages.
void AutomationScript::Parse(std::string_view text, std::string_view sourceName) {
    _sourceName = sourceName;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view lineText = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (IsBlank(lineText))
            continue;
        try {
            // ReadLine throws before any of the three containers is touched, so a skipped line
            // leaves their indices aligned.
            AutomationEvent event = ReadLine(lineText);
            event.Line = lineNumber;
            // The size before the push is the index the new event is about to get.
            _pending.push_back(_events.size());
            _events.push_back(std::move(event));
            _matchedAt.emplace_back();
        } catch (const LineError& error) {
            ++_errorCount;
            Debug::LogError(fmt::format("{}:{}: {}; line skipped", sourceName, lineNumber, error.what));
        }
    }
}

// Only the first match counts: once a time is recorded, later trace events of the same name do not
// restart the delay. Events already taken are no longer in _pending and are not looked at.
void AutomationScript::NoteTraceEvent(std::string_view event, std::string_view line, double unscaledTime) {
    std::optional<json> parsed;
    for (std::size_t index : _pending) {
        const std::optional<TraceWait>& wait = _events[index].After;
        if (!wait || _matchedAt[index] || wait->Event != event)
            continue;
        // Parsed at most once, and only when a pending line waits for this event name, as this
        // runs for every trace line written. With exceptions off, bad JSON gives a discarded value
        // that matches nothing.
        if (!parsed)
            parsed = json::parse(line, nullptr, false);
        if (!parsed->is_discarded() && FieldsMatch(json::parse(wait->Fields), *parsed))
            _matchedAt[index] = unscaledTime;
    }
}

bool AutomationScript::IsDue(std::size_t index, std::uint64_t framesRun, double unscaledTime) const {
    // Unscaled time is a running sum of frame steps; the margin keeps "t": 0.5 on the frame that starts at 0.5 s.
    constexpr double TIME_MARGIN = 1e-9;
    const AutomationEvent& event = _events[index];
    if (event.Frame)
        return *event.Frame <= framesRun;
    if (event.Time)
        return *event.Time <= unscaledTime + TIME_MARGIN;
    // Not due until the awaited event has been seen. Seen at 2.0 s with a delay of 0.5, it falls
    // due at 2.5 s.
    return _matchedAt[index] && *_matchedAt[index] + event.Delay <= unscaledTime + TIME_MARGIN;
}

// Each event is handed out once. Order follows the script and not the times, and a line still
// waiting does not hold back those after it.
std::vector<AutomationEvent> AutomationScript::TakeDue(std::uint64_t framesRun, double unscaledTime) {
    std::vector<AutomationEvent> due;
    std::vector<std::size_t> waiting;
    for (std::size_t index : _pending) {
        if (IsDue(index, framesRun, unscaledTime))
            due.push_back(_events[index]);
        else
            waiting.push_back(index);
    }
    _pending = std::move(waiting);
    return due;
}

} // namespace Engine
