#pragma once

#include "core/Behaviour.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"

namespace Player {

/// The tutorial's steps on the player object: each list switches on one more control of the touch interface.
class Tutorial : public Engine::MonoBehaviour {
public:
    Engine::SceneEvent<> OnStartTutorial;
    Engine::SceneEvent<> OnActivateLook;
    Engine::SceneEvent<> OnActivateMoving;
    Engine::SceneEvent<> OnActivateInventory;

    static void Describe(Engine::TypeBuilder<Tutorial>& type) {
        type.Field("OnStartTutorial", &Tutorial::OnStartTutorial)
            .Field("OnActivateLook", &Tutorial::OnActivateLook)
            .Field("OnActivateMoving", &Tutorial::OnActivateMoving)
            .Field("OnActivateInventory", &Tutorial::OnActivateInventory);
    }
};

} // namespace Player
