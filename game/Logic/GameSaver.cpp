#include "Logic/GameSaver.h"

#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/ServiceLocator.h"

namespace Logic {

void GameSaver::Awake() {
    _saveLoadService = Infrastructure::Services::ServiceLocator::Container()
                           .GetService<Infrastructure::Services::ISaveLoadService>();
}

void GameSaver::SaveGame() { _saveLoadService->SaveProgress(); }

} // namespace Logic
