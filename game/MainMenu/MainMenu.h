#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/Button.h"

class StorePage;

namespace Infrastructure {
class GameStateMachine;
namespace Services {
class ISaveLoadService;
}
} // namespace Infrastructure

/// The main menu's buttons: new game, continue, quit, back from the settings panel, and the store page.
class MainMenu : public Engine::MonoBehaviour {
public:
    void Construct(Infrastructure::GameStateMachine& gameStateMachine,
                   Infrastructure::Services::ISaveLoadService& saveLoadService);

    static void Describe(Engine::TypeBuilder<MainMenu>& type);

private:
    void NewGame();
    void BackFromSettings();
    void OfferContinue();
    void OpenStorePage();

    Engine::Ref<Engine::Button> _newGameButton;
    Engine::Ref<Engine::Button> _continueButton;
    Engine::Ref<Engine::Button> _quitButton;
    Engine::Ref<Engine::Button> _backSettingsButton;
    Engine::Ref<Engine::Button> _rateButton;
    StorePage* _storePage = nullptr;
    Infrastructure::GameStateMachine* _gameStateMachine = nullptr;
    Infrastructure::Services::ISaveLoadService* _saveLoadService = nullptr;
};
