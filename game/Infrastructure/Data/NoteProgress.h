#pragma once

#include "Infrastructure/Data/NoteStatus.h"

namespace Infrastructure::Data {

/// The saved state of one note, by the note's Id.
class NoteProgress {
public:
    int Id = 0;
    NoteStatus Status = NoteStatus::Active;

    NoteProgress() = default;
    NoteProgress(int id, NoteStatus status);

    /// Takes over a Taken status from other when this note is still Active, then tells whether both are the same
    /// note. The merge happens even when the Ids differ.
    bool Equals(const NoteProgress& other);
    /// False for none, which changes nothing.
    bool Equals(const NoteProgress* other);
    int GetHashCode() const { return Id; }

    /// The stored fields in their stored order: the one list that both writing and reading the record walk.
    template <typename Self, typename Visitor> static void VisitFields(Self& self, Visitor& visit) {
        visit("Id", self.Id);
        visit("Status", self.Status);
    }
};

} // namespace Infrastructure::Data
