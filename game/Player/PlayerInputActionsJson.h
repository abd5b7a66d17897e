#pragma once

#include <cstddef>

namespace Player {

/// The text of assets/input/PlayerInputActions.json, compiled in at build time (EmbedText.cmake, see
/// game/CMakeLists.txt): the bytes, then a terminating zero.
extern const char PLAYER_INPUT_ACTIONS_JSON[];
/// The number of bytes, without the terminating zero.
extern const std::size_t PLAYER_INPUT_ACTIONS_JSON_SIZE;

} // namespace Player
