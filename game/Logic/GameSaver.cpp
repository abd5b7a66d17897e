#include "Logic/GameSaver.h"

#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/ServiceLocator.h"

namespace Logic {

void GameSaver::Awake() {
    _saveLoadService = Infrastructure::Services::ServiceLocator::Container()
                           .GetService<Infrastructure::Services::ISaveLoadService>();
}

void GameSaver::SaveGame() {
    // A level loaded without the game's flow (tools, tests) has no service at Awake; say so when it is needed.
    if (!_saveLoadService)
        _saveLoadService =
            Infrastructure::Services::ServiceLocator::Container().Require<Infrastructure::Services::ISaveLoadService>(
                "GameSaver on '" + Path() + "'");
    if (_saveLoadService)
        _saveLoadService->SaveProgress();
}

} // namespace Logic
