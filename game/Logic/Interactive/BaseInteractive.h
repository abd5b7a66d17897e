#pragma once

#include "Infrastructure/Services/ISavedProgress.h"
#include "Logic/Interactive/IUsable.h"
#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"

#include <string>

class HUD_Element;

namespace Infrastructure::Factory {
class IGameFactory;
}

namespace Logic::Interactive {

/// The base of every usable object in a level: passes aim and use on to the designer's scene events, and uses the
/// level's progress load to find the player.
class BaseInteractive : public Engine::MonoBehaviour, public IUsable, public Infrastructure::Services::ISavedProgress {
public:
    Engine::SceneEvent<> OnHoverEnter;
    Engine::SceneEvent<> OnHoverExit;
    /// Derived kinds add their own use handling to it.
    Engine::SceneEvent<> OnSelect;

    int ID() const override { return _usableId; }
    const std::string& NameKey() const override { return _usableNameKey; }

    void HoverEnter() override;
    void HoverExit() override;
    void Select() override;
    /// Takes the usable part off the object at the end of the frame; the object itself stays in the level. A part
    /// that is aimed at hears the aim leave (OnHoverExit) as it goes, and the object's HUD marker goes for good
    /// unless another usable part stays on the object. Level data binds it.
    virtual void DestroyThis();
    void OnDestroy() override;

    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override = 0;
    /// Finds the factory and the player, once per player; reads nothing from the record.
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;

    static void Describe(Engine::TypeBuilder<BaseInteractive>& type);

protected:
    void SetID(int id) { _usableId = id; }
    void SetNameKey(std::string nameKey) { _usableNameKey = std::move(nameKey); }

    Infrastructure::Factory::IGameFactory* _gameFactory = nullptr;
    Engine::Ref<Engine::GameObject> _player;
    /// The HUD marker on this object or among its children; may be absent.
    Engine::Ref<HUD_Element> _hudElement;

private:
    bool OtherUsableOnObject() const;

    int _usableId = 0;
    std::string _usableNameKey;
    /// Between HoverEnter and HoverExit.
    bool _aimedAt = false;
    bool _removedByItself = false;
};

} // namespace Logic::Interactive
