#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

#include <vector>

namespace Engine {
class AudioClip;
}

namespace Infrastructure::Factory {
class IGameFactory;
}

namespace Player {

class FootstepSoundPlayer;

/// In a level: gives the player's steps this level's clips (another floor) when a level event calls SetFootsteps.
class Footsteps : public Engine::MonoBehaviour {
public:
    void SetFootsteps();

    static void Describe(Engine::TypeBuilder<Footsteps>& type);

private:
    std::vector<Engine::AudioClip*> _footsteps;
    Infrastructure::Factory::IGameFactory* _gameFactory = nullptr;
    Engine::Ref<FootstepSoundPlayer> _footstepSoundPlayer;
};

} // namespace Player
