#pragma once

#include "core/Event.h"
#include "Infrastructure/Services/ISaveLoadService.h"

#include <memory>

namespace Infrastructure::Factory {
class IGameFactory;
}

namespace Infrastructure::Services {

/// Holds the current save record. A save asks every participant of the factory's list to write its share,
/// then stores the record's JSON text under "Progress" in the preference store.
class SaveLoadService final : public ISaveLoadService {
public:
    static constexpr const char* ProgressKey = "Progress";

    explicit SaveLoadService(Factory::IGameFactory& gameFactory) : _gameFactory(gameFactory) {}

    Data::PlayerProgress* Progress() override { return _progress.get(); }
    void SetProgress(std::shared_ptr<Data::PlayerProgress> progress) override { _progress = std::move(progress); }
    void SaveProgress() override;
    std::shared_ptr<Data::PlayerProgress> LoadProgress() override;
    void ResetProgress() override;

    /// Raised after every save.
    Engine::Event<> OnGameSaved;

private:
    void Store();

    Factory::IGameFactory& _gameFactory;
    std::shared_ptr<Data::PlayerProgress> _progress;
};

} // namespace Infrastructure::Services
