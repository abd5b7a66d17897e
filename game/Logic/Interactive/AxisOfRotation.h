#pragma once

namespace Logic::Interactive {

/// The local axis a door swings about. Stored in door records as its number.
enum class AxisOfRotation : int { X = 0, Y = 1 };

} // namespace Logic::Interactive
