#include "Infrastructure/Services/SaveLoadService.h"

#include "core/Debug.h"
#include "data/PlayerPrefs.h"
#include "data/Trace.h"
#include "Infrastructure/Data/DataExtentions.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ISavedProgress.h"

namespace Infrastructure::Services {

void SaveLoadService::SaveProgress() {
    if (!_progress)
        _progress = std::make_shared<Data::PlayerProgress>();
    for (ISavedProgress* saver : _gameFactory.ProgressSavers())
        saver->SaveProgress(*_progress);
    Store();
    if (OnGameSaved.HasListeners())
        OnGameSaved.Invoke();
}

std::shared_ptr<Data::PlayerProgress> SaveLoadService::LoadProgress() {
    const std::string stored = Engine::PlayerPrefs::GetString(ProgressKey);
    return std::shared_ptr<Data::PlayerProgress>(Data::DataExtentions::ToDeserialized<Data::PlayerProgress>(stored));
}

void SaveLoadService::ResetProgress() {
    if (!_progress)
        _progress = std::make_shared<Data::PlayerProgress>();
    _progress->GameProgress = Data::GameProgress();
    Store();
    Engine::Trace::Write("progress_reset", {});
}

void SaveLoadService::Store() {
    const std::string json = Data::DataExtentions::ToJson(*_progress);
    Engine::PlayerPrefs::SetString(ProgressKey, json);
    Engine::PlayerPrefs::Save();
    Engine::Debug::Log(json);
    Engine::Trace::Write("game_saved", {{"record", Engine::Trace::Json{json}}});
}

} // namespace Infrastructure::Services
