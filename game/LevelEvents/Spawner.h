#pragma once

#include "core/Behaviour.h"
#include "data/Template.h"
#include "data/TypeRegistry.h"

namespace Infrastructure::Factory {
class IGameFactory;
}

/// Places a copy of its template at itself, as its child, each time the level loads (before the level's saving
/// participants are collected, so the copy takes part in saving).
class Spawner : public Engine::MonoBehaviour {
public:
    Engine::Template* Template = nullptr;

    void SpawnEntity();
    /// For level data: one more copy each call.
    void Register() { SpawnEntity(); }

    static void Describe(Engine::TypeBuilder<Spawner>& type);

private:
    Infrastructure::Factory::IGameFactory* _gameFactory = nullptr;
};
