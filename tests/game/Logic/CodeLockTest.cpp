/*
 * Tests the code lock from a single wheel up to real input events. LoneWheel builds one wheel by
 * hand and counts frames to check wrapping and the repeat while held. HallLock works in the hall,
 * turns the wheels through the panel's inputs and reads the outcome from the lock, the progress
 * record and the trace. Restart loads the hall again from that record, so tests set or clear
 * GameProgress.Code before it, while Code() saves into it. The last test installs an input system
 * and sends keys, gamepad buttons, scrolling and pointer drags.
 */
#include "game/Logic/HallWorld.h"

#include "Logic/CodeViewer.h"
#include "Logic/Interactive/Door.h"
#include "UI/CodeLockPanel.h"
#include "UI/CodeWheelInput.h"
#include "core/Random.h"
#include "input/InputSystem.h"
#include "platform/InputInstaller.h"

#include <string>
#include <vector>

using Logic::CodeLockControlller;

namespace {

/// One wheel on its own with its three digit texts, turned by writing ChangeVector directly.
class LoneWheel : public InteractionWorld {
protected:
    void SetUp() override {
        Engine::GameObject& made = Engine::GameObject::Create("Wheel");
        wheel = &made.AddComponent<CodeLockControlller>();
        wheel->CurrentNumberText = &Engine::GameObject::Create("Current").AddComponent<Engine::Text>();
        wheel->UpNumberText = &Engine::GameObject::Create("Above").AddComponent<Engine::Text>();
        wheel->DownNumberText = &Engine::GameObject::Create("Below").AddComponent<Engine::Text>();
        // Notes the frame of each step, so a test can check the timing as well as the final
        // number.
        wheel->OnChanged.Add([this] { steps.push_back(frame); });
        // The wheel's start runs only now that its three text fields are set.
        world.RunPendingStarts();
    }
    /// Holds the control for that many frames, then lets go for one.
    void Hold(float y, int frames) {
        wheel->SetChangeVector({0.0f, y});
        for (int i = 0; i < frames; ++i) {
            // Counted before the tick, so the first held frame is 1. The release tick below is not
            // counted: after a hold of 72 frames the next hold begins at 73.
            ++frame;
            Tick();
        }
        // A frame at rest ends the hold, so the next one steps at once.
        wheel->SetChangeVector({0.0f, 0.0f});
        Tick();
    }
    std::vector<std::string> Shown() const {
        return {wheel->UpNumberText->text(), wheel->CurrentNumberText->text(), wheel->DownNumberText->text()};
    }

    CodeLockControlller* wheel = nullptr;
    int frame = 0;
    std::vector<int> steps;
};

using Digits = std::vector<std::string>;

/// The hall's code lock with its panel open, turned through the panel's own inputs.
class HallLock : public HallWorld {
protected:
    UI::CodeLockPanel& Panel() { return Get<UI::CodeLockPanel>("CabinetCodeLock"); }
    UI::CodeWheelInput& Input(int index) { return Get<UI::CodeWheelInput>("Wheel" + std::to_string(index) + "Body"); }

    /// Turns a wheel one step as a tap on its arrow does.
    void Step(int index, int direction) {
        Input(index).HoldPointer(direction);
        // Two frames are far below the half-second repeat, so this hold makes a single step; the
        // two frames at rest let the next Step count as a new hold.
        Tick(2);
        Input(index).HoldPointer(0);
        Tick(2);
    }
    /// Turns every wheel up from 0 to its digit of `code`.
    void Dial(const std::string& code) {
        // The wheels must start at 0: "0120" leaves wheel 0 alone, turns wheel 1 once and wheel 2
        // twice.
        for (int i = 0; i < static_cast<int>(code.size()); ++i)
            for (int n = 0; n < code[i] - '0'; ++n)
                Step(i, 1);
    }
    std::string Code() {
        // The save is a side effect to reckon with: a code that was only drawn enters the record
        // here and is what the next Restart loads.
        Save();
        return progress.GameProgress.Code;
    }
    /// The digits the torn page's reading view shows.
    std::string PageDigits() {
        std::string digits;
        for (int i = 0; i < 4; ++i)
            digits += TextOf("CodeDigit" + std::to_string(i));
        return digits;
    }
    std::vector<nlohmann::json> CabinetSwings() {
        std::vector<nlohmann::json> swings;
        // The trace runs on across restarts, so the swings of earlier loads are counted too.
        for (const nlohmann::json& line : Traced("door_swing_started"))
            if (line["door"] == "CabinetDoor")
                swings.push_back(line);
        return swings;
    }
};

} // namespace

