#pragma once

#include "Infrastructure/Services/IService.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "StaticData/QuestList.h"

namespace Infrastructure::Services {

/// Active and done quests, for the journal and the save record.
class QuestService final : public IService, public ISavedProgress {
public:
    explicit QuestService(QuestList* questList) : _questList(questList) {}
    void SaveProgress(Data::PlayerProgress&) override {}
    void LoadProgress(Data::PlayerProgress&) override {}

private:
    QuestList* _questList;
    bool _isLoaded = false;
};

} // namespace Infrastructure::Services
