/*
 * Moves the progress record between memory and the preference store as JSON text. Saving lets the
 * savers write into one shared record in turn and then stores it whole. Loading hands the parsed
 * record to the caller and leaves the current one alone, so SetProgress must follow before saves
 * build on it.
 */
#include "Infrastructure/Services/SaveLoadService.h"

#include "core/Debug.h"
#include "data/PlayerPrefs.h"
#include "data/Trace.h"
#include "Infrastructure/Data/DataExtentions.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ISavedProgress.h"

#include <fmt/format.h>

#include <chrono>

namespace Infrastructure::Services {

std::shared_ptr<Data::PlayerProgress> SaveLoadService::LoadProgress() {
    const std::string stored = Engine::PlayerPrefs::GetString(ProgressKey);
    std::string error;
    std::shared_ptr<Data::PlayerProgress> progress =
        Data::DataExtentions::ToDeserialized<Data::PlayerProgress>(stored, error);
    // A null result without an error text is simply passed on; a reported error is what sets the
    // text aside.
    if (!progress && !error.empty())
        KeepAside(stored, error);
    return progress;
}

void SaveLoadService::KeepAside(const std::string& stored, const std::string& error) {
    // The player's record is never dropped: the unreadable text moves to a key of its own, and the game goes on
    // with a fresh record that the next save stores under "Progress".
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::string key = fmt::format("{}.unreadable-{}", ProgressKey,
                                  std::chrono::duration_cast<std::chrono::seconds>(now).count());
    // Two failures within one second would get the same key, so a taken key gains a number: after
    // "Progress.unreadable-1000" come "Progress.unreadable-1000-2" and then "-3". The time is read
    // once, so the suffix alone changes.
    for (int suffix = 2; Engine::PlayerPrefs::HasKey(key); ++suffix)
        key = fmt::format("{}.unreadable-{}-{}", ProgressKey,
                          std::chrono::duration_cast<std::chrono::seconds>(now).count(), suffix);
    // The copy is set before the original key is deleted, so at each step the text is under at
    // least one key.
    Engine::PlayerPrefs::SetString(key, stored);
    Engine::PlayerPrefs::DeleteKey(ProgressKey);
    Engine::PlayerPrefs::Save();
    _unreadableKey = key;
    Engine::Debug::LogError(fmt::format("The saved progress in '{}' could not be read ({}); it is kept under '{}' and "
                                        "a new game record is used.",
                                        Engine::PlayerPrefs::FilePath().string(), error, key));
    Engine::Trace::Write("progress_unreadable", {{"kept_as", key}, {"error", error}});
}

void SaveLoadService::ResetProgress() {
    if (!_progress)
        _progress = std::make_shared<Data::PlayerProgress>();
    // Replaces the game part and leaves the rest of the record as it was. The savers are not
    // asked, since their lists would put the old progress back, and OnGameSaved is not raised.
    _progress->GameProgress = Data::GameProgress();
    Engine::PlayerPrefs::SetString(ProgressKey, Data::DataExtentions::ToJson(*_progress));
    Engine::PlayerPrefs::Save();
    Engine::Trace::Write("progress_reset", {});
}

void SaveLoadService::SaveProgress() {
    if (!_progress)
        _progress = std::make_shared<Data::PlayerProgress>();
    // The savers get the existing record, not an empty one, because some merge into it:
    // QuestService joins its quests to those already saved.
    for (ISavedProgress* saver : _gameFactory.ProgressSavers())
        saver->SaveProgress(*_progress);
    const std::string json = Data::DataExtentions::ToJson(*_progress);
    Engine::PlayerPrefs::SetString(ProgressKey, json);
    // Listeners run between SetString and Save, so preferences they set are covered by the same
    // Save call.
    if (OnGameSaved.HasListeners())
        OnGameSaved.Invoke();
    Engine::PlayerPrefs::Save();
    Engine::Debug::Log(json);
    Engine::Trace::Write("game_saved", {{"record", Engine::Trace::Json{json}}});
}

} // namespace Infrastructure::Services
