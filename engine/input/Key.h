#pragma once

#include "input/NameTable.h"

#include <cstdint>

namespace Engine {

/// A keyboard key by its place on the keyboard, whatever the layout prints on it. The values are SDL's scancodes,
/// so the window passes a key on without a table.
enum class Key : std::uint16_t {
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1 = 30, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Enter = 40, Escape, Backspace, Tab, Space, Minus, Equals, LeftBracket, RightBracket, Backslash,
    Semicolon = 51, Quote, Backquote, Comma, Period, Slash, CapsLock,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Insert = 73, Home, PageUp, Delete, End, PageDown, RightArrow, LeftArrow, DownArrow, UpArrow,
    LeftCtrl = 224, LeftShift, LeftAlt,
    RightCtrl = 228, RightShift, RightAlt,
};

/// The keys' names: the keyboard's control names ("w", "digit1", "space", "upArrow", "leftShift", "f1").
const NameTable<Key>& KeyNames();

} // namespace Engine
