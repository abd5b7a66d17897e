#include "input/Keyboard.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace Engine {

namespace {

const char* const ANY_KEY = "anyKey";

std::vector<std::string> MakeKeyNames() {
    std::vector<std::string> names;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        names.emplace_back(1, letter);
    for (char digit = '0'; digit <= '9'; ++digit)
        names.push_back(std::string("digit") + digit);
    for (int function = 1; function <= 12; ++function)
        names.push_back("f" + std::to_string(function));
    for (const char* name :
         {"space",      "enter",     "escape",     "tab",      "backspace",   "delete",       "insert",
          "home",       "end",       "pageUp",     "pageDown", "upArrow",     "downArrow",    "leftArrow",
          "rightArrow", "leftShift", "rightShift", "leftCtrl", "rightCtrl",   "leftAlt",      "rightAlt",
          "capsLock",   "backquote", "minus",      "equals",   "leftBracket", "rightBracket", "backslash",
          "semicolon",  "quote",     "comma",      "period",   "slash"})
        names.emplace_back(name);
    names.emplace_back(ANY_KEY);
    return names;
}

std::string Squeezed(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '_' && c != '-')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Squeezed lower-case names, the platform's own key names among them, to control names.
const std::unordered_map<std::string, std::string>& KeyNameTable() {
    static const std::unordered_map<std::string, std::string> table = [] {
        std::unordered_map<std::string, std::string> map;
        for (const std::string& name : Keyboard::ControlNames())
            if (name != ANY_KEY)
                map[Squeezed(name)] = name;
        for (char digit = '0'; digit <= '9'; ++digit)
            map[std::string(1, digit)] = std::string("digit") + digit;
        const std::pair<const char*, const char*> aliases[] = {
            {"up", "upArrow"},
            {"down", "downArrow"},
            {"left", "leftArrow"},
            {"right", "rightArrow"},
            {"return", "enter"},
            {"esc", "escape"},
            {"leftcontrol", "leftCtrl"},
            {"rightcontrol", "rightCtrl"},
            {"lshift", "leftShift"},
            {"rshift", "rightShift"},
            {"lctrl", "leftCtrl"},
            {"rctrl", "rightCtrl"},
            {"lalt", "leftAlt"},
            {"ralt", "rightAlt"},
            {"pageup", "pageUp"},
            {"pagedown", "pageDown"},
            {"`", "backquote"},
            {"=", "equals"},
            {"[", "leftBracket"},
            {"]", "rightBracket"},
            {"\\", "backslash"},
            {";", "semicolon"},
            {"'", "quote"},
            {",", "comma"},
            {".", "period"},
            {"/", "slash"},
        };
        for (const auto& [alias, name] : aliases)
            map[alias] = name;
        return map;
    }();
    return table;
}

} // namespace

Keyboard::Keyboard() : InputDevice({"Keyboard"}), _pressed(ControlNames().size() - 1, false) {}

const std::vector<std::string>& Keyboard::ControlNames() {
    static const std::vector<std::string> names = MakeKeyNames();
    return names;
}

std::string Keyboard::KeyControlName(std::string_view keyName) {
    // "-" alone is a key name; squeezing would lose it.
    if (keyName == "-")
        return "minus";
    const auto& table = KeyNameTable();
    const auto found = table.find(Squeezed(keyName));
    return found == table.end() ? std::string() : found->second;
}

int Keyboard::IndexOf(std::string_view control) {
    static const std::unordered_map<std::string_view, int> indices = [] {
        std::unordered_map<std::string_view, int> map;
        const auto& names = ControlNames();
        for (std::size_t i = 0; i + 1 < names.size(); ++i)
            map[names[i]] = static_cast<int>(i);
        return map;
    }();
    const auto found = indices.find(control);
    return found == indices.end() ? -1 : found->second;
}

bool Keyboard::IsPressed(std::string_view control) const {
    if (control == ANY_KEY)
        return std::find(_pressed.begin(), _pressed.end(), true) != _pressed.end();
    const int index = IndexOf(control);
    return index >= 0 && _pressed[static_cast<std::size_t>(index)];
}

bool Keyboard::ReadOwn(std::string_view control, InputValue& out) const {
    if (control != ANY_KEY && IndexOf(control) < 0)
        return false;
    out = InputValue::FromButton(IsPressed(control));
    return true;
}

bool Keyboard::Write(std::string_view control, const InputValue& value) {
    const int index = IndexOf(control);
    if (index < 0)
        return false;
    _pressed[static_cast<std::size_t>(index)] = value.isPressed();
    return true;
}

void Keyboard::Reset() {
    std::fill(_pressed.begin(), _pressed.end(), false);
}

} // namespace Engine
