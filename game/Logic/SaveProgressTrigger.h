#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

namespace Infrastructure::Services {
class ISaveLoadService;
}

namespace Logic {

/// A save checkpoint: every time the player enters its trigger volume the game is saved again.
class SaveProgressTrigger : public Engine::MonoBehaviour {
public:
    static constexpr const char* GameSaved = "Game Saved";

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Describe(Engine::TypeBuilder<SaveProgressTrigger>&) {}

private:
    Infrastructure::Services::ISaveLoadService* _saveLoadService = nullptr;
};

} // namespace Logic
