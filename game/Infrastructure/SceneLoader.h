#pragma once

#include "core/Routine.h"

#include <functional>
#include <string>

namespace Infrastructure::Services {
class ICoroutineRunner;
}

namespace Infrastructure {

/// Loads scenes by name, one at a time, each replacing the ones before, and calls back when the new scene is
/// ready. Asking for the scene that is already active calls back at once, inside Load, and loads nothing.
class SceneLoader {
public:
    explicit SceneLoader(Services::ICoroutineRunner& coroutineRunner) : _coroutineRunner(coroutineRunner) {}

    void Load(const std::string& sceneName, std::function<void()> onLoaded = nullptr);
    /// The loading routine, not yet started.
    static Engine::Routine LoadScene(std::string sceneName, std::function<void()> onLoaded);

private:
    Services::ICoroutineRunner& _coroutineRunner;
};

} // namespace Infrastructure
