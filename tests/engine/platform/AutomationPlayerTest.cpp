/*
 * Plays short scripts, one JSON object per line, against a world with a single button and checks
 * what reaches the devices, the interface, the trace file and the log. A frame has two halves:
 * ApplyDue hands over the script's due lines, then the world's tick lets the input system and the
 * interface take them. The trace is both a record and an input, since a line with "after" waits
 * until a matching event has been written to it. Frames count from 0, so a line for frame 2 is
 * applied just before the third tick.
 */
#include "platform/AutomationPlayer.h"
#include "support/TestWorld.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "data/Trace.h"
#include "input/InputSystem.h"
#include "input/Touchscreen.h"
#include "platform/InputInstaller.h"
#include "support/LogCapture.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/EventSystem.h"
#include "ui/IPointerDownHandler.h"
#include "ui/Image.h"
#include "ui/PointerEventData.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include <fstream>

#include <stdlib.h>

using namespace Engine;

namespace {

// Script times turn into whole frames at this step: 0.05 s is three frames and 0.1 s is six.
constexpr double PLAYBACK_FRAME = 1.0 / 60;

/// A world with its input (the devices, then the interface), an event system and one 200×80 button in the middle
/// of a 1920×1080 screen, traced to a file.
class AutomationPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so the pattern must be a string of
        // its own that can be changed.
        std::string pattern = (std::filesystem::temp_directory_path() / "qr-automation-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        ASSERT_TRUE(Trace::Open(_folder / "trace.jsonl"));
        Canvas::SetScreenSize(1920, 1080);

        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& object = GameObject::Create("PlayButton");
        object.SetParent(&canvas);
        RectTransform& rect = object.AddComponent<RectTransform>();
        // With both anchors at the middle, the size delta is the whole size. The button spans x
        // 860 to 1060 and y 500 to 580, so (965, 538) and (950, 530) hit it and (100, 100) misses.
        rect.SetAnchorMin({0.5f, 0.5f});
        rect.SetAnchorMax({0.5f, 0.5f});
        rect.SetSizeDelta({200.0f, 80.0f});
        object.AddComponent<Image>();
        button = &object.AddComponent<Button>();
        button->onClick().AddListener([this] { ++clicks; });
    }

    void TearDown() override {
        // The trace file lies in this folder, so it is closed before the folder goes. The world is
        // still alive here, because members are destroyed after TearDown.
        Trace::Close();
        std::filesystem::remove_all(_folder);
    }

    std::unique_ptr<AutomationPlayer> Player(const std::string& text) {
        AutomationScript script;
        // The name given here is the one that warnings put before the line number, as in
        // "test.jsonl:2".
        script.Parse(text, "test.jsonl");
        EXPECT_EQ(script.errorCount(), 0);
        return std::make_unique<AutomationPlayer>(std::move(script), input);
    }

    /// One frame as the frame loop runs it: the script's due events first, then the frame.
    void Frame(AutomationPlayer& player) {
        player.ApplyDue();
        world.Tick(PLAYBACK_FRAME);
    }

    /// Plays the script over some frames.
    void Play(const std::string& text, int frames = 5) {
        std::unique_ptr<AutomationPlayer> player = Player(text);
        for (int i = 0; i < frames; ++i)
            Frame(*player);
    }

