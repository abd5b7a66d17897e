#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "Infrastructure/Services/ICoroutineRunner.h"

#include <memory>

class CurtainLoader;
class NoteList;
class QuestList;
namespace StaticData {
class ItemList;
}

namespace Infrastructure {

class GameStateMachine;
class SceneLoader;

/// The start-up component: stands in the first scene with the curtain, builds the flow of the game when the
/// engine creates it, and runs the routines of plain services for the whole run.
class GameBootstraper final : public Engine::MonoBehaviour, public Services::ICoroutineRunner {
public:
    GameBootstraper();
    ~GameBootstraper() override;

    void Awake() override;
    /// Runs the routine on this component, which survives every scene load.
    Engine::Coroutine StartCoroutine(Engine::Routine routine) override {
        return Engine::Behaviour::StartCoroutine(std::move(routine));
    }

    GameStateMachine* StateMachine() const { return _gameStateMachine.get(); }

    static void Describe(Engine::TypeBuilder<GameBootstraper>& type);

private:
    std::unique_ptr<GameStateMachine> _gameStateMachine;
    std::shared_ptr<SceneLoader> _sceneLoader;
    Engine::Ref<CurtainLoader> _curtainLoader;
    StaticData::ItemList* _itemList = nullptr;
    QuestList* _questList = nullptr;
    NoteList* _noteList = nullptr;
};

} // namespace Infrastructure
