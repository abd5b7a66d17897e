#pragma once

#include "Infrastructure/Services/ISavedProgress.h"
#include "Infrastructure/Services/IService.h"
#include "StaticData/ComplexityData.h"

#include <memory>

namespace Infrastructure::Services {

/// The difficulty of the current game: the one chosen in the menu, until a level load brings the one stored with
/// the game. After a load or a save the service and the record share one ComplexityData.
class ComplexityService final : public IService, public ISavedProgress {
public:
    ComplexityService() = default;

    /// Stores the current difficulty with the game.
    void SaveProgress(Data::PlayerProgress& progress) override;
    /// Takes the stored difficulty when the record has one; otherwise the current one stays.
    void LoadProgress(Data::PlayerProgress& progress) override;

    /// Empty until the main menu's difficulty controller chooses one; never cleared.
    std::shared_ptr<StaticData::ComplexityData> CurrentComplexityLevel;
};

} // namespace Infrastructure::Services