    std::vector<std::string> TraceLines() {
        // Reads the file from the start on each call, while the trace is still open for writing,
        // so a test sees the lines that have reached the file by then.
        std::ifstream file(_folder / "trace.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    /// The frames of the trace lines of an event.
    std::vector<int> FramesOf(const std::string& event) {
        // Relies on "frame" being the first key of a line: the text after the first colon starts
        // with the number and stoi stops at the comma, so a line that begins {"frame":2,"time":
        // gives 2.
        std::vector<int> frames;
        for (const std::string& line : TraceLines())
            if (line.find("\"event\":\"" + event + "\"") != std::string::npos)
                frames.push_back(std::stoi(line.substr(line.find(':') + 1)));
        return frames;
    }

    std::filesystem::path _folder;
    TestWorld world;
    InputSystem& input = *world.Find<InputSystem>();
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(AutomationPlayerTest, ClickByNamePressesTheButtonAndIsTraced) {
    LogCapture log;
    Play(R"({"frame":2,"type":"click","name":"PlayButton"}
{"frame":3,"type":"click","name":"NoSuchButton","timeout":0}
)");
    EXPECT_EQ(clicks, 1);
    const std::vector<std::string> lines = TraceLines();
    ASSERT_EQ(lines.size(), 2u);
    // The whole line is compared, so the order of the keys and the digits of the time count too:
    // frame 2 begins after two ticks, at 2/60 s.
    EXPECT_EQ(
        lines[0],
        R"({"frame":2,"time":0.03333333333333333,"event":"automation_click","name":"PlayButton","clicked":true})");
    EXPECT_NE(lines[1].find(R"("name":"NoSuchButton","clicked":false)"), std::string::npos) << lines[1];
    EXPECT_TRUE(log.HasWarning("test.jsonl:2: 'NoSuchButton' could not be clicked within 0 s")) << "named by line";
}

TEST_F(AutomationPlayerTest, PointerTouchAndKeysReachTheInterface) {
    struct Case {
        const char* script;
        int clicks;
    };
    // The cases share one world, so what a case leaves pressed would still be down in the next.
    // The pointer and touch cases release what they press, and the one that leaves keys down comes
    // last.
    const Case cases[] = {
        {R"({"frame":1,"type":"pointer_down","x":960,"y":540}
{"frame":2,"type":"pointer_up","x":965,"y":538})",
         1},
        {R"({"frame":1,"type":"pointer_down","x":960,"y":540,"button":"right"}
{"frame":2,"type":"pointer_up","x":960,"y":540,"button":"right"})",
         0},
        {R"({"frame":1,"type":"pointer_down","x":100,"y":100}
{"frame":2,"type":"pointer_up","x":100,"y":100})",
         0},
        {R"({"frame":1,"type":"touch_began","id":0,"x":950,"y":530}
{"frame":2,"type":"touch_ended","id":0,"x":950,"y":530})",
         1},
        {R"({"frame":1,"type":"key_down","key":"tab"}
{"frame":2,"type":"key_down","key":"enter"})",
         1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Play(c.script);
        EXPECT_EQ(clicks, c.clicks) << c.script;
    }
}

TEST_F(AutomationPlayerTest, DevicesGetEveryInputEventOfTheFrameInOrder) {
    std::unique_ptr<AutomationPlayer> player = Player(R"({"frame":0,"type":"key_down","key":"W"}
{"frame":0,"type":"pointer_delta","dx":3,"dy":-2}
{"frame":0,"type":"click","name":"PlayButton"}
{"frame":0,"type":"gamepad_button","button":"start","down":true}
{"frame":1,"type":"quit"}
)");
    Frame(*player);
    const std::vector<InputEvent>& events = input.frameEvents();
    // Four lines are due at frame 0 but three events arrive: a click by name goes to the button
    // without passing through the devices.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Key, Key::W);
    EXPECT_EQ(events[1].Delta, glm::vec2(3.0f, -2.0f));
    EXPECT_EQ(events[2].GamepadButton, GamepadButton::Start);
    EXPECT_TRUE(input.keyboard().IsPressed(Key::W));
    EXPECT_TRUE(input.gamepad().IsPressed(GamepadButton::Start));
    EXPECT_FALSE(player->quitRequested());
    // ApplyDue alone raises the flag, with no tick after it, so a loop can stop before it runs the
    // frame.
    player->ApplyDue();
    EXPECT_TRUE(player->quitRequested());
}

