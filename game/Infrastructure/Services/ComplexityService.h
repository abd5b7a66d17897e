#pragma once

#include "Infrastructure/Services/IService.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "StaticData/ComplexityData.h"

#include <memory>

namespace Infrastructure::Services {

/// The difficulty of the current game.
class ComplexityService final : public IService, public ISavedProgress {
public:
    ComplexityService() = default;
    void SaveProgress(Data::PlayerProgress&) override {}
    void LoadProgress(Data::PlayerProgress&) override {}

    /// Empty until the main menu's difficulty controller chooses one; shared with the save record.
    std::shared_ptr<StaticData::ComplexityData> CurrentComplexityLevel;
};

} // namespace Infrastructure::Services