TEST_F(LoneWheel, AWheelWrapsAtBothEndsWithItsNeighbours) {
    Hold(-1.0f, 1);
    EXPECT_EQ(Shown(), (Digits{"8", "9", "0"})) << "down from 0";
    Hold(1.0f, 1);
    EXPECT_EQ(Shown(), (Digits{"9", "0", "1"})) << "up from 9";
    EXPECT_EQ(wheel->CurrentNumber(), 0);
    Hold(0.0f, 3);
    // Hold makes vertical vectors only, so this one is set directly; from 0 the step down wraps to
    // 9.
    wheel->SetChangeVector({1.0f, 0.0f});
    Tick();
    EXPECT_EQ(wheel->CurrentNumber(), 9) << "a sideways turn counts as down";
}

TEST_F(LoneWheel, HoldingAWheelForOnePointTwoSecondsStepsItThreeTimes) {
    // At 60 frames a second, 72 frames are 1.2 seconds; a fourth step would come in frame 91.
    Hold(1.0f, 72);
    EXPECT_EQ(steps, (std::vector<int>{1, 31, 61})) << "at once, then after each further half second";
    EXPECT_EQ(wheel->CurrentNumber(), 3);
    Hold(1.0f, 1);
    EXPECT_EQ(steps.back(), 73) << "a new hold steps at once again";
}

TEST_F(HallLock, AZeroCodeOpensOnlyAfterAWheelHasStepped) {
    progress.GameProgress.Code = "0000";
    Restart();
    Panel().Open();
    Tick(30);
    EXPECT_FALSE(Lock().IsLockOpened()) << "wheels resting at 0 have not been turned";
    // The wheels now read 0010, which does not match. The step back restores 0000, this time
    // through a change.
    Step(2, 1);
    EXPECT_FALSE(Lock().IsLockOpened());
    Step(2, -1);
    EXPECT_TRUE(Lock().IsLockOpened());
    EXPECT_EQ(Traced("code_lock_opened").size(), 1u);
    ASSERT_EQ(CabinetSwings().size(), 1u) << "OnOpen swings the cabinet door";
    EXPECT_EQ(quests->DoneQuests().size(), 1u) << "and completes the cabinet quest";
}

TEST_F(HallLock, TheSeedFixesTheDrawAndEachLoadBeforeASaveDrawsAgain) {
    Engine::Random::InitState(11);
    Restart();
    const std::string first = Code();
    // Code() has just saved the first draw, and Restart would load it again if it were not
    // cleared. The generator is not reseeded here, so it carries on to a different code.
    progress.GameProgress.Code.clear();
    Restart();
    const std::string second = Code();
    EXPECT_EQ(first.size(), 4u);
    EXPECT_NE(first, second) << "nothing was saved between the two loads";

    Engine::Random::InitState(11);
    progress.GameProgress.Code.clear();
    Restart();
    EXPECT_EQ(Code(), first) << "the same seed draws the same code";
}

TEST_F(HallLock, TheFirstVisitShowsTheDigitsJustDrawnAndTheyOpenTheLock) {
    const std::string drawn = Lock().DrawnCode();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(PageDigits(), drawn) << "nothing is saved yet, and the page already shows the code";

    // A page that reads the record after the lock takes the drawn code from it.
    auto& viewer = Get<Logic::CodeViewer>("CodeNoteReader");
    // Overwrites all four digits, so the comparison below holds only if LoadProgress writes the
    // page anew.
    viewer.ShowCode("----");
    Infrastructure::Data::PlayerProgress unsaved;
    viewer.LoadProgress(unsaved);
    EXPECT_EQ(PageDigits(), drawn);

    progress.GameProgress.Code.clear();
    Restart();
    EXPECT_EQ(PageDigits(), Lock().DrawnCode()) << "a load before any save draws again, and the page follows";
    const std::string shown = PageDigits();
    Panel().Open();
    Dial(shown);
    EXPECT_TRUE(Lock().IsLockOpened()) << "the digits on the page open the lock";
    EXPECT_EQ(Code(), shown) << "the first save keeps the code the page shows";
}

TEST_F(HallLock, TheSavedCodeStaysAcrossSavesAndDeathsAndTheDisplayShowsIt) {
    const std::string saved = Code();
    for (int death = 0; death < 3; ++death) {
        SCOPED_TRACE(death);
        Restart();
        // Code() saves as it reads, so each round covers a load and a save.
        EXPECT_EQ(Code(), saved);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TextOf("CodeDigit" + std::to_string(i)), std::string(1, saved[i]));

    Panel().Open();
    Dial(saved);
    EXPECT_TRUE(Lock().IsLockOpened()) << "the digits on the page open the lock";
}