TEST_F(AutomationPlayerTest, WindowAndScriptEventsOfOneFrameReachDevicesAndInterfaceInOrder) {
    // The window's press and the script's release arrive for the same frame: the devices take the press, then the
    // release waits a frame (one change of a button a frame); the interface hears exactly what the devices took.
    std::unique_ptr<AutomationPlayer> player = Player(R"({"frame":0,"type":"pointer_up","x":960,"y":540}
{"frame":0,"type":"key_down","key":"w"})");
    InputEvent press;
    press.Type = InputEventType::PointerDown;
    press.Position = {960.0f, 540.0f};
    input.Push(press); // as the window backend does while it pumps its events, before the script
    Frame(*player);
    // Press, release and key were waiting. The release is held back, but the key behind it is not,
    // so two events remain.
    ASSERT_EQ(input.frameEvents().size(), 2u);
    EXPECT_EQ(input.frameEvents()[0].Type, InputEventType::PointerDown);
    EXPECT_EQ(input.frameEvents()[1].Type, InputEventType::KeyDown);
    EXPECT_TRUE(input.mouse().IsPressed(MouseButton::Left));
    EXPECT_TRUE(EventSystem::current()->IsPointerDown(0)) << "the interface took the press with the devices";
    EXPECT_EQ(clicks, 0);

    // Ticked without the player: the held release comes out of the input system, not out of the
    // script.
    world.Tick(PLAYBACK_FRAME);
    ASSERT_EQ(input.frameEvents().size(), 1u);
    EXPECT_EQ(input.frameEvents()[0].Type, InputEventType::PointerUp);
    EXPECT_FALSE(input.mouse().IsPressed(MouseButton::Left));
    EXPECT_EQ(clicks, 1) << "and the release a frame later, with the devices again";
}

TEST_F(AutomationPlayerTest, ALineAfterATraceEventWaitsForItThenForItsDelay) {
    std::unique_ptr<AutomationPlayer> player =
        Player(R"({"after":{"event":"door_swing_ended","door":"Gate"},"type":"key_down","key":"w"}
{"after":{"event":"door_swing_ended","door":"Gate"},"delay":0.05,"type":"key_down","key":"f"}
{"after":{"event":"automation_click","name":"PlayButton"},"type":"key_down","key":"c"}
{"frame":4,"type":"click","name":"PlayButton"})");
    for (int frame = 0; frame < 3; ++frame)
        Frame(*player);
    EXPECT_TRUE(input.frameEvents().empty());
    Trace::Write("door_swing_ended", {{"door", "Other"}});
    Frame(*player);
    EXPECT_TRUE(input.frameEvents().empty()) << "another door is not the one awaited";

    // Only the fields the script names have to match, so the extra "open" does no harm.
    Trace::Write("door_swing_ended", {{"door", "Gate"}, {"open", true}}); // during the fourth frame, say
    Frame(*player);
    EXPECT_TRUE(input.keyboard().IsPressed(Key::W)) << "due as the next frame begins";
    EXPECT_FALSE(input.keyboard().IsPressed(Key::F));
    // The click stands last in the script and is due in this same frame. Its trace line releases
    // the line before it at once, not a frame later.
    EXPECT_TRUE(input.keyboard().IsPressed(Key::C)) << "the click's own trace line lets the line after it go";
    // W came at frame 4, so F is due at 4 + 3 = 7: frames 5 and 6 pass without it.
    Frame(*player);
    Frame(*player);
    EXPECT_FALSE(input.keyboard().IsPressed(Key::F)) << "0.05 s is three frames";
    Frame(*player);
    EXPECT_TRUE(input.keyboard().IsPressed(Key::F));
}

TEST_F(AutomationPlayerTest, AClickWaitsUntilItsButtonCanBeClicked) {
    // A curtain over the whole screen, then a switched-off button, as the menu is while it fades in.
    GameObject& curtainCanvas = GameObject::Create("CurtainCanvas");
    curtainCanvas.AddComponent<RectTransform>();
    // The higher order puts this canvas above the button's, and the anchors from corner to corner
    // stretch the curtain over all of it.
    curtainCanvas.AddComponent<Canvas>().SetSortingOrder(10);
    GameObject& curtain = GameObject::Create("Curtain");
    curtain.SetParent(&curtainCanvas);
    RectTransform& cover = curtain.AddComponent<RectTransform>();
    cover.SetAnchorMin({0.0f, 0.0f});
    cover.SetAnchorMax({1.0f, 1.0f});
    curtain.AddComponent<Image>();
    CanvasGroup& fade = curtain.AddComponent<CanvasGroup>();
    button->gameObject().SetActive(false);

    LogCapture log;
    std::unique_ptr<AutomationPlayer> player = Player(R"({"frame":0,"type":"click","name":"PlayButton"})");
    // One obstacle falls before each frame: the button is inactive at frame 0, not interactable at
    // 1 and covered at 2, so frame 3 is the first that can click.
    Frame(*player);
    button->gameObject().SetActive(true);
    button->SetInteractable(false);
    Frame(*player);
    button->SetInteractable(true);
    Frame(*player);
    EXPECT_EQ(clicks, 0) << "the curtain is over it";
    fade.SetBlocksRaycasts(false);
    Frame(*player);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(FramesOf("automation_click"), std::vector<int>{3});
    EXPECT_FALSE(log.HasWarning("Cannot click")) << "waiting is not failing";
}

