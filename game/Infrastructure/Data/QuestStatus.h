#pragma once

namespace Infrastructure::Data {

/// Whether a quest is still open. Stored in the save record as its number.
enum class QuestStatus : int { Active = 0, Done = 1 };

} // namespace Infrastructure::Data
