#include "Infrastructure/Services/EventBus.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "core/GameObject.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "support/LogCapture.h"
#include "support/RealGame.h"
#include "support/TestWorld.h"

#include <filesystem>

namespace {

class ProjectContent : public RealGame {};

} // namespace

// Every scene of the build and every template under resources/ loads with the game's types, without an error.
TEST_F(ProjectContent, EverySceneAndTemplateLoads) {
    LogCapture log;
    // The bootstrap registers the bus before any level: the levels' dialogue events go onto it.
    Infrastructure::Services::ServiceLocator::Container().RegisterService(
        std::make_shared<Infrastructure::Services::EventBus>());
    world = std::make_unique<TestWorld>(GameModules());
    Engine::SceneFiles::Install(*world);
    for (const std::string& scene : world->sceneList()) {
        if (scene == "Initialization")
            continue; // starts the game itself: covered by the start-up tests
        EXPECT_TRUE(world->LoadSceneNow(scene)) << scene;
    }
    EXPECT_TRUE(Engine::GameObject::FindWithTag("InitialPoint"));
    const std::filesystem::path resources = std::filesystem::path(QR_ASSETS_DIR) / "resources";
    for (const auto& entry : std::filesystem::directory_iterator(resources)) {
        const std::string name = entry.path().stem().string();
        Engine::Template* prefab = Engine::Resources::Load(name);
        ASSERT_NE(prefab, nullptr) << name;
        EXPECT_NE(prefab->Build(), nullptr) << name;
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}
