#include "platform/AutomationPlayer.h"
#include "support/TestWorld.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "data/Trace.h"
#include "input/InputSystem.h"
#include "input/Touchscreen.h"
#include "platform/InputEventQueue.h"
#include "platform/InputForwarder.h"
#include "support/LogCapture.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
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

/// A world with an event system and one 200×80 button in the middle of a 1920×1080 screen, traced to a file.
class AutomationPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qr-automation-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        ASSERT_TRUE(Trace::Open(_folder / "trace.jsonl"));
        Canvas::SetScreenSize(1920, 1080);

        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& button = GameObject::Create("PlayButton");
        button.SetParent(&canvas);
        RectTransform& rect = button.AddComponent<RectTransform>();
        rect.SetAnchorMin({0.5f, 0.5f});
        rect.SetAnchorMax({0.5f, 0.5f});
        rect.SetSizeDelta({200.0f, 80.0f});
        button.AddComponent<Image>();
        button.AddComponent<Button>().onClick().AddListener([this] { ++clicks; });
    }

    void TearDown() override {
        Trace::Close();
        std::filesystem::remove_all(_folder);
    }

    /// Plays the script over some frames, as the frame loop does: due events first, then the frame.
    void Play(const std::string& text, int frames = 5) {
        AutomationScript script;
        script.Parse(text, "test.jsonl");
        ASSERT_EQ(script.errorCount(), 0);
        AutomationPlayer player(std::move(script), devices);
        for (int i = 0; i < frames; ++i) {
            player.ApplyDue();
            world.Tick(1.0 / 60);
        }
    }

    std::vector<std::string> TraceLines() {
        std::ifstream file(_folder / "trace.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path _folder;
    TestWorld world;
    InputEventQueue devices;
    int clicks = 0;
};

TEST_F(AutomationPlayerTest, ClickByNamePressesTheButtonAndIsTraced) {
    LogCapture log;
    Play(R"({"frame":2,"type":"click","name":"PlayButton"}
{"frame":3,"type":"click","name":"NoSuchButton"}
)");
    EXPECT_EQ(clicks, 1);
    const std::vector<std::string> lines = TraceLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        R"({"frame":2,"time":0.03333333333333333,"event":"automation_click","name":"PlayButton","clicked":true})");
    EXPECT_NE(lines[1].find(R"("name":"NoSuchButton","clicked":false)"), std::string::npos) << lines[1];
}

TEST_F(AutomationPlayerTest, PointerTouchAndKeysReachTheInterface) {
    struct Case {
        const char* script;
        int clicks;
    };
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
        {R"({"frame":1,"type":"key_down","key":"Tab"}
{"frame":2,"type":"key_down","key":"Enter"})",
         1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Play(c.script);
        EXPECT_EQ(clicks, c.clicks) << c.script;
    }
}

TEST_F(AutomationPlayerTest, DevicesGetEveryInputEventOfTheFrame) {
    AutomationScript script;
    script.Parse(R"({"frame":0,"type":"key_down","key":"W"}
{"frame":0,"type":"pointer_delta","dx":3,"dy":-2}
{"frame":0,"type":"click","name":"PlayButton"}
{"frame":0,"type":"gamepad_button","button":"start","down":true}
{"frame":1,"type":"quit"}
)",
                 "test.jsonl");
    AutomationPlayer player(std::move(script), devices);
    player.ApplyDue();
    ASSERT_EQ(devices.events().size(), 3u);
    EXPECT_EQ(devices.events()[0].Type, InputEventType::KeyDown);
    EXPECT_EQ(devices.events()[1].Delta, glm::vec2(3.0f, -2.0f));
    EXPECT_EQ(devices.events()[2].Button, "start");
    EXPECT_FALSE(player.quitRequested());
    world.Tick(1.0 / 60);
    player.ApplyDue();
    EXPECT_TRUE(player.quitRequested());
}

TEST_F(AutomationPlayerTest, ClickWithoutAnEventSystemIsTracedAsNotClicked) {
    world.DestroyImmediate(EventSystem::current()->gameObject());
    LogCapture log;
    Play(R"({"frame":0,"type":"click","name":"PlayButton"})", 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.HasWarning("no event system"));
    const std::vector<std::string> lines = TraceLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("name":"PlayButton","clicked":false)"), std::string::npos) << lines[0];
}

} // namespace

namespace {
/// Notes where the input devices have the primary finger when the interface hears it press.
class FingerProbe : public Behaviour, public IPointerDownHandler {
public:
    glm::vec2 devicesSaw{-1.0f};
    void OnPointerDown(const PointerEventData&) override {
        devicesSaw = InputSystem::touchscreen().primaryTouch().position;
    }
};
} // namespace

TEST_F(AutomationPlayerTest, TheInterfaceHearsAFingerAfterTheDevicesHaveTakenIt) {
    FingerProbe* finger = nullptr;
    for (GameObject* object : world.FindGameObjectsWithTag("Untagged"))
        if (object->name() == "PlayButton")
            finger = &object->AddComponent<FingerProbe>();
    ASSERT_NE(finger, nullptr);
    AutomationScript script;
    script.Parse(R"({"frame":1,"type":"touch_began","id":0,"x":950,"y":530})", "test.jsonl");
    AutomationPlayer player(std::move(script), devices);
    for (int i = 0; i < 3; ++i) {
        devices.Clear();
        player.ApplyDue();
        InputForwarder::Forward(devices.events()); // as the frame loop hands them to the devices
        world.Tick(1.0 / 60);
    }
    EXPECT_EQ(finger->devicesSaw, glm::vec2(950.0f, 530.0f));
}
