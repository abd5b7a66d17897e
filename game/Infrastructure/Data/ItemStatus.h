#pragma once

namespace Infrastructure::Data {

/// What became of an item of the level: still lying there, carried, or used up. Saved as its number.
enum class ItemStatus : int { OnMap = 0, Taken = 1, Used = 2 };

} // namespace Infrastructure::Data
