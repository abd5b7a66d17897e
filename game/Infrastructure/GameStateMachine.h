#pragma once

#include "core/Debug.h"
#include "core/Ref.h"
#include "Infrastructure/GameStates/IPayState.h"
#include "Infrastructure/GameStates/LevelLoadFailure.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

class CurtainLoader;
class NoteList;
class QuestList;
namespace StaticData {
class ItemList;
}

namespace Infrastructure {

class SceneLoader;
namespace Services {
class ICoroutineRunner;
class ServiceLocator;
} // namespace Services

/// The flow of the game: exactly one state is active; entering a state first exits the active one. A state's
/// Enter may itself enter another state; the innermost entered state is then the active one.
class GameStateMachine {
public:
    /// Builds the seven states; building the bootstrap state registers every service.
    GameStateMachine(std::shared_ptr<SceneLoader> sceneloader, Services::ServiceLocator& services,
                     Services::ICoroutineRunner& coroutineRunner, Engine::Ref<CurtainLoader> curtainLoader,
                     StaticData::ItemList* itemList, QuestList* questList, NoteList* noteList);
    ~GameStateMachine();

    template <typename TState>
    void Enter() {
        if (TState* state = ChangeState<TState>()) {
            Trace(typeid(TState));
            state->Enter();
        }
    }

    template <typename TState, typename TPayload>
    void Enter(TPayload payload) {
        if (TState* state = ChangeState<TState>()) {
            Trace(typeid(TState));
            state->Enter(std::move(payload));
        }
    }

    GameStates::IState* ActiveState() const { return _activeState; }

protected:
    /// An empty table, for machines that bring their own states.
    explicit GameStateMachine(Services::ICoroutineRunner& coroutineRunner) : _coroutineRunner(coroutineRunner) {}

    /// Puts the state into the table under its own class, replacing an entry already there.
    template <typename TState>
    void Add(std::unique_ptr<TState> state) {
        _states[typeid(TState)] = std::move(state);
    }

private:
    template <typename TState>
    TState* ChangeState() {
        TState* state = GetState<TState>();
        if (!state) {
            // Leave the flow where it is rather than exit into nothing.
            Engine::Debug::LogError("GameStateMachine: no state of type " + StateName(typeid(TState)) +
                                    " in the table.");
            return nullptr;
        }
        if (_activeState)
            _activeState->Exit();
        _activeState = state;
        return state;
    }

    template <typename TState>
    TState* GetState() const {
        auto found = _states.find(typeid(TState));
        return found != _states.end() ? dynamic_cast<TState*>(found->second.get()) : nullptr;
    }

    static std::string StateName(std::type_index type);
    static void Trace(std::type_index type);

    std::unordered_map<std::type_index, std::unique_ptr<GameStates::IState>> _states;
    GameStates::IState* _activeState = nullptr;
    Services::ICoroutineRunner& _coroutineRunner;
    Engine::Ref<CurtainLoader> _curtainLoader;
    /// A level that could not be loaded, from the failed load until the main menu has said so.
    GameStates::LevelLoadFailure _levelLoadFailure;
};

} // namespace Infrastructure
