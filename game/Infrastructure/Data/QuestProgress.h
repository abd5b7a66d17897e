#pragma once

#include "Infrastructure/Data/QuestStatus.h"

namespace Infrastructure::Data {

/// The saved state of one quest, by the quest's Id.
class QuestProgress {
public:
    int Id = 0;
    QuestStatus Status = QuestStatus::Active;

    QuestProgress() = default;
    QuestProgress(int id, QuestStatus status);

    /// Takes over other's status when this quest is still Active and other's is not, then tells whether both are
    /// the same quest. The merge happens even when the Ids differ.
    bool Equals(const QuestProgress& other);
    /// False for none, which changes nothing.
    bool Equals(const QuestProgress* other);
    int GetHashCode() const { return Id; }

    /// The stored fields in their stored order: the one list that both writing and reading the record walk.
    template <typename Self, typename Visitor> static void VisitFields(Self& self, Visitor& visit) {
        visit("Id", self.Id);
        visit("Status", self.Status);
    }
};

} // namespace Infrastructure::Data
