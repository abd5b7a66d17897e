#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"
#include "ui/Button.h"

#include <functional>

namespace Infrastructure {
class GameStateMachine;
}

namespace Player {

/// The player's death hook: raised when an enemy catches the player; arms the death screen's buttons, which
/// restart the level from the last save or return to the main menu.
class PlayerDie : public Engine::MonoBehaviour {
public:
    static constexpr const char* RESTART_PAYLOAD = "Level";

    Engine::SceneEvent<> OnPlayerDie;
    Engine::SceneEvent<> OnRestart;
    Engine::Ref<Engine::Button> RestartButton;
    Engine::Ref<Engine::Button> MainMenuButton;

    void Construct(Infrastructure::GameStateMachine& gameStateMachine);

    static void Describe(Engine::TypeBuilder<PlayerDie>& type);

private:
    std::function<void()> _restart;
    std::function<void()> _toMainMenu;
};

} // namespace Player
