/*
 * Checks how the scene loader reports the end of a load: at once for the scene that is already
 * active, after some frames for another one, and through the failure callback when the scene
 * cannot be had. The loader waits in a coroutine on a runner object, so the tests tick the world
 * by hand and then look at the callbacks, the active scene and the number of routines still
 * running. Each scene that gets built has one root object whose Start is counted.
 */
#include "Infrastructure/SceneLoader.h"
#include "support/TestWorld.h"

#include "Infrastructure/Services/ICoroutineRunner.h"
#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr double LOADER_FRAME = 1.0 / 60.0;

class LoaderRoutineRunner : public Behaviour, public Infrastructure::Services::ICoroutineRunner {
public:
    // The qualified call reaches the base implementation; an unqualified one would call this
    // override again without end.
    Coroutine StartCoroutine(Routine routine) override { return Behaviour::StartCoroutine(std::move(routine)); }
};

class StartCounter : public Behaviour {
public:
    // Shared by all instances, so the count outlives the scene objects and the fixture has to
    // reset it for each test.
    static inline int started = 0;
    void Start() override { ++started; }
};

class SceneLoaderLoads : public ::testing::Test {
protected:
    TestWorld world;
    // Must be declared before the loader, which is constructed from it.
    LoaderRoutineRunner& runner = GameObject::Create("Runner").AddComponent<LoaderRoutineRunner>();
    Infrastructure::SceneLoader loader{runner};

    SceneLoaderLoads() {
        // The runner has to survive the scene change, since the coroutine that waits for the new
        // scene and calls back runs on it.
        world.DontDestroyOnLoad(runner.gameObject());
        world.SetSceneList({"Initialization", "Menu", "Broken"});
        // Returning false makes "Broken" a scene that is in the list but cannot be built.
        // "Nowhere", used further down, fails earlier because it is not in the list.
        world.SetSceneBuilder([](Scene& scene) {
            if (scene.name() == "Broken")
                return false;
            auto root = std::make_unique<GameObject>(scene.name());
            root->AddComponent<StartCounter>();
            scene.AddRootObject(std::move(root));
            return true;
        });
        world.LoadSceneNow("Initialization");
        // Drops starts from the setup scene, so a count of 1 in a test belongs to the scene it
        // loaded.
        StartCounter::started = 0;
    }
};

} // namespace

TEST_F(SceneLoaderLoads, TheActiveSceneCallsBackInsideLoadAndLoadsNothing) {
    const GameObject* before = world.activeScene().rootObjects().front().get();
    bool called = false;
    loader.Load("Initialization", [&] { called = true; });
    EXPECT_TRUE(called);
    world.Tick(LOADER_FRAME);
    // The same root object after a frame proves that the scene was not rebuilt.
    EXPECT_EQ(world.activeScene().rootObjects().front().get(), before);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(SceneLoaderLoads, AnotherSceneCallsBackOnceLoadedAndStarted) {
    int calls = 0;
    loader.Load("Menu", [&] {
        ++calls;
        EXPECT_EQ(world.activeScene().name(), "Menu");
        EXPECT_EQ(StartCounter::started, 1);
    });
    // Load returns before the scene is ready, so the callback cannot have run yet. Five frames are
    // enough for it to arrive, and it must not come twice.
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 5; ++i)
        world.Tick(LOADER_FRAME);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneLoaderLoads, NoCallbackIsAllowedOnBothPaths) {
    loader.Load("Initialization");
    loader.Load("Menu");
    for (int i = 0; i < 5; ++i)
        world.Tick(LOADER_FRAME);
    EXPECT_EQ(world.activeScene().name(), "Menu");
}

TEST_F(SceneLoaderLoads, AnUnknownSceneIsLoggedNeverCalledBackAndNotPolledForever) {
    LogCapture log;
    bool called = false;
    loader.Load("Nowhere", [&] { called = true; });
    for (int i = 0; i < 5; ++i)
        world.Tick(LOADER_FRAME);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.HasError("Nowhere"));
    // With no scene to wait for, the waiting routine must end by itself instead of checking every
    // frame.
    EXPECT_EQ(world.routines().RunningCount(), 0u);
    EXPECT_EQ(world.activeScene().name(), "Initialization");
}

// A level whose file is broken must lead somewhere: the failure callback runs once, the loaded scene stays.
TEST_F(SceneLoaderLoads, ASceneThatCannotBeBuiltCallsOnFailedOnceAndKeepsTheActiveScene) {
    LogCapture log;
    // The two ways to fail give different reasons, and the message must name both the scene and
    // the reason.
    const std::pair<const char*, const char*> cases[] = {{"Broken", "failed to load"}, {"Nowhere", "not in the build"}};
    for (const auto& [scene, reason] : cases) {
        SCOPED_TRACE(scene);
        int loaded = 0;
        std::vector<std::string> failures;
        loader.Load(
            scene, [&] { ++loaded; }, [&](const std::string& why) { failures.push_back(why); });
        for (int i = 0; i < 5; ++i)
            world.Tick(LOADER_FRAME);
        EXPECT_EQ(loaded, 0);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures.front().find(scene), std::string::npos) << failures.front();
        EXPECT_NE(failures.front().find(reason), std::string::npos) << failures.front();
        EXPECT_EQ(world.activeScene().name(), "Initialization");
        EXPECT_EQ(world.routines().RunningCount(), 0u);
    }
}
