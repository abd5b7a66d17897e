#include "Logic/SaveProgressTrigger.h"

#include "core/Debug.h"
#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/ServiceLocator.h"

namespace Logic {

void SaveProgressTrigger::Awake() {
    _saveLoadService = Infrastructure::Services::ServiceLocator::Container()
                           .GetService<Infrastructure::Services::ISaveLoadService>();
}

void SaveProgressTrigger::OnTriggerEnter(Engine::Collider&) {
    _saveLoadService->SaveProgress();
    Engine::Debug::Log(GameSaved);
}

} // namespace Logic
