/*
 * Creates an entity from a template at this object's transform through the game factory, and gives
 * up with an error when no template is set.
 */
#include "LevelEvents/Spawner.h"

#include "core/Debug.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"

void Spawner::SpawnEntity() {
    if (!Template) {
        Engine::Debug::LogError("Spawner on '" + Path() + "' has no Template to spawn.");
        return;
    }
    // Looked up on each call, so no earlier call has to prepare it.
    _gameFactory = Infrastructure::Services::ServiceLocator::Container().Require<Infrastructure::Factory::IGameFactory>(
        "Spawner on '" + Path() + "'");
    if (!_gameFactory)
        return;
    _gameFactory->CreateEntityAtPoint(*Template, transform());
}

void Spawner::Describe(Engine::TypeBuilder<Spawner>& type) {
    type.Field("Template", &Spawner::Template).Method("Register", &Spawner::Register);
}