TEST_F(HallLock, AnOpenedLockLoadsOpenAndNoWheelOpensItAgain) {
    progress.GameProgress.Code = "0100";
    Restart();
    Panel().Open();
    Step(1, 1);
    ASSERT_TRUE(Lock().IsLockOpened());
    Save();
    EXPECT_TRUE(progress.GameProgress.IsLockOpen);

    Restart();
    EXPECT_TRUE(Lock().IsLockOpened());
    EXPECT_EQ(CabinetSwings().size(), 2u) << "OnLoaded swings the cabinet door open at the load";
    Panel().Open();
    // With the other wheels at 0, the right code is met again wherever this one stands: from 0 the
    // step up dials 0100, and from 1 the steps up and down return to it. The trace must still hold
    // a single opening.
    Step(1, 1);
    Step(1, -1);
    EXPECT_EQ(Traced("code_lock_opened").size(), 1u);
    Save();
    EXPECT_EQ(progress.GameProgress.Code, "0100") << "a saved code is never replaced";
}

TEST_F(HallLock, UsingTheLockOpensItsPanelWhoseKeysMouseWheelAndArrowsTurnTheWheels) {
    Engine::InputSystem& input = Engine::InputInstaller::Install(world);
    // Later checks are relative to this count: opening the panel adds one release and closing it
    // takes that back.
    const int releases = input.cursor().releases();
    const glm::vec3 at = Find("CabinetCodeLock").transform().position();
    Aim({at.x + 1.2f, at.y, at.z}, at);
    Tick();
    Use();
    ASSERT_TRUE(Panel().IsOpen());
    EXPECT_EQ(input.cursor().releases(), releases + 1) << "the pointer is free while the panel is open";

    input.QueueKey(Engine::Key::RightArrow, true);
    Tick();
    input.QueueKey(Engine::Key::RightArrow, false);
    input.QueueKey(Engine::Key::UpArrow, true);
    Tick(3);
    input.QueueKey(Engine::Key::UpArrow, false);
    Tick(2);
    EXPECT_EQ(Panel().ChosenWheel(), 1);
    EXPECT_EQ(Wheel(1).CurrentNumber(), 1) << "the up arrow key turns the chosen wheel";

    input.QueueGamepadButton(Engine::GamepadButton::DpadLeft, true);
    Tick();
    input.QueueGamepadButton(Engine::GamepadButton::DpadLeft, false);
    // Wheel 0 has not been turned yet, so one step down wraps it to 9.
    input.QueueGamepadButton(Engine::GamepadButton::DpadDown, true);
    Tick(3);
    input.QueueGamepadButton(Engine::GamepadButton::DpadDown, false);
    Tick(2);
    EXPECT_EQ(Wheel(0).CurrentNumber(), 9) << "the d-pad chooses and turns as the keys do";

    const Engine::Rect wheel3 = Find("Wheel3Body").GetComponent<Engine::RectTransform>()->screenRect();
    // The pointer moves over wheel 3 first, because scrolling turns the wheel beneath it.
    input.QueuePointerMove(wheel3.center());
    Engine::InputEvent scroll;
    scroll.Type = Engine::InputEventType::Scroll;
    scroll.Delta = {0.0f, 2.0f};
    input.Push(scroll);
    Tick(6);
    EXPECT_EQ(Wheel(3).CurrentNumber(), 2) << "two notches over a wheel are two steps";

    Engine::EventSystem& events = *Engine::EventSystem::current();
    const Engine::Rect arrow = Find("Wheel2Down").GetComponent<Engine::RectTransform>()->screenRect();
    events.PointerDown(arrow.center());
    Tick(3);
    events.PointerUp(arrow.center());
    Tick(2);
    EXPECT_EQ(Wheel(2).CurrentNumber(), 9) << "pressing the arrow below turns the wheel down";

    const Engine::Rect body = Find("Wheel2Body").GetComponent<Engine::RectTransform>()->screenRect();
    events.PointerDown(body.center());
    // Fourteen moves of 10, one a frame, add up to 140. The arrow press left wheel 2 at 9, so two
    // steps up pass 0 and end at 1.
    for (int i = 1; i <= 14; ++i) {
        events.PointerMove(body.center() + glm::vec2(0.0f, 10.0f * static_cast<float>(i)));
        Tick();
    }
    // Released where the last move ended, so letting go adds no further distance to the drag.
    events.PointerUp(body.center() + glm::vec2(0.0f, 140.0f));
    Tick(6);
    EXPECT_EQ(Wheel(2).CurrentNumber(), 1) << "an upward drag of two steps' length turns the wheel up twice";

    input.QueueKey(Engine::Key::Escape, true);
    Tick();
    input.QueueKey(Engine::Key::Escape, false);
    Tick();
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(input.cursor().releases(), releases);
}
