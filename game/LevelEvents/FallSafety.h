#pragma once

#include "Infrastructure/Services/ISavedProgress.h"
#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

namespace Player {
class FirstPersonController;
}

/// A level's safety net: a player who has fallen out of the level (below its lowest floor by `FallDepth`) is put
/// back where the last save left them in this level, or at the level's start marker. Every level carries one.
class FallSafety : public Engine::MonoBehaviour, public Infrastructure::Services::ISavedProgress {
public:
    /// Metres below the lowest static collider of the level at which a player counts as fallen.
    float FallDepth = 10.0f;

    void Update() override;

    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;
    /// Finds the player and takes the height of the level's lowest floor.
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;

    /// World height below which the player is put back; meaningful once the level has read its progress.
    float fallHeight() const { return _fallHeight; }

    static void Describe(Engine::TypeBuilder<FallSafety>& type);

private:
    float LowestFloor() const;
    void PutBack();

    Engine::Ref<Player::FirstPersonController> _player;
    float _fallHeight = 0.0f;
};
