/*
 * Turns an asynchronous scene load into a callback: Load starts a routine on the coroutine runner,
 * and the routine checks the engine's operation once a frame until it is done or has failed. The
 * name and callbacks are held by value in the routine, so the caller's own may go away while it
 * waits.
 */
#include "Infrastructure/SceneLoader.h"

#include "core/Debug.h"
#include "core/World.h"
#include "Infrastructure/Services/ICoroutineRunner.h"

#include <fmt/format.h>

namespace Infrastructure {

void SceneLoader::Load(const std::string& sceneName, std::function<void()> onLoaded, FailedCallback onFailed) {
    _coroutineRunner.StartCoroutine(LoadScene(sceneName, std::move(onLoaded), std::move(onFailed)));
}

Engine::Routine SceneLoader::LoadScene(std::string sceneName, std::function<void()> onLoaded, FailedCallback onFailed) {
    if (Engine::World::Current().activeScene().name() == sceneName) {
        if (onLoaded)
            onLoaded();
        co_return;
    }
    std::shared_ptr<Engine::AsyncOperation> waitNextScene = Engine::World::Current().LoadSceneAsync(sceneName);
    while (!waitNextScene->isDone) {
        // Checked inside the loop, since a failed operation that is not marked done would
        // otherwise be polled forever.
        if (waitNextScene->failed) {
            ReportFailure(sceneName, waitNextScene->error, onFailed);
            co_return;
        }
        co_await Engine::NextFrame{};
    }
    if (onLoaded)
        onLoaded();
}

void SceneLoader::ReportFailure(const std::string& sceneName, const std::string& reason,
                                const FailedCallback& onFailed) {
    if (onFailed) {
        onFailed(reason);
        return;
    }
    // The world has logged why; nobody waits for this scene, so say that it never comes.
    Engine::Debug::LogError(fmt::format("Scene '{}' did not load; its completion is never reported.", sceneName));
}

} // namespace Infrastructure
