#pragma once

#include "core/GameObject.h"
#include "core/Ref.h"
#include "Infrastructure/Services/IService.h"

#include <string>
#include <vector>

namespace Engine {
class Template;
class Transform;
} // namespace Engine

namespace Infrastructure::Services {
class ISavedProgress;
}

namespace Infrastructure::Factory {

/// Creates the game's long-lived objects from templates and keeps the saving participants of the loaded scene.
class IGameFactory : public Services::IService {
public:
    /// The player object; empty when never created or destroyed.
    virtual Engine::Ref<Engine::GameObject> Player() const = 0;
    virtual void SetPlayer(Engine::Ref<Engine::GameObject> player) = 0;
    virtual Engine::Ref<Engine::GameObject> Music() const = 0;
    virtual void SetMusic(Engine::Ref<Engine::GameObject> music) = 0;
    /// A copy of the template at the spawn point's position and rotation, as its child.
    virtual Engine::GameObject* CreateEntityAtPoint(const Engine::Template& entity, Engine::Transform& spawnPoint) = 0;
    virtual Engine::GameObject* CreateFromResource(const std::string& path) = 0;
    virtual void DestroyObject(Engine::GameObject& object) = 0;
    /// The participants in list order; destroyed components drop out.
    virtual std::vector<Services::ISavedProgress*> ProgressSavers() const = 0;
    virtual void AddProgressSaver(Services::ISavedProgress* progressSaver) = 0;
    virtual void RemoveProgressSaver(Services::ISavedProgress* progressSaver) = 0;
    virtual void Cleanup() = 0;
};

} // namespace Infrastructure::Factory
