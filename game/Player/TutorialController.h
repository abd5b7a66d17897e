#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "Player/Tutorial.h"

namespace Infrastructure::Factory {
class IGameFactory;
}

namespace Player {

/// In the tutorial level: starts the player's tutorial when the level has loaded; level events call the three
/// Activate operations to switch on the next control.
class TutorialController : public Engine::MonoBehaviour, public Infrastructure::Services::ISavedProgress {
public:
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;
    void SaveProgress(Infrastructure::Data::PlayerProgress&) override {}

    void ActivateLookPanel() { Raise(&Tutorial::OnActivateLook); }
    void ActivateJoystick() { Raise(&Tutorial::OnActivateMoving); }
    void ActivateInventory() { Raise(&Tutorial::OnActivateInventory); }

    static void Describe(Engine::TypeBuilder<TutorialController>& type);

private:
    void Raise(Engine::SceneEvent<> Tutorial::*step);

    Engine::Ref<Tutorial> _tutorial;
    Infrastructure::Factory::IGameFactory* _gameFactory = nullptr;
};

} // namespace Player
