#pragma once

namespace Infrastructure::Data {

/// Whether a note still lies in the level or has been picked up. Stored in the save record as its number.
enum class NoteStatus : int { Active = 0, Taken = 1 };

} // namespace Infrastructure::Data
