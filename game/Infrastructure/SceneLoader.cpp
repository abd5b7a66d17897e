#include "Infrastructure/SceneLoader.h"

#include "core/Debug.h"
#include "core/World.h"
#include "Infrastructure/Services/ICoroutineRunner.h"

#include <fmt/format.h>

namespace Infrastructure {

void SceneLoader::Load(const std::string& sceneName, std::function<void()> onLoaded) {
    _coroutineRunner.StartCoroutine(LoadScene(sceneName, std::move(onLoaded)));
}

Engine::Routine SceneLoader::LoadScene(std::string sceneName, std::function<void()> onLoaded) {
    if (Engine::World::Current().activeScene().name() == sceneName) {
        if (onLoaded)
            onLoaded();
        co_return;
    }
    std::shared_ptr<Engine::AsyncOperation> waitNextScene = Engine::World::Current().LoadSceneAsync(sceneName);
    while (!waitNextScene->isDone) {
        if (waitNextScene->failed) {
            // The world has logged why; waiting on would only hide the failure.
            Engine::Debug::LogError(fmt::format("Scene '{}' did not load; its completion is never reported.",
                                                sceneName));
            co_return;
        }
        co_await Engine::NextFrame{};
    }
    if (onLoaded)
        onLoaded();
}

} // namespace Infrastructure
