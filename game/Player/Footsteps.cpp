/*
 * Hands this object's clip list to the player's footstep component when SetFootsteps is called.
 * The component is looked up through the game factory at the first call and kept for later ones.
 */
#include "Player/Footsteps.h"

#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/FootstepSoundPlayer.h"
#include "audio/AudioClip.h"
#include "core/Debug.h"
#include "core/GameObject.h"

namespace Player {

void Footsteps::SetFootsteps() {
    // The lookup waits for the call because it needs the player to exist in the factory; while
    // nothing is found, each call tries again and logs the error.
    if (!_footstepSoundPlayer) {
        _gameFactory =
            Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Factory::IGameFactory>();
        Engine::Ref<Engine::GameObject> player = _gameFactory ? _gameFactory->Player() : nullptr;
        if (player)
            _footstepSoundPlayer = player->GetComponentInChildren<FootstepSoundPlayer>();
    }
    if (!_footstepSoundPlayer) {
        Engine::Debug::LogError("Footsteps on '" + Path() + "': there is no player with a FootstepSoundPlayer.");
        return;
    }
    _footstepSoundPlayer->SetFootstepSounds(_footsteps);
}

void Footsteps::Describe(Engine::TypeBuilder<Footsteps>& type) {
    type.Field("_footsteps", &Footsteps::_footsteps).Method("SetFootsteps", &Footsteps::SetFootsteps);
}

} // namespace Player
