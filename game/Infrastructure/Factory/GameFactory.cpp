/*
 * Creates and destroys game objects through the engine and keeps the list of progress savers in
 * the order they were added. Each saver is stored with its life token, which filters the list
 * whenever it is asked for; a dead entry is hidden but stays stored until it is removed or Cleanup
 * runs.
 */
#include "Infrastructure/Factory/GameFactory.h"

#include "core/Transform.h"
#include "core/World.h"
#include "data/Instantiate.h"
#include "Infrastructure/Services/IAssetProvider.h"
#include "Infrastructure/Services/ISavedProgress.h"

#include <algorithm>

namespace Infrastructure::Factory {

GameFactory::GameFactory(Services::IAssetProvider& assetProvider) : _assetProvider(assetProvider) {}

Engine::GameObject* GameFactory::CreateEntityAtPoint(const Engine::Template& entity, Engine::Transform& spawnPoint) {
    Engine::GameObject* copy = Engine::Instantiate(entity, spawnPoint.position(), spawnPoint.rotation());
    if (copy)
        copy->transform().SetParent(&spawnPoint);
    return copy;
}

Engine::GameObject* GameFactory::CreateFromResource(const std::string& path) {
    const Engine::Template* prefab = _assetProvider.LoadResourse(path);
    return prefab ? Engine::Instantiate(*prefab) : nullptr;
}

void GameFactory::DestroyObject(Engine::GameObject& object) { Engine::World::Current().Destroy(object); }

// Returns a separate vector, so a caller may add or remove savers while walking it.
std::vector<Services::ISavedProgress*> GameFactory::ProgressSavers() const {
    std::vector<Services::ISavedProgress*> savers;
    savers.reserve(_progressSavers.size());
    for (const ProgressSaver& entry : _progressSavers)
        if (entry.alive())
            savers.push_back(entry.saver);
    return savers;
}

void GameFactory::AddProgressSaver(Services::ISavedProgress* progressSaver) {
    // A cross-cast: the interface alone gives no life token, so a saver that is no Engine::Object
    // gets null.
    auto* object = dynamic_cast<Engine::Object*>(progressSaver);
    _progressSavers.push_back({progressSaver, object ? object->life() : nullptr});
}

// Compares addresses only and erases the first match: a saver added twice stays listed once, an
// unknown one changes nothing.
void GameFactory::RemoveProgressSaver(Services::ISavedProgress* progressSaver) {
    auto found = std::find_if(_progressSavers.begin(), _progressSavers.end(),
                              [progressSaver](const ProgressSaver& entry) { return entry.saver == progressSaver; });
    if (found != _progressSavers.end())
        _progressSavers.erase(found);
}

} // namespace Infrastructure::Factory
