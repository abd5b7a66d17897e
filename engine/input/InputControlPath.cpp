/*
 * Turns the text of a control path into a canonical layout name and the list of controls it stands
 * for. Resolve drives the rest: Split cuts the text in two, ControlsOf finds the layout's name
 * list, and Matches filters that list with the control part as pattern. Split also serves paths
 * that name just a device, which Resolve refuses.
 */
#include "input/InputControlPath.h"

#include "input/Gamepad.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "input/Pen.h"
#include "input/Touchscreen.h"

#include <fmt/format.h>

#include <cctype>

namespace Engine {

namespace {

bool SameLetter(char a, char b) {
    // The casts matter: std::tolower is undefined for a negative char other than EOF.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameLetter(a[i], b[i]))
            return false;
    return true;
}

const std::vector<std::string>& PointerControls() {
    // Built on the first call and kept for the run, so the pointer ControlsOf hands out stays
    // valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = InputDevice::WithParts("position");
        for (std::string& name : InputDevice::WithParts("delta"))
            list.push_back(std::move(name));
        list.emplace_back("press");
        return list;
    }();
    return names;
}

} // namespace

const std::vector<std::string>& InputControlPath::Layouts() {
    static const std::vector<std::string> layouts{"Keyboard", "Mouse", "Pen", "Touchscreen", "Gamepad", "Pointer"};
    return layouts;
}

const std::vector<std::string>* InputControlPath::ControlsOf(std::string_view layout) {
    if (SameText(layout, "Keyboard"))
        return &Keyboard::ControlNames();
    if (SameText(layout, "Mouse"))
        return &Mouse::ControlNames();
    if (SameText(layout, "Pen"))
        return &Pen::ControlNames();
    if (SameText(layout, "Touchscreen"))
        return &Touchscreen::ControlNames();
    if (SameText(layout, "Gamepad"))
        return &Gamepad::ControlNames();
    if (SameText(layout, "Pointer"))
        return &PointerControls();
    return nullptr;
}

bool InputControlPath::Split(std::string_view path, std::string& layout, std::string& control) {
    if (!path.starts_with('<'))
        return false;
    const std::size_t close = path.find('>');
    // A close of 1 means "<>", a layout without a name. For "<Keyboard>/w" close is 9, which
    // leaves "Keyboard" and "w".
    if (close == std::string_view::npos || close == 1)
        return false;
    layout = std::string(path.substr(1, close - 1));
    const std::string_view rest = path.substr(close + 1);
    // A device alone, "<Keyboard>", is accepted with an empty control, while "<Keyboard>/" is
    // refused below.
    if (rest.empty()) {
        control.clear();
        return true;
    }
    if (!rest.starts_with('/') || rest.size() == 1)
        return false;
    control = std::string(rest.substr(1));
    return true;
}

bool InputControlPath::Matches(std::string_view pattern, std::string_view name) {
    // Greedy matching with backtracking to the last star.
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && SameLetter(pattern[p], name[n])) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos && name[resume] != '/') {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up; stars left over stand for nothing.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool InputControlPath::Resolve(std::string_view path, std::string& layout, std::vector<std::string>& controls,
                               std::string& error) {
    std::string control;
    if (!Split(path, layout, control) || control.empty()) {
        error = fmt::format("'{}' is not a control path like \"<Keyboard>/w\"", path);
        return false;
    }
    const std::vector<std::string>* names = ControlsOf(layout);
    if (!names) {
        error = fmt::format("unknown device '<{}>' in '{}' (known: {})", layout, path, fmt::join(Layouts(), ", "));
        return false;
    }
    // Replaces the spelling from the data with the canonical one, which InputDevice::IsA needs
    // because it compares exactly.
    for (const std::string& known : Layouts())
        if (SameText(known, layout))
            layout = known;
    controls.clear();
    for (const std::string& name : *names)
        if (Matches(control, name))
            controls.push_back(name);
    // A path that fits nothing is an error, so success means at least one control.
    if (controls.empty()) {
        error = fmt::format("'<{}>' has no control '{}'", layout, control);
        return false;
    }
    return true;
}

} // namespace Engine
