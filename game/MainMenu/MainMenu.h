#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "localization/LocalizeStringEvent.h"
#include "ui/Button.h"

#include <string>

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

    /// Shows the one line that says the level could not be loaded and why: `reasonKey` is the "UI" string-table
    /// entry, whose "{0}" stands for the level's name. The line follows later changes of language.
    void ShowLevelLoadFailure(const std::string& levelName, const std::string& reasonKey);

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
    /// The line under the buttons that says why a level could not be loaded; hidden until then.
    Engine::Ref<Engine::LocalizeStringEvent> _loadFailedText;
    StorePage* _storePage = nullptr;
    Infrastructure::GameStateMachine* _gameStateMachine = nullptr;
    Infrastructure::Services::ISaveLoadService* _saveLoadService = nullptr;
};
