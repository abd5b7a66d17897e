/*
 * Builds processors from their text form and applies them to values. ParseList splits the text
 * into named entries, Make checks each entry and calls the matching factory, and ProcessAll later
 * passes a value through the finished list. The factories keep their parameters in _first, whose
 * meaning depends on the type.
 */
#include "input/InputProcessor.h"

#include "input/ParameterizedName.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

InputProcessor InputProcessor::InvertVector2(bool invertX, bool invertY) {
    return {Type::InvertVector2, {invertX ? 1.0f : 0.0f, invertY ? 1.0f : 0.0f}, {}};
}

InputProcessor InputProcessor::ScaleVector2(float x, float y) {
    return {Type::ScaleVector2, {x, y}, {}};
}

InputProcessor InputProcessor::StickDeadzone(float min, float max) {
    // Takes the range as given: max must be greater than min, because Process divides by their
    // difference.
    return {Type::StickDeadzone, {min, max}, {}};
}

namespace {

bool Make(const ParameterizedName& entry, std::vector<InputProcessor>& out, std::string& error) {
    if (entry.name == "InvertVector2") {
        // The defaults are in place before reading, so a parameter left out of the text keeps its
        // default.
        bool x = true, y = true;
        if (!entry.OnlyParameters({"invertX", "invertY"}, error) || !entry.Boolean("invertX", x, error) ||
            !entry.Boolean("invertY", y, error))
            return false;
        out.push_back(InputProcessor::InvertVector2(x, y));
        return true;
    }
    if (entry.name == "ScaleVector2") {
        float x = 1.0f, y = 1.0f;
        if (!entry.OnlyParameters({"x", "y"}, error) || !entry.Number("x", x, error) || !entry.Number("y", y, error))
            return false;
        out.push_back(InputProcessor::ScaleVector2(x, y));
        return true;
    }
    if (entry.name == "StickDeadzone") {
        float min = InputProcessor::DEFAULT_DEADZONE_MIN, max = InputProcessor::DEFAULT_DEADZONE_MAX;
        if (!entry.OnlyParameters({"min", "max"}, error) || !entry.Number("min", min, error) ||
            !entry.Number("max", max, error))
            return false;
        // Checked after both are read, since setting one alone can also break the range:
        // "StickDeadzone(min=0.95)" fails against the default max of 0.925.
        if (min < 0.0f || max <= min) {
            error = fmt::format("StickDeadzone needs 0 <= min < max, found min={} max={}", min, max);
            return false;
        }
        out.push_back(InputProcessor::StickDeadzone(min, max));
        return true;
    }
    error = fmt::format("unknown processor '{}' (known: InvertVector2, ScaleVector2, StickDeadzone)", entry.name);
    return false;
}

} // namespace

bool InputProcessor::ParseList(std::string_view text, std::vector<InputProcessor>& out, std::string& error) {
    // Earlier content is dropped even on failure, and entries made before a bad one stay in the
    // list, so the result is meaningful only on true.
    out.clear();
    std::vector<ParameterizedName> entries;
    if (!ParameterizedName::ParseList(text, entries, error))
        return false;
    for (const ParameterizedName& entry : entries)
        if (!Make(entry, out, error))
            return false;
    return true;
}

InputValue InputProcessor::Process(const InputValue& value) const {
    glm::vec2 raw = value.raw();
    switch (_type) {
    case Type::InvertVector2:
        // Flags are stored as 1 or 0; a set flag becomes a factor of -1.
        raw *= glm::vec2(_first.x > 0.0f ? -1.0f : 1.0f, _first.y > 0.0f ? -1.0f : 1.0f);
        break;
    case Type::ScaleVector2:
        raw *= _first;
        break;
    case Type::StickDeadzone: {
        const float length = glm::length(raw);
        const float min = _first.x, max = _first.y;
        // The zero test matters when min is 0: a stick at rest would otherwise be divided by its
        // zero length.
        if (length < min || length == 0.0f)
            raw = glm::vec2(0.0f);
        else
            raw *= (std::min(length, max) - min) / (max - min) / length;
        break;
    }
    }
    return {value.kind(), raw};
}

InputValue InputProcessor::ProcessAll(const std::vector<InputProcessor>& processors, InputValue value) {
    // Order matters: with the default dead zone, a length of 0.1 scaled by 2 first survives as
    // about 0.094, but reads as zero when the dead zone comes first. An empty list returns the
    // value unchanged.
    for (const InputProcessor& processor : processors)
        value = processor.Process(value);
    return value;
}

} // namespace Engine
