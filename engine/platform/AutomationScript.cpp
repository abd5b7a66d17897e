#include "platform/AutomationScript.h"

#include "core/Debug.h"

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

glm::vec2 Pair(const json& line, const char* xKey, const char* yKey) {
    return {Number(line, xKey), Number(line, yKey)};
}

std::string MouseButton(const json& line) {
    static constexpr std::array<const char*, 3> NAMES = {"left", "right", "middle"};
    auto found = line.find("button");
    if (found == line.end())
        return NAMES[0];
    if (found->is_number_unsigned() && found->get<std::uint64_t>() < NAMES.size())
        return NAMES[found->get<std::uint64_t>()];
    if (found->is_string())
        for (const char* name : NAMES)
            if (found->get_ref<const std::string&>() == name)
                return name;
    throw LineError{"'button' must be \"left\", \"right\", \"middle\" or 0, 1, 2"};
}

std::string StickName(const json& line) {
    std::string stick = Text(line, "stick");
    if (stick != "left" && stick != "right")
        throw LineError{"'stick' must be \"left\" or \"right\""};
    return stick;
}

int TouchId(const json& line) {
    const json& value = Require(line, "id");
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 1000000)
        throw LineError{"'id' must be a whole number of 0 or more"};
    return value.get<int>();
}

void ReadWhen(const json& line, AutomationEvent& event) {
    const bool timed = line.contains("t");
    const bool framed = line.contains("frame");
    if (timed == framed)
        throw LineError{"give exactly one of 't' (seconds) and 'frame'"};
    if (timed) {
        const json& t = line.at("t");
        if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0.0)
            throw LineError{"'t' must be a number of seconds of 0 or more"};
        event.Time = t.get<double>();
    } else {
        const json& frame = line.at("frame");
        if (!frame.is_number_unsigned())
            throw LineError{"'frame' must be a whole number of 0 or more"};
        event.Frame = frame.get<std::uint64_t>();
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

void ReadAction(const json& line, const std::string& type, AutomationEvent& event) {
    event.Action = AutomationAction::Input;
    InputEvent& input = event.Input;
    if (type == "key_down" || type == "key_up") {
        input = Input(type == "key_down" ? InputEventType::KeyDown : InputEventType::KeyUp);
        input.Key = Text(line, "key");
    } else if (type == "pointer_move") {
        input = Input(InputEventType::PointerMove);
        input.Position = Pair(line, "x", "y");
    } else if (type == "pointer_delta") {
        input = Input(InputEventType::PointerDelta);
        input.Delta = Pair(line, "dx", "dy");
    } else if (type == "pointer_down" || type == "pointer_up") {
        input = Input(type == "pointer_down" ? InputEventType::PointerDown : InputEventType::PointerUp);
        input.Position = Pair(line, "x", "y");
        input.Button = MouseButton(line);
    } else if (type == "gamepad_stick") {
        input = Input(InputEventType::GamepadStick);
        input.Stick = StickName(line);
        input.StickValue = Pair(line, "x", "y");
    } else if (type == "gamepad_button") {
        input = Input(InputEventType::GamepadButton);
        input.Button = Text(line, "button");
        input.Pressed = Flag(line, "down");
    } else if (type == "touch_began") {
        input = Touch(InputEventType::TouchBegan, line);
    } else if (type == "touch_moved") {
        input = Touch(InputEventType::TouchMoved, line);
    } else if (type == "touch_ended") {
        input = Touch(InputEventType::TouchEnded, line);
    } else if (type == "click") {
        event.Action = AutomationAction::Click;
        event.Name = Text(line, "name");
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
        throw LineError{fmt::format("not valid JSON (at character {})", error.byte)};
    }
    if (!line.is_object())
        throw LineError{"a line must be a JSON object"};
    AutomationEvent event;
    ReadWhen(line, event);
    ReadAction(line, Text(line, "type"), event);
    return event;
}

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

bool AutomationScript::Load(const std::filesystem::path& path, std::string& error) {
    std::error_code folder;
    std::ifstream file(path, std::ios::binary);
    if (!file || std::filesystem::is_directory(path, folder)) {
        error = fmt::format("Automation script '{}' cannot be opened", path.string());
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    Parse(text.str(), path.string());
    return true;
}

void AutomationScript::Parse(std::string_view text, std::string_view sourceName) {
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view lineText = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (IsBlank(lineText))
            continue;
        try {
            AutomationEvent event = ReadLine(lineText);
            event.Line = lineNumber;
            _pending.push_back(_events.size());
            _events.push_back(std::move(event));
        } catch (const LineError& error) {
            ++_errorCount;
            Debug::LogError(fmt::format("{}:{}: {}; line skipped", sourceName, lineNumber, error.what));
        }
    }
}

std::vector<AutomationEvent> AutomationScript::TakeDue(std::uint64_t framesRun, double unscaledTime) {
    // Unscaled time is a running sum of frame steps; the margin keeps "t": 0.5 on the frame that starts at 0.5 s.
    constexpr double TIME_MARGIN = 1e-9;
    std::vector<AutomationEvent> due;
    std::vector<std::size_t> waiting;
    for (std::size_t index : _pending) {
        const AutomationEvent& event = _events[index];
        const bool isDue = event.Frame ? *event.Frame <= framesRun : *event.Time <= unscaledTime + TIME_MARGIN;
        if (isDue)
            due.push_back(event);
        else
            waiting.push_back(index);
    }
    _pending = std::move(waiting);
    return due;
}

} // namespace Engine
