#pragma once

namespace Infrastructure::Services {

/// What became of an item of the level: still lying there, carried, or used up. Saved as its number.
enum class ItemStatus : int { OnMap = 0, Taken = 1, Used = 2 };

} // namespace Infrastructure::Services

namespace Infrastructure::Data {
// The save record names item states by the inventory's own enumeration.
using Services::ItemStatus;
} // namespace Infrastructure::Data
