/*
 * Gives devices the reading of vector parts and the layout test. A device supplies its own
 * controls through ReadOwn; Read falls back to splitting off a part when the device does not know
 * the full name.
 */
#include "input/InputDevice.h"

#include <algorithm>

namespace Engine {

namespace {

bool ReadPart(std::string_view part, glm::vec2 vector, InputValue& out) {
    if (part == "x")
        out = InputValue::FromAxis(vector.x);
    else if (part == "y")
        out = InputValue::FromAxis(vector.y);
    else if (part == "up")
        out = InputValue::FromAxis(std::max(vector.y, 0.0f));
    else if (part == "down")
        out = InputValue::FromAxis(std::max(-vector.y, 0.0f));
    else if (part == "left")
        out = InputValue::FromAxis(std::max(-vector.x, 0.0f));
    else if (part == "right")
        out = InputValue::FromAxis(std::max(vector.x, 0.0f));
    else
        return false;
    return true;
}

} // namespace

bool InputDevice::IsA(std::string_view layoutName) const {
    return std::find(_layouts.begin(), _layouts.end(), layoutName) != _layouts.end();
}

bool InputDevice::Read(std::string_view control, InputValue& out) const {
    if (ReadOwn(control, out))
        return true;
    // The last slash is the one that counts, since control names may contain slashes themselves:
    // "touch0/delta/x" is part "x" of "touch0/delta".
    const std::size_t slash = control.rfind('/');
    if (slash == std::string_view::npos)
        return false;
    InputValue vector;
    if (!ReadOwn(control.substr(0, slash), vector) || vector.kind() != InputValue::Kind::Vector2)
        return false;
    return ReadPart(control.substr(slash + 1), vector.raw(), out);
}

bool InputDevice::Accumulate(std::string_view, glm::vec2) {
    // The default for devices that sum no movement; others override it.
    return false;
}

std::vector<std::string> InputDevice::WithParts(const std::string& vectorControl) {
    std::vector<std::string> names{vectorControl};
    // These names have to agree with the ones ReadPart knows, or listed controls could not be
    // read.
    for (const char* part : {"x", "y", "up", "down", "left", "right"})
        names.push_back(vectorControl + "/" + part);
    return names;
}

} // namespace Engine
