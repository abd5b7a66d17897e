#pragma once

namespace Engine {

/// A step of keyboard or gamepad navigation between interface elements.
enum class MoveDirection { Left, Up, Right, Down };

} // namespace Engine
