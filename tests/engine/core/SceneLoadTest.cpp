/*
 * Loads scenes made by a builder callback and checks when a load completes, which lifecycle calls
 * it causes and what becomes of the previous scene. LoadSceneAsync hands back an operation that a
 * later Tick completes, while LoadSceneNow finishes before it returns. Recording components and
 * event listeners write to a log, which shows the order of the calls.
 */
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/World.h"
#include "support/CallLog.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr double LOAD_FRAME = 1.0 / 60.0;

class SceneLoading : public ::testing::Test {
protected:
    // Declared before the world so that it is destroyed after it: components still report to it
    // while the world is torn down.
    CallLog log;
    TestWorld world;

    SceneLoading() {
        // "Broken" is listed but its builder returns false, while "Nowhere" is not listed at all.
        // The two give the two ways in which a load can fail.
        world.SetSceneList({"First", "Second", "Broken"});
        world.SetSceneBuilder([this](Scene& scene) {
            if (scene.name() == "Broken")
                return false;
            // The root is put together on its own and then moved into the scene, which takes
            // ownership. Its Awake waits until the scene has been built.
            auto root = std::make_unique<GameObject>(scene.name() + "Root");
            root->AddComponent<RecordingBehaviour>(&log);
            scene.AddRootObject(std::move(root));
            return true;
        });
    }
};

} // namespace

TEST_F(SceneLoading, CompletesOnALaterFrameAfterAwakeEnableAndStart) {
    auto operation = world.LoadSceneAsync("First");
    EXPECT_FALSE(operation->isDone);
    EXPECT_TRUE(log.calls.empty());
    // Adding the listener after asking for the load is early enough, since nothing completes
    // before the next Tick.
    world.sceneLoaded.Add([&](const std::string& name) { log.Add("loaded " + name); });
    world.Tick(LOAD_FRAME);
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(world.activeScene().name(), "First");
    // There is a LateUpdate but no Update in this first frame, so the load takes effect between
    // those two phases.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"FirstRoot.Awake", "FirstRoot.OnEnable", "FirstRoot.Start",
                                                   "loaded First", "FirstRoot.LateUpdate"}));
}

TEST_F(SceneLoading, ANewSceneReplacesTheOldButPersistentObjectsSurvive) {
    world.LoadSceneNow("First");
    GameObject& kept = GameObject::Create("Kept");
    world.DontDestroyOnLoad(kept);
    // Ref turns false when its object is destroyed, so both objects can be tested after the
    // switch, where a raw pointer to the old root would dangle.
    Ref<GameObject> keptRef(kept);
    Ref<GameObject> firstRoot(world.activeScene().rootObjects().front().get());
    std::vector<std::string> unloaded;
    world.sceneUnloaded.Add([&](const std::string& name) { unloaded.push_back(name); });

    world.LoadSceneAsync("Second");
    world.Tick(LOAD_FRAME);
    EXPECT_FALSE(firstRoot);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(world.activeScene().name(), "Second");
    EXPECT_EQ(unloaded, (std::vector<std::string>{"First"}));
    EXPECT_NE(std::find(log.calls.begin(), log.calls.end(), "FirstRoot.OnDestroy"), log.calls.end());
}

TEST_F(SceneLoading, ALoadAskedDuringAFrameCompletesOnTheNextFrame) {
    world.Tick(LOAD_FRAME);
    auto operation = world.LoadSceneAsync("First");
    const auto askedAt = Time::frameCount();
    // This relies on "First" being loadable, because a failed operation leaves isDone false and
    // the loop would not end.
    while (!operation->isDone)
        world.Tick(LOAD_FRAME);
    EXPECT_EQ(Time::frameCount(), askedAt + 1);
}

// An unlisted name fails at the request itself, before a tick. A listed scene whose builder fails
// is found out during the tick, and its operation ends with failed set and isDone still false. In
// both cases "First" stays active.
TEST_F(SceneLoading, UnknownOrBrokenScenesFailWithAMessageAndKeepTheCurrentScene) {
    world.LoadSceneNow("First");
    LogCapture capture;
    auto unknown = world.LoadSceneAsync("Nowhere");
    EXPECT_TRUE(unknown->failed);
    EXPECT_TRUE(capture.HasError("Nowhere"));
    auto broken = world.LoadSceneAsync("Broken");
    world.Tick(LOAD_FRAME);
    EXPECT_TRUE(broken->failed);
    EXPECT_FALSE(broken->isDone);
    EXPECT_TRUE(capture.HasError("Broken"));
    EXPECT_EQ(world.activeScene().name(), "First");
    EXPECT_FALSE(world.LoadSceneNow("Nowhere"));
}

namespace {
class MovesItselfToPersistent : public Behaviour {
public:
    void Awake() override { World::Current().DontDestroyOnLoad(gameObject()); }
};
} // namespace

// The first root takes itself out of the scene's root list while the roots are being awakened. A
// loop that walked that list by index would then find "Second" moved to index 0, go on to index 1
// and skip it.
TEST(SceneLoadingOrder, ARootLeavingTheSceneInAwakeDoesNotSkipTheNextRoot) {
    CallLog log;
    TestWorld world;
    world.SetSceneBuilder([&log](Scene& scene) {
        auto first = std::make_unique<GameObject>("First");
        first->AddComponent<MovesItselfToPersistent>();
        scene.AddRootObject(std::move(first));
        auto second = std::make_unique<GameObject>("Second");
        second->AddComponent<RecordingBehaviour>(&log);
        scene.AddRootObject(std::move(second));
        return true;
    });
    ASSERT_TRUE(world.LoadSceneNow("Start"));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Second.Awake", "Second.OnEnable", "Second.Start"}));
}

namespace {
class FindsTheCameraInAwake : public Behaviour {
public:
    bool found = false;
    void Awake() override { found = GameObject::FindWithTag("MainCamera") != nullptr; }
};
} // namespace

// The player is added before the camera on purpose: its Awake comes first and must already find
// the camera by tag. With the camera first, the lookup could succeed even if objects were
// activated one at a time.
TEST(SceneLoadingOrder, EveryObjectOfTheSceneIsActiveBeforeTheFirstAwake) {
    TestWorld world;
    world.SetSceneBuilder([](Scene& scene) {
        auto player = std::make_unique<GameObject>("Player");
        player->AddComponent<FindsTheCameraInAwake>();
        scene.AddRootObject(std::move(player));
        auto camera = std::make_unique<GameObject>("Camera");
        camera->SetTag("MainCamera");
        scene.AddRootObject(std::move(camera));
        return true;
    });
    ASSERT_TRUE(world.LoadSceneNow("Start"));
    EXPECT_TRUE(world.FindObjectOfType<FindsTheCameraInAwake>()->found);
}
