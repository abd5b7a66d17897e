/*
 * Compares quests by Id while passing status one way: {7, Active} against {7, Done} becomes Done
 * and yields true, while Done stays Done.
 */
#include "Infrastructure/Data/QuestProgress.h"

namespace Infrastructure::Data {

QuestProgress::QuestProgress(int id, QuestStatus status) : Id(id), Status(status) {}

bool QuestProgress::Equals(const QuestProgress& other) {
    if (Status == QuestStatus::Active && other.Status != QuestStatus::Active)
        Status = other.Status;
    return Id == other.Id;
}

bool QuestProgress::Equals(const QuestProgress* other) {
    return other != nullptr && Equals(*other);
}

} // namespace Infrastructure::Data
