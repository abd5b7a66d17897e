#pragma once

namespace Engine {

/// Where a finger is in its life on the touchscreen. `None`: the touch slot is free.
enum class TouchPhase { None, Began, Moved, Ended, Canceled, Stationary };

} // namespace Engine
