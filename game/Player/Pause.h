#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/Button.h"

namespace Infrastructure {
class GameStateMachine;
}

namespace Player {

/// The pause panel's hooks: stop and resume game time, and leave the level for the main menu.
class Pause : public Engine::MonoBehaviour {
public:
    Engine::Ref<Engine::Button> MainMenuButton;

    void Construct(Infrastructure::GameStateMachine& gameStateMachine);
    void PauseGame();
    void ContinueGame();

    static void Describe(Engine::TypeBuilder<Pause>& type);
};

} // namespace Player
