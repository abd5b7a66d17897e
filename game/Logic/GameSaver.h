#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

namespace Infrastructure::Services {
class ISaveLoadService;
}

namespace Logic {

/// Saves the game when level data calls SaveGame.
class GameSaver : public Engine::MonoBehaviour {
public:
    void Awake() override;
    void SaveGame();

    static void Describe(Engine::TypeBuilder<GameSaver>& type) { type.Method("SaveGame", &GameSaver::SaveGame); }

private:
    Infrastructure::Services::ISaveLoadService* _saveLoadService = nullptr;
};

} // namespace Logic
