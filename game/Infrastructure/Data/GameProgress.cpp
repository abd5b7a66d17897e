/*
 * Starts a new game in "Room_1"; the other fields keep their declared defaults.
 */
#include "Infrastructure/Data/GameProgress.h"

namespace Infrastructure::Data {

GameProgress::GameProgress() : CurrentScene("Room_1") {}

} // namespace Infrastructure::Data