TEST_F(AutomationPlayerTest, AClickThatNeverBecomesPossibleTimesOutLogsAndTheScriptGoesOn) {
    button->SetInteractable(false);
    LogCapture log;
    std::unique_ptr<AutomationPlayer> player = Player(R"({"frame":1,"type":"click","name":"PlayButton","timeout":0.1}
{"after":{"event":"automation_click","name":"PlayButton","clicked":false},"type":"key_down","key":"w"}
{"frame":3,"type":"key_down","key":"d"})");
    // The click is tried from frame 1 and 0.1 s is six frames, so it runs out at frame 7. This
    // loop ends with frame 6.
    for (int frame = 0; frame < 7; ++frame)
        Frame(*player);
    EXPECT_FALSE(log.HasWarning("could not be clicked")) << "a tenth of a second from frame 1 is not over yet";
    EXPECT_TRUE(input.keyboard().IsPressed(Key::D)) << "a waiting click holds back no other line";
    EXPECT_FALSE(input.keyboard().IsPressed(Key::W));
    Frame(*player);
    EXPECT_TRUE(log.HasWarning("test.jsonl:1: 'PlayButton' could not be clicked within 0.1 s"));
    EXPECT_EQ(FramesOf("automation_click"), std::vector<int>{7});
    EXPECT_EQ(clicks, 0);
    // The line waiting for "clicked":false is let go in the very frame that gives up the click.
    EXPECT_TRUE(input.keyboard().IsPressed(Key::W)) << "the skipped click is traced as not clicked";
}

TEST_F(AutomationPlayerTest, AClickWithoutAnEventSystemTimesOutSayingSo) {
    world.DestroyImmediate(EventSystem::current()->gameObject());
    LogCapture log;
    Play(R"({"frame":0,"type":"click","name":"PlayButton","timeout":0})", 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.HasWarning("no event system"));
    const std::vector<std::string> lines = TraceLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("name":"PlayButton","clicked":false)"), std::string::npos) << lines[0];
}

TEST_F(AutomationPlayerTest, AScreenshotLineAsksForAPictureInTheDataFolder) {
    std::vector<std::filesystem::path> taken;
    std::unique_ptr<AutomationPlayer> player = Player(R"({"frame":2,"type":"screenshot","file":"shots/menu.png"})");
    player->SetPictureTaker(_folder, [&](const std::filesystem::path& file) { taken.push_back(file); });
    for (int frame = 0; frame < 4; ++frame)
        Frame(*player);
    EXPECT_EQ(taken, std::vector<std::filesystem::path>{_folder / "shots/menu.png"});

    LogCapture log;
    Play(R"({"frame":0,"type":"screenshot","file":"menu.png"})", 1);
    EXPECT_EQ(log.ErrorCount(), 0) << "without a renderer (headless) the line is only noted";
}

/// Notes where the input devices have the primary finger when the interface hears it press.
class FingerProbe : public Behaviour, public IPointerDownHandler {
public:
    // Starts at a place no touch in these scripts has, so a press that is never heard fails the
    // comparison.
    glm::vec2 devicesSaw{-1.0f};
    void OnPointerDown(const PointerEventData&) override {
        // Asks the devices and not the event, because the event's own position could be right even
        // if the devices were still behind.
        devicesSaw = InputSystem::Current()->touchscreen().primaryTouch().position;
    }
};

TEST_F(AutomationPlayerTest, TheInterfaceHearsAFingerAfterTheDevicesHaveTakenIt) {
    FingerProbe& finger = button->gameObject().AddComponent<FingerProbe>();
    Play(R"({"frame":1,"type":"touch_began","id":0,"x":950,"y":530})", 3);
    EXPECT_EQ(finger.devicesSaw, glm::vec2(950.0f, 530.0f));
}

} // namespace
