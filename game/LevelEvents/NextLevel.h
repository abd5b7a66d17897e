#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

#include <string>

namespace Infrastructure {
class GameStateMachine;
namespace Services {
class ISaveLoadService;
}
} // namespace Infrastructure

/// A level's exit: level data calls LoadNextLevel with the next level's name, or "Menu" after the last level.
class NextLevel : public Engine::MonoBehaviour {
public:
    void Construct(Infrastructure::GameStateMachine& gameStateMachine,
                   Infrastructure::Services::ISaveLoadService& saveLoadService);
    void LoadNextLevel(std::string levelName);

    static void Describe(Engine::TypeBuilder<NextLevel>& type);

private:
    Infrastructure::GameStateMachine* _gameStateMachine = nullptr;
    Infrastructure::Services::ISaveLoadService* _saveLoadService = nullptr;
};
