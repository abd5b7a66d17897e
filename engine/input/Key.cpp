/*
 * Pairs each Key with its control name in a table built at compile time, which KeyNames hands out
 * by reference. The table needs no start-up code, so other static initialisers may already use it.
 */
#include "input/Key.h"

#include <array>

namespace Engine {

namespace {

// The size is written out: a key added to the enum needs a row here and a higher count. Too many
// rows fail to compile, but too few leave zero-filled entries at the end without an error. Row
// order is not enum order: digit0 comes before digit1 here, while Key::Digit0 is 39 and
// Key::Digit1 is 30, so a key's value is no index into this array.
constexpr std::array<NamedValue<Key>, 81> KEYS = {{
    {Key::A, "a"},
    {Key::B, "b"},
    {Key::C, "c"},
    {Key::D, "d"},
    {Key::E, "e"},
    {Key::F, "f"},
    {Key::G, "g"},
    {Key::H, "h"},
    {Key::I, "i"},
    {Key::J, "j"},
    {Key::K, "k"},
    {Key::L, "l"},
    {Key::M, "m"},
    {Key::N, "n"},
    {Key::O, "o"},
    {Key::P, "p"},
    {Key::Q, "q"},
    {Key::R, "r"},
    {Key::S, "s"},
    {Key::T, "t"},
    {Key::U, "u"},
    {Key::V, "v"},
    {Key::W, "w"},
    {Key::X, "x"},
    {Key::Y, "y"},
    {Key::Z, "z"},
    {Key::Digit0, "digit0"},
    {Key::Digit1, "digit1"},
    {Key::Digit2, "digit2"},
    {Key::Digit3, "digit3"},
    {Key::Digit4, "digit4"},
    {Key::Digit5, "digit5"},
    {Key::Digit6, "digit6"},
    {Key::Digit7, "digit7"},
    {Key::Digit8, "digit8"},
    {Key::Digit9, "digit9"},
    {Key::F1, "f1"},
    {Key::F2, "f2"},
    {Key::F3, "f3"},
    {Key::F4, "f4"},
    {Key::F5, "f5"},
    {Key::F6, "f6"},
    {Key::F7, "f7"},
    {Key::F8, "f8"},
    {Key::F9, "f9"},
    {Key::F10, "f10"},
    {Key::F11, "f11"},
    {Key::F12, "f12"},
    {Key::Space, "space"},
    {Key::Enter, "enter"},
    {Key::Escape, "escape"},
    {Key::Tab, "tab"},
    {Key::Backspace, "backspace"},
    {Key::Delete, "delete"},
    {Key::Insert, "insert"},
    {Key::Home, "home"},
    {Key::End, "end"},
    {Key::PageUp, "pageUp"},
    {Key::PageDown, "pageDown"},
    {Key::UpArrow, "upArrow"},
    {Key::DownArrow, "downArrow"},
    {Key::LeftArrow, "leftArrow"},
    {Key::RightArrow, "rightArrow"},
    {Key::LeftShift, "leftShift"},
    {Key::RightShift, "rightShift"},
    {Key::LeftCtrl, "leftCtrl"},
    {Key::RightCtrl, "rightCtrl"},
    {Key::LeftAlt, "leftAlt"},
    {Key::RightAlt, "rightAlt"},
    {Key::CapsLock, "capsLock"},
    {Key::Backquote, "backquote"},
    {Key::Minus, "minus"},
    {Key::Equals, "equals"},
    {Key::LeftBracket, "leftBracket"},
    {Key::RightBracket, "rightBracket"},
    {Key::Backslash, "backslash"},
    {Key::Semicolon, "semicolon"},
    {Key::Quote, "quote"},
    {Key::Comma, "comma"},
    {Key::Period, "period"},
    {Key::Slash, "slash"},
}};

// Being constexpr, this needs KEYS defined above it as a constant.
constexpr NameTable<Key> KEY_TABLE{KEYS};

} // namespace

// The table lives for the whole program, so callers may keep the reference.
const NameTable<Key>& KeyNames() {
    return KEY_TABLE;
}

} // namespace Engine
