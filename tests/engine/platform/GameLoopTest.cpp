/*
 * Runs a GameLoop over a headless backend with a fixed step of 0.02 s and checks when it stops,
 * what input arrives in which frame and what its statistics report. A run ends through the frame
 * limit, a call to Application::Quit or a quit event in an automation script, and the tests of
 * these count one quitting notification. Small behaviours placed in the world act from inside a
 * frame: one records input and may quit, the other switches the scene. Limits, scripts and
 * measuring are set before Run, which returns the number of frames run.
 */
#include "platform/GameLoop.h"
#include "support/TestWorld.h"

#include "core/Application.h"
#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/World.h"
#include "input/InputSystem.h"
#include "platform/AutomationPlayer.h"
#include "platform/HeadlessBackend.h"
#include "platform/InputInstaller.h"

#include <gtest/gtest.h>

#include <regex>

using namespace Engine;

namespace {

/// Records, per frame, the keys the devices received in that frame; can ask to quit on a given frame.
class FrameProbe : public Behaviour {
public:
    GameLoop* loop = nullptr;
    // The frame count is already 1 during the first Update, so the default 0 matches no frame and
    // the probe does not quit.
    std::uint64_t quitOnFrame = 0;
    std::vector<std::string> keysPerFrame;

    void Update() override {
        std::string keys;
        // Names are joined without a separator, and a press and a release add the same name. "we"
        // therefore means two events, one for W and one for E.
        for (const InputEvent& event : InputSystem::Current()->frameEvents())
            keys += KeyNames().NameOf(event.Key);
        keysPerFrame.push_back(keys);
        if (Time::frameCount() == quitOnFrame)
            Application::Quit();
    }
};

class GameLoopTest : public ::testing::Test {
protected:
    // The quit request belongs to Application and not to the fixture, so it outlives a test.
    // Without the reset, a request left by one test could end the next run early.
    void SetUp() override { Application::ResetQuitRequest(); }
    void TearDown() override { Application::ResetQuitRequest(); }

    FrameProbe& AddProbe() {
        FrameProbe& probe = GameObject::Create("Probe").AddComponent<FrameProbe>();
        probe.loop = &loop;
        return probe;
    }

    void Script(const std::string& text) {
        AutomationScript script;
        script.Parse(text, "test.jsonl");
        loop.SetAutomation(std::make_unique<AutomationPlayer>(std::move(script), input));
    }

    // The order of these members matters. The input reference, the loop and the listener need the
    // world, and the loop needs the backend as well. Members are destroyed in reverse, so the
    // token goes before the counter and the world it refers to.
    TestWorld world;
    InputSystem& input = *world.Find<InputSystem>();
    HeadlessBackend backend{0.02};
    GameLoop loop{world, backend};
    int quits = 0;
    ListenerToken quitToken = world.quitting.Add([this] { ++quits; });
};

TEST_F(GameLoopTest, RunsTheFrameLimitAtTheFixedStepThenQuitsOnce) {
    loop.SetFrameLimit(25);
    EXPECT_EQ(loop.Run(), 25u);
    EXPECT_EQ(Time::frameCount(), 25u);
    // 25 frames of 0.02 s make 0.5 s.
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 0.5, 1e-9);
    EXPECT_EQ(quits, 1);
}

TEST_F(GameLoopTest, ZeroFramesRunsNothingButStillQuits) {
    loop.SetFrameLimit(0);
    EXPECT_EQ(loop.Run(), 0u);
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(quits, 1);
}

TEST_F(GameLoopTest, ApplicationQuitStopsAfterTheCurrentFrame) {
    FrameProbe& probe = AddProbe();
    probe.quitOnFrame = 7;
    // The limit lies well above the quit frame, so a result of 7 shows that the request ended the
    // run and not the limit. Frame 7 itself is still completed.
    loop.SetFrameLimit(100);
    EXPECT_EQ(loop.Run(), 7u);
    EXPECT_EQ(probe.keysPerFrame.size(), 7u);
    EXPECT_EQ(quits, 1);
}

TEST_F(GameLoopTest, ScriptEventsReachTheDevicesInTheirFrameOnly) {
    FrameProbe& probe = AddProbe();
    Script(R"({"frame":2,"type":"key_down","key":"W"}
{"frame":2,"type":"key_up","key":"W"}
{"t":0.06,"type":"key_down","key":"E"}
{"frame":5,"type":"quit"}
)");
    loop.SetFrameLimit(100);
    // The quit is due once five frames have run: no sixth frame starts.
    EXPECT_EQ(loop.Run(), 5u);
    // Events for "2 frames run" arrive in the third frame; 0.06 s (three steps of 0.02 s) is reached for the fourth.
    EXPECT_EQ(probe.keysPerFrame, (std::vector<std::string>{"", "", "w", "we", ""}))
        << "a key goes down and up at most once a frame: the release waits for the next";
    EXPECT_EQ(quits, 1);
}

TEST_F(GameLoopTest, StatsLineCountsTheMeasuredFrames) {
    loop.SetMeasureFrames(true);
    loop.SetFrameLimit(12);
    loop.Run();
    // The measured times vary between runs, so the pattern fixes their format with three decimals
    // and pins just the frame count.
    EXPECT_TRUE(
        std::regex_match(loop.StatsLine(), std::regex(R"(frame_ms median=\d+\.\d{3} p99=\d+\.\d{3} frames=12)")))
        << loop.StatsLine();
}

/// Asks for another scene once the given frame has run.
class SceneSwitcher : public Behaviour {
public:
    std::uint64_t onFrame = 0;
    std::string scene;

    void Update() override {
        // The comparison is for equality, so one request is made and not a new one in each later
        // frame.
        if (Time::frameCount() == onFrame)
            World::Current().LoadSceneAsync(scene);
    }
};

TEST_F(GameLoopTest, SceneStatsSplitTheFramesByTheActiveScene) {
    // This builder adds nothing and reports success, so the scene names need no content behind
    // them.
    world.SetSceneBuilder([](Scene&) { return true; });
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    // The switcher is created after "Menu" has been loaded, so that it lives in that scene and
    // runs from its first measured frame.
    SceneSwitcher& switcher = GameObject::Create("Switcher").AddComponent<SceneSwitcher>();
    switcher.onFrame = 3;
    switcher.scene = "Level";
    loop.SetMeasureFrames(true);
    loop.SetFrameLimit(10);
    loop.Run();

    const std::vector<std::string> lines = loop.SceneStatsLines();
    ASSERT_EQ(lines.size(), 2u);
    std::smatch menu, level;
    const std::regex line(
        R"(frame_ms scene=(\w+) median=\d+\.\d{3} p99=\d+\.\d{3} frames=(\d+) first_shown_s=(\d+\.\d{3}))");
    ASSERT_TRUE(std::regex_match(lines[0], menu, line)) << lines[0];
    ASSERT_TRUE(std::regex_match(lines[1], level, line)) << lines[1];
    EXPECT_EQ(menu[1], "Menu");
    EXPECT_EQ(level[1], "Level");
    // The request is made during frame 3, so frames 1 to 3 belong to "Menu". The load is
    // asynchronous and may finish a little later, so the exact split is left open, but the two
    // counts must add up to the 10 frames run.
    EXPECT_GE(std::stoi(menu[2]), 3);
    EXPECT_EQ(std::stoi(menu[2]) + std::stoi(level[2]), 10);
    EXPECT_LE(std::stod(menu[3]), std::stod(level[3]));
}

} // namespace
