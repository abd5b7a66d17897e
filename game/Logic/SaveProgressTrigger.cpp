#include "Logic/SaveProgressTrigger.h"

#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "LevelEvents/PlayerBody.h"
#include "core/Debug.h"

namespace Logic {

void SaveProgressTrigger::Awake() {
    _saveLoadService =
        Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Services::ISaveLoadService>();
}

void SaveProgressTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (!PlayerBody::Owns(other))
        return;
    // A level loaded without the game's flow (tools, tests) has no service at Awake; say so when it is needed.
    if (!_saveLoadService)
        _saveLoadService =
            Infrastructure::Services::ServiceLocator::Container().Require<Infrastructure::Services::ISaveLoadService>(
                "SaveProgressTrigger on '" + Path() + "'");
    if (!_saveLoadService)
        return;
    _saveLoadService->SaveProgress();
    Engine::Debug::Log(GameSaved);
}

} // namespace Logic
