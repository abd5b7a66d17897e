#pragma once

#include "Infrastructure/Services/ISavedProgress.h"
#include "Logic/CodeLockControlller.h"
#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"

#include <string>
#include <vector>

namespace Engine {
class AudioSource;
}

namespace Logic {

/// A row of digit wheels that opens when they show the game's code. The code is drawn at random the first time
/// the lock's level loads in a game and is fixed once a save has stored it; until then every load draws anew.
class CodeLock : public Engine::MonoBehaviour, public Infrastructure::Services::ISavedProgress {
public:
    /// Each time a wheel step makes the wheels show the code.
    Engine::SceneEvent<> OnOpen;
    /// At a level load when the save record says the lock is open.
    Engine::SceneEvent<> OnLoaded;
    /// The wheels, in the order of the code's digits.
    std::vector<Engine::Ref<CodeLockControlller>> CodeControllers;

    bool IsLockOpened() const { return _isLockOpened; }
    /// The code drawn at this load while none is saved yet; empty once a saved code was read or the lock is open.
    const std::string& DrawnCode() const { return _drawnCode; }
    /// The digits the wheels show, as of the last step.
    const std::string& CurrentCode() const { return _currentCode; }

    void Start() override;
    void OnDestroy() override;

    /// After every step of any wheel: reads the wheels and opens when they show the code.
    void CheckRightCode();

    /// Keeps a saved code; the first save of a game stores the drawn one.
    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;
    /// An open lock says so through OnLoaded; a closed one takes the saved code or draws one.
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;

    static void Describe(Engine::TypeBuilder<CodeLock>& type);

private:
    void DrawCode();

    /// The click of every wheel step.
    Engine::Ref<Engine::AudioSource> _cellSource;
    std::string _rightCode;
    std::string _drawnCode;
    std::string _currentCode;
    bool _isLockOpened = false;
    std::vector<std::pair<Engine::Ref<CodeLockControlller>, Engine::ListenerToken>> _listening;
};

} // namespace Logic
