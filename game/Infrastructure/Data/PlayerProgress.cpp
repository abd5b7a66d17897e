/*
 * Default-builds the save record; both parts start from their own defaults.
 */
#include "Infrastructure/Data/PlayerProgress.h"

namespace Infrastructure::Data {

PlayerProgress::PlayerProgress() = default;

} // namespace Infrastructure::Data
