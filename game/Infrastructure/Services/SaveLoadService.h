#pragma once

#include "core/Event.h"
#include "Infrastructure/Services/ISaveLoadService.h"

#include <memory>
#include <string>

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

    /// The key under which a stored text that could not be read was kept aside, if any since start-up.
    const std::string& UnreadableKey() const { return _unreadableKey; }

private:
    void KeepAside(const std::string& stored, const std::string& error);

    Factory::IGameFactory& _gameFactory;
    std::shared_ptr<Data::PlayerProgress> _progress;
    std::string _unreadableKey;
};

} // namespace Infrastructure::Services
