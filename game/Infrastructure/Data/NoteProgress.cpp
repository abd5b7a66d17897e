/*
 * Builds a note's record and matches it to another by Id; a status other than Active stays as it
 * is.
 */
#include "Infrastructure/Data/NoteProgress.h"

namespace Infrastructure::Data {

NoteProgress::NoteProgress(int id, NoteStatus status) : Id(id), Status(status) {}

bool NoteProgress::Equals(const NoteProgress& other) {
    if (Status == NoteStatus::Active && other.Status == NoteStatus::Taken)
        Status = NoteStatus::Taken;
    return Id == other.Id;
}

bool NoteProgress::Equals(const NoteProgress* other) {
    return other != nullptr && Equals(*other);
}

} // namespace Infrastructure::Data
