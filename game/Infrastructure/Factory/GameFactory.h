/*
 * Holds the references to the player and the music, creates objects from templates, and pairs each
 * registered saver with a token telling whether it still exists. Callers register savers first and
 * then ask for the live ones.
 */
#pragma once

#include "Infrastructure/Factory/IGameFactory.h"

#include <memory>

namespace Infrastructure::Services {
class IAssetProvider;
}

namespace Infrastructure::Factory {

class GameFactory final : public IGameFactory {
public:
    explicit GameFactory(Services::IAssetProvider& assetProvider);

    Engine::Ref<Engine::GameObject> Player() const override { return _player; }
    void SetPlayer(Engine::Ref<Engine::GameObject> player) override { _player = player; }
    Engine::Ref<Engine::GameObject> Music() const override { return _music; }
    void SetMusic(Engine::Ref<Engine::GameObject> music) override { _music = music; }
    Engine::GameObject* CreateEntityAtPoint(const Engine::Template& entity, Engine::Transform& spawnPoint) override;
    Engine::GameObject* CreateFromResource(const std::string& path) override;
    void DestroyObject(Engine::GameObject& object) override;
    std::vector<Services::ISavedProgress*> ProgressSavers() const override;
    void AddProgressSaver(Services::ISavedProgress* progressSaver) override;
    void RemoveProgressSaver(Services::ISavedProgress* progressSaver) override;
    // Empties the saver list only; the player and music references stay as they are.
    void Cleanup() override { _progressSavers.clear(); }

private:
    // A participant that is a scene component goes stale when its scene unloads; services never do.
    struct ProgressSaver {
        // Not owned, and possibly dangling once the object is destroyed, so check alive() before
        // using it.
        Services::ISavedProgress* saver;
        // Shared, so the flag can still be read after the object is gone; null counts as alive.
        std::shared_ptr<Engine::ObjectLife> life;
        bool alive() const { return !life || life->alive; }
    };

    Services::IAssetProvider& _assetProvider;
    Engine::Ref<Engine::GameObject> _player;
    Engine::Ref<Engine::GameObject> _music;
    std::vector<ProgressSaver> _progressSavers;
};

} // namespace Infrastructure::Factory
