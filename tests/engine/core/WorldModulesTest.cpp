/*
 * Fills the world's module slots with fakes and checks when in a frame they step and in what order
 * they are destroyed. Modules, recording behaviours and a routine write to one shared log, so a
 * single list of strings shows how their calls interleave. A test installs modules, creates
 * objects, clears the log of the set-up calls and then ticks or destroys the world.
 */
#include "core/EngineModule.h"
#include "core/GameObject.h"
#include "core/Routine.h"
#include "core/World.h"
#include "support/CallLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Engine;

namespace {

constexpr double MODULE_FRAME = 1.0 / 60.0;

using Calls = std::vector<std::string>;

/// A module for one slot that writes "<name>.Step" for each step and "<name>.destroyed" when it goes.
template <ModuleSlot S> class FakeModule final : public EngineModule {
public:
    static constexpr ModuleSlot SLOT = S;
    FakeModule(CallLog& log, std::string name) : _log(log), _name(std::move(name)) {}
    ~FakeModule() override { _log.Add(_name + ".destroyed"); }
    void Step() override { _log.Add(_name + ".Step"); }

private:
    CallLog& _log;
    std::string _name;
};

/// Records its lifecycle calls, and from Start a routine that waits a frame, then for that frame's end.
class Walker : public RecordingBehaviour {
public:
    using RecordingBehaviour::RecordingBehaviour;
    // Set by the test after AddComponent, because the inherited constructor does not fill it. It
    // has to be set before the second tick, in which the routine first writes to it.
    CallLog* log = nullptr;
    void Start() override {
        // The base call keeps "Walker.Start" in the log, which this override would otherwise drop.
        RecordingBehaviour::Start();
        StartCoroutine(Waits());
    }

private:
    // Started in frame 1, it runs up to the first wait. In frame 2 it resumes after Update, then
    // waits again and resumes after the Render step of that same frame.
    Routine Waits() {
        co_await NextFrame{};
        log->Add("routine.NextFrame");
        co_await EndOfFrame{};
        log->Add("routine.EndOfFrame");
    }
};

class WorldModules : public ::testing::Test {
protected:
    template <ModuleSlot S> void Install(const char* name) {
        world->Install(std::make_unique<FakeModule<S>>(log, name));
    }
    void InstallEverySlot() {
        Install<ModuleSlot::Render>("Render");
        Install<ModuleSlot::Visibility>("Visibility");
        Install<ModuleSlot::Animation>("Animation");
        Install<ModuleSlot::Navigation>("Navigation");
        Install<ModuleSlot::Physics>("Physics");
        Install<ModuleSlot::Audio>("Audio");
        Install<ModuleSlot::Interface>("Interface");
        Install<ModuleSlot::Input>("Input");
    }

    CallLog log; // outlives the world, whose teardown still reports
    // Held by pointer so that a test can destroy the world with reset() and read the log
    // afterwards.
    std::unique_ptr<World> world = std::make_unique<World>();
};

} // namespace

TEST_F(WorldModules, EachFrameStepsTheModulesAtTheirPointsAroundUpdateAndLateUpdate) {
    InstallEverySlot(); // in reverse: the order of stepping is the world's, not the order of installing
    Walker& walker = GameObject::Create("Walker").AddComponent<Walker>(&log);
    walker.log = &log;
    // Drops the Awake and OnEnable entries, which were written while the component was being
    // added. Start is still to come, as it runs within the first tick.
    log.Clear();

    world->Tick(MODULE_FRAME);
    EXPECT_EQ(log.calls,
              (Calls{"Input.Step", "Interface.Step", "Walker.Start", "Physics.Step", "Walker.Update", "Navigation.Step",
                     "Animation.Step", "Walker.LateUpdate", "Visibility.Step", "Audio.Step", "Render.Step"}));
    // The second frame has no Start, and it is the first in which the routine's waits can end.
    log.Clear();
    world->Tick(MODULE_FRAME);
    EXPECT_EQ(log.calls, (Calls{"Input.Step", "Interface.Step", "Physics.Step", "Walker.Update", "routine.NextFrame",
                                "Navigation.Step", "Animation.Step", "Walker.LateUpdate", "Visibility.Step",
                                "Audio.Step", "Render.Step", "routine.EndOfFrame"}));
}

TEST_F(WorldModules, AWorldWithoutAModuleSkipsItsStepAndFindsNothing) {
    Install<ModuleSlot::Physics>("Physics");
    EXPECT_NE(world->Find<FakeModule<ModuleSlot::Physics>>(), nullptr);
    EXPECT_EQ(world->Find<FakeModule<ModuleSlot::Render>>(), nullptr);
    world->Tick(MODULE_FRAME);
    EXPECT_EQ(log.calls, (Calls{"Physics.Step"}));
}

// The modules were installed as Render, Physics, Audio and go in reverse. Scene objects go before
// persistent ones, so Walker is destroyed ahead of Kept although it was created later.
TEST_F(WorldModules, ModulesGoAfterEverySceneObjectNewestFirst) {
    Install<ModuleSlot::Render>("Render");
    Install<ModuleSlot::Physics>("Physics");
    Install<ModuleSlot::Audio>("Audio");
    GameObject& kept = GameObject::Create("Kept");
    kept.AddComponent<RecordingBehaviour>(&log);
    world->DontDestroyOnLoad(kept);
    GameObject::Create("Walker").AddComponent<RecordingBehaviour>(&log);
    // Lets Start and the first frame's calls happen now, so that after the clear the log holds the
    // teardown alone.
    world->Tick(MODULE_FRAME);
    log.Clear();

    world.reset();
    EXPECT_EQ(log.calls, (Calls{"Walker.OnDisable", "Walker.OnDestroy", "Kept.OnDisable", "Kept.OnDestroy",
                                "Audio.destroyed", "Physics.destroyed", "Render.destroyed"}));
}

// The second physics module has the same type as the first, so the names tell them apart. The old
// one is gone before the next line runs, without waiting for a tick. The replacement counts as
// newly installed, but Render comes later still and is therefore destroyed before it.
TEST_F(WorldModules, ReplacingAModuleDestroysTheOldOneAtOnceAndTheNewOneGoesFirst) {
    Install<ModuleSlot::Physics>("Physics");
    Install<ModuleSlot::Audio>("Audio");
    Install<ModuleSlot::Physics>("Physics 2");
    EXPECT_EQ(log.calls, (Calls{"Physics.destroyed"}));
    world->Uninstall<FakeModule<ModuleSlot::Audio>>();
    Install<ModuleSlot::Render>("Render");
    // Discards what the replacement and the uninstall wrote, so Audio must not turn up again in
    // the teardown list.
    log.Clear();

    world.reset();
    EXPECT_EQ(log.calls, (Calls{"Render.destroyed", "Physics 2.destroyed"}));
}
