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
    /// Told why a scene could not be loaded (the engine's message; the details are in the log).
    using FailedCallback = std::function<void(const std::string& reason)>;

    explicit SceneLoader(Services::ICoroutineRunner& coroutineRunner) : _coroutineRunner(coroutineRunner) {}

    /// Exactly one of the callbacks runs, unless it is null: `onLoaded` once the scene is there, `onFailed` when it
    /// cannot be loaded (not in the build, its file or a record it needs is broken); the scenes loaded before stay.
    void Load(const std::string& sceneName, std::function<void()> onLoaded = nullptr,
              FailedCallback onFailed = nullptr);
    /// The loading routine, not yet started.
    static Engine::Routine LoadScene(std::string sceneName, std::function<void()> onLoaded, FailedCallback onFailed);

private:
    static void ReportFailure(const std::string& sceneName, const std::string& reason, const FailedCallback& onFailed);

    Services::ICoroutineRunner& _coroutineRunner;
};

} // namespace Infrastructure
