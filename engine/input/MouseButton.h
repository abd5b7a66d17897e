#pragma once

#include "input/NameTable.h"

#include <cstdint>

namespace Engine {

/// A mouse button. The values are SDL's button numbers.
enum class MouseButton : std::uint8_t { Left = 1, Middle = 2, Right = 3 };

/// "left", "middle", "right"; the mouse's controls are these names with "Button" ("leftButton").
const NameTable<MouseButton>& MouseButtonNames();

} // namespace Engine
