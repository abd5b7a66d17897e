/*
 * Copies the save record from the service and from the preference store, and later puts both
 * copies back. The two halves are independent, since either may be absent.
 */
#include "Infrastructure/GameStates/RecordSnapshot.h"

#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/SaveLoadService.h"
#include "data/PlayerPrefs.h"

#include <memory>

namespace Infrastructure::GameStates {

namespace {
const std::string PROGRESS_KEY = Services::SaveLoadService::ProgressKey;
}

void RecordSnapshot::Take(Services::ISaveLoadService& saveLoadService) {
    // Set even if both halves turn out empty: Restore can then tell a store that held nothing,
    // whose key it deletes, from a snapshot never taken.
    _taken = true;
    _inMemory.reset();
    if (const Data::PlayerProgress* progress = saveLoadService.Progress())
        _inMemory = *progress;
    _stored.reset();
    if (Engine::PlayerPrefs::HasKey(PROGRESS_KEY))
        _stored = Engine::PlayerPrefs::GetString(PROGRESS_KEY);
}

void RecordSnapshot::Restore(Services::ISaveLoadService& saveLoadService) const {
    if (!_taken)
        return;
    if (_inMemory) {
        // Into the same object: whoever was handed the record keeps reading the one the service holds.
        if (Data::PlayerProgress* progress = saveLoadService.Progress())
            *progress = *_inMemory;
        else
            saveLoadService.SetProgress(std::make_shared<Data::PlayerProgress>(*_inMemory));
    }
    // Unchanged means the key is still there with equal text, or was absent and still is; the
    // store is then not written.
    const bool unchanged =
        _stored ? Engine::PlayerPrefs::HasKey(PROGRESS_KEY) && Engine::PlayerPrefs::GetString(PROGRESS_KEY) == *_stored
                : !Engine::PlayerPrefs::HasKey(PROGRESS_KEY);
    if (unchanged)
        return;
    if (_stored)
        Engine::PlayerPrefs::SetString(PROGRESS_KEY, *_stored);
    else
        Engine::PlayerPrefs::DeleteKey(PROGRESS_KEY);
    Engine::PlayerPrefs::Save();
}

} // namespace Infrastructure::GameStates
