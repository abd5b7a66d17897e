#include "Logic/GameSaver.h"

#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/ServiceLocator.h"

namespace Logic {

void GameSaver::Awake() {
    _saveLoadService =
        Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Services::ISaveLoadService>();
}

void GameSaver::SaveGame() {
    if (!_saveLoadService)
        _saveLoadService =
            Infrastructure::Services::ServiceLocator::Container().Require<Infrastructure::Services::ISaveLoadService>(
                "GameSaver on '" + Path() + "'");
    if (_saveLoadService)
        _saveLoadService->SaveProgress();
}

} // namespace Logic
