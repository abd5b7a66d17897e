/*
 * Tests the options page as a player meets it: opened from the pause panel, worked by mouse click,
 * gamepad or finger, and judged by what changes in the game. A test usually opens the page,
 * changes a control, and then checks the camera, light, subtitles, mixer or interface along with
 * the stored option. Some effects are checked while the page is still open, others after going
 * back through the pause panel into the running game. The audio mixer is shared by the whole
 * process, so the fixture puts it back after each test.
 */
#include "game/UI/PlayerInterfaceWorld.h"

#include "Player/CameraNoise.h"
#include "Player/HUD_Element.h"
#include "Settings/Options.h"
#include "Settings/OptionsApplier.h"
#include "Settings/OptionsPage.h"
#include "Subtitles/Subtitles_View.h"
#include "UI/InventoryViewer.h"
#include "UI/SelectionHighlight.h"
#include "audio/AudioMixer.h"
#include "data/PlayerPrefs.h"
#include "render/Camera.h"
#include "render/RenderSettings.h"
#include "render/SpriteRenderer.h"
#include "render/VirtualCamera.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"

#include <filesystem>
#include <variant>

using Engine::GamepadButton;
using Engine::Key;
using Settings::Options;

namespace {

/// The options page opened from the pause panel of the real player, in a bare room on a 1920 × 1080 screen.
class OptionsPageTest : public PlayerInterfaceWorld {
protected:
    // The main mixer outlives the test world. Levels and mono left set here would change the gains
    // and the starting state that later tests expect.
    void TearDown() override {
        Engine::AudioMixer& mixer = Engine::AudioMixer::Main();
        for (const char* parameter : {"Master", "Music", "Sounds", "Voices"})
            mixer.ClearFloat(parameter);
        mixer.SetMono(false);
        PlayerInterfaceWorld::TearDown();
    }

    // Expects a running game with no panel open, since Escape is what brings up the pause panel. A
    // failed ASSERT leaves only this helper, and the test that called it carries on.
    void OpenPage() {
        Press(Key::Escape);
        ASSERT_TRUE(Shown("PausePanel"));
        ASSERT_TRUE(Engine::EventSystem::current()->ClickByName("PauseOptionsButton"));
        Tick();
        ASSERT_TRUE(PageOpen());
    }
    bool PageOpen() const { return Engine::World::Current().FindObjectOfType<Settings::OptionsPage>() != nullptr; }
    /// Back from the page and out of the pause, into the running game.
    void Resume() {
        // Each Escape steps back one level: the first closes the page, the second ends the pause.
        Press(Key::Escape);
        ASSERT_FALSE(PageOpen());
        Press(Key::Escape);
        ASSERT_FALSE(Shown("PausePanel"));
    }
    // The object must exist and carry a T, as the component is dereferenced without a check.
    template <typename T> T& Control(const std::string& name) { return *Find(name).GetComponent<T>(); }
    void Click(const std::string& name) {
        ASSERT_TRUE(Engine::EventSystem::current()->ClickByName(name)) << name;
        Tick();
    }
    // The virtual camera the player's noise component works on. It is a different object from
    // Camera::main, whose view is checked separately once the game runs again.
    Engine::VirtualCamera& FollowCamera() { return *player->GetComponent<Player::CameraNoise>()->VirtualCamera; }
};

} // namespace

// The virtual camera must follow while the page is still open; the main camera is read only after
// resuming and two ticks. The stored value is read with a fallback of 0, so 90 cannot come from
// the fallback.
TEST_F(OptionsPageTest, TheFieldOfViewSliderTurnsThePlayersCameraAtOnceAndIsStored) {
    OpenPage();
    EXPECT_EQ(Control<Engine::Slider>("FieldOfView").value(), 60.0f) << "the default";
    Control<Engine::Slider>("FieldOfView").SetValue(90.0f);
    Tick();
    EXPECT_EQ(FollowCamera().fieldOfView(), 90.0f);
    EXPECT_EQ(TextOf("FieldOfViewValue"), "90°");
    Resume();
    Tick(2);
    EXPECT_EQ(Engine::Camera::main()->fieldOfView(), 90.0f);
    EXPECT_EQ(Options::GetFloat(Options::FIELD_OF_VIEW, 0.0f), 90.0f);
}

TEST_F(OptionsPageTest, WithCameraShakeOffTheViewStandsStill) {
    // Counts in how many of 30 frames the camera differs from where it stood at the start.
    // Rotation and position are compared exactly, so even the slightest sway counts, and 0 means
    // it never moved.
    const auto viewChanges = [this] {
        Engine::Transform& camera = Engine::Camera::main()->transform();
        const glm::quat first = camera.rotation();
        const glm::vec3 at = camera.position();
        int changed = 0;
        for (int frame = 0; frame < 30; ++frame) {
            Tick();
            changed += camera.rotation() != first || camera.position() != at;
        }
        return changed;
    };
    // Gives the player time to settle, so that the movement counted next comes from the shake and
    // not from the arrival in the room.
    Tick(30);
    EXPECT_GT(viewChanges(), 0) << "the view breathes at rest while the shake is on";

    OpenPage();
    Click("CameraShake");
    EXPECT_FALSE(Options::GetBool(Options::CAMERA_SHAKE, true));
    Resume();
    // The two ticks let the camera reach its resting pose before the reference for the second
    // count is taken.
    Tick(2);
    EXPECT_EQ(viewChanges(), 0);
    EXPECT_EQ(FollowCamera().noise().AmplitudeGain, 0.0f);
}

TEST_F(OptionsPageTest, BrightnessScalesTheLightTheSceneWasMadeWithAndTheCalibrationSymbolFollows) {
    // The light has to exist with its own colour before the page opens, because that colour is the
    // base each brightness is multiplied with.
    auto& light = Engine::GameObject::Create("Air").AddComponent<Engine::RenderSettings>();
    light.SetAmbientLight({0.04f, 0.02f, 0.01f, 1.0f});
    OpenPage();
    const glm::vec4 symbolBefore = Control<Engine::Image>("Symbol").color();
    // The order of the values matters. From a red of 0.04 they must give 0.08, 0.02 and 0.04;
    // multiplying the previous result instead would give 0.04 at the second step and fail there.
    // No tick is run, so the change has to happen within SetValue.
    for (const float brightness : {2.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(brightness);
        Control<Engine::Slider>("Brightness").SetValue(brightness);
        EXPECT_NEAR(light.ambientLight().r, 0.04f * brightness, 1e-6f) << "scaled, never compounded";
        EXPECT_NEAR(light.ambientLight().b, 0.01f * brightness, 1e-6f);
        EXPECT_NEAR(Control<Engine::Image>("Symbol").color().r, symbolBefore.r * brightness, 1e-6f);
    }
    EXPECT_EQ(TextOf("BrightnessHint"), "Adjust until the symbol is barely visible");
}

TEST_F(OptionsPageTest, TheSubtitleSizeChangesTheRowsPixelHeightAndTheBackgroundItsOpacity) {
    auto& view = *player->GetComponentInChildren<Subtitles_View>(true);
    OpenPage();
    struct Case {
        const char* toggle;
        float rowHeight;
        int fontSize;
    };
    // Medium comes last, and its row is still showing when the background opacity is changed
    // below.
    for (const Case& c :
         {Case{"SubtitlesLarge", 86, 62}, Case{"SubtitlesSmall", 56, 38}, Case{"SubtitlesMedium", 68, 48}}) {
        SCOPED_TRACE(c.toggle);
        Click(c.toggle);
        view.ShowSubtitles("Is someone there?", 4.0f);
        Tick();
        // Exactly one child means that each new subtitle has taken the place of the row from the
        // case before, so the row measured is the one made at the current size.
        ASSERT_EQ(view.transform().childCount(), 1u);
        Engine::GameObject& row = view.transform().GetChild(0).gameObject();
        EXPECT_FLOAT_EQ(row.GetComponent<Engine::RectTransform>()->screenRect().height, c.rowHeight);
        EXPECT_EQ(row.GetComponentInChildren<Engine::Text>()->fontSize(), c.fontSize);
    }
    EXPECT_GE(Settings::OptionsApplier::SUBTITLE_FONT_SIZES[1], 46) << "medium is at least 46 px at 1080p";

    // No new subtitle is shown after this, so the opacity must reach a row that is already on the
    // screen.
    Control<Engine::Slider>("SubtitleBackground").SetValue(0.25f);
    Tick();
    EXPECT_FLOAT_EQ(view.transform().GetChild(0).gameObject().GetComponent<Engine::Image>()->color().a, 0.25f);
    EXPECT_EQ(TextOf("SubtitleBackgroundValue"), "25%");
}

// A level of -20 dB is a gain of 10^(-20/20) = 0.1. Music and sounds get only the master's 0.1,
// while voices get master times their own level, 0.1 × 0.1 = 0.01. The label shows the gain as a
// percentage, hence 10%.
TEST_F(OptionsPageTest, MasterAndVoiceVolumesReachTheMixerAndMonoIsSwitchedThere) {
    Engine::AudioMixer& mixer = Engine::AudioMixer::Main();
    OpenPage();
    Control<Engine::Slider>("MasterVolume").SetValue(-20.0f);
    Control<Engine::Slider>("VoiceVolume").SetValue(-20.0f);
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.1f, 1e-5f) << "master is above music";
    EXPECT_NEAR(mixer.GroupGain("Sounds"), 0.1f, 1e-5f) << "and above sounds";
    EXPECT_NEAR(mixer.GroupGain("Voices"), 0.01f, 1e-6f) << "voices are sounds with a level of their own";
    EXPECT_EQ(TextOf("MasterVolumeValue"), "10%");

    EXPECT_FALSE(mixer.mono());
    Click("MonoAudio");
    EXPECT_TRUE(mixer.mono());
    EXPECT_TRUE(Options::GetBool(Options::MONO_AUDIO, false));
}

TEST_F(OptionsPageTest, HidingTheInterfaceHidesMarkersAndTheInventoryBarWhateverTheCullingSays) {
    Engine::GameObject& markerObject = Engine::GameObject::Create("Marker");
    markerObject.AddComponent<Engine::SpriteRenderer>();
    auto& marker = markerObject.AddComponent<HUD_Element>();
    marker.RegisterElement(*player);
    // The marker's sprite must be showing first, or its absence after the click would prove
    // nothing.
    Tick();
    ASSERT_TRUE(marker.SpriteShown());
    auto& bar = *player->GetComponentInChildren<UI::InventoryViewer>(true);

    OpenPage();
    Click("HideInterface");
    EXPECT_FALSE(marker.SpriteShown());
    // The bar is hidden through the alpha of its canvas group, so the object stays in place and
    // can still be looked up.
    ASSERT_TRUE(bar.gameObject().GetComponent<Engine::CanvasGroup>());
    EXPECT_EQ(bar.gameObject().GetComponent<Engine::CanvasGroup>()->alpha(), 0.0f);
    // The culling switching the marker off and on again does not bring it back.
    marker.SetEnabled(false);
    marker.SetEnabled(true);
    EXPECT_FALSE(marker.SpriteShown());

    // The second click switches the option back, and the marker and the bar must both return
    // without being registered or made again.
    Click("HideInterface");
    EXPECT_TRUE(marker.SpriteShown());
    EXPECT_EQ(bar.gameObject().GetComponent<Engine::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_TRUE(Shown("CentreDot")) << "the centre dot is not part of what hides";
}

TEST_F(OptionsPageTest, EscapeOrTheGamepadsEastButtonGoesBackToThePausePanel) {
    using Back = std::variant<Key, GamepadButton>;
    // A key and a gamepad button are different types, so the variant carries either one through
    // the same steps and the visit calls the Press that fits.
    for (const Back back : {Back{Key::Escape}, Back{GamepadButton::East}}) {
        SCOPED_TRACE(back.index() == 0 ? "Escape" : "east button");
        OpenPage();
        EXPECT_FALSE(Shown("PausePanel"));
        std::visit([this](auto control) { Press(control); }, back);
        EXPECT_FALSE(PageOpen());
        EXPECT_TRUE(Shown("PausePanel"));
        EXPECT_EQ(Selected(), "PauseOptionsButton") << "the player lands where they left";
        // Leaves the pause as well, because OpenPage in the next round needs the running game to
        // start from.
        Press(Key::Escape);
        ASSERT_FALSE(Shown("PausePanel"));
        Tick();
    }
}

// No pointer is used once the page is open: the first control must already be selected, and the
// highlight has to move along with the selection and leave the control it came from.
TEST_F(OptionsPageTest, TheGamepadAloneWalksThePageWithTheSelectionAlwaysMarked) {
    OpenPage();
    EXPECT_EQ(Selected(), "Windowed");
    EXPECT_TRUE(Find("Windowed").GetComponent<UI::SelectionHighlight>()->Shown());
    Press(GamepadButton::DpadDown);
    EXPECT_EQ(Selected(), "VerticalSync");
    EXPECT_TRUE(Find("VerticalSync").GetComponent<UI::SelectionHighlight>()->Shown());
    EXPECT_FALSE(Find("Windowed").GetComponent<UI::SelectionHighlight>()->Shown());
    // Vertical sync is on by default and South switches it off. The fallback of true makes sure
    // that the false was really stored.
    Press(GamepadButton::South);
    EXPECT_FALSE(Options::GetBool(Options::VERTICAL_SYNC, true));
    Press(GamepadButton::DpadDown);
    EXPECT_EQ(Selected(), "FieldOfView");
    Press(GamepadButton::DpadRight);
    EXPECT_GT(Options::GetFloat(Options::FIELD_OF_VIEW, 0.0f), 60.0f) << "a slider takes left and right itself";
    EXPECT_GT(FollowCamera().fieldOfView(), 60.0f);
}

TEST_F(OptionsPageTest, EveryTextOfThePageIsAtLeast18PixelsInTheSmallestWindow) {
    OpenPage();
    // The canvas scales its 1920 × 1080 reference down to 1280 × 720 by two thirds.
    const Engine::GameObject& page = Engine::World::Current().FindObjectOfType<Settings::OptionsPage>()->gameObject();
    std::vector<Engine::Text*> texts;
    page.GetComponentsInChildren(texts, true);
    // Guards against an empty or half-built page, on which the loop below would pass with little
    // or nothing to check.
    ASSERT_GT(texts.size(), 30u);
    // With the factor of two thirds, 27 is the smallest font size that passes: 27 × 2/3 = 18,
    // while 26 gives about 17.3.
    for (const Engine::Text* text : texts)
        EXPECT_GE(text->fontSize() * 720.0f / 1080.0f, 18.0f) << text->gameObject().name();
}

TEST_F(OptionsPageTest, AFingerAloneSwitchesAnOptionAndDragsASlider) {
    OpenPage();
    const auto centre = [this](const std::string& name) {
        return Find(name).GetComponent<Engine::RectTransform>()->screenRect().center();
    };
    // The point is read before the finger goes down, and the touch begins and ends there, which
    // makes it a tap and not a drag.
    const glm::vec2 mono = centre("MonoAudio");
    inputSystem.QueueTouch(0, Engine::TouchPhase::Began, mono);
    Tick();
    inputSystem.QueueTouch(0, Engine::TouchPhase::Ended, mono);
    Tick();
    EXPECT_TRUE(Options::GetBool(Options::MONO_AUDIO, false));

    // Along the field-of-view slider from its left end to its right end.
    const Engine::Rect slider = Find("FieldOfView").GetComponent<Engine::RectTransform>()->screenRect();
    // The finger stays one pixel inside each end so that it lands on the slider itself. The limit
    // of 98 below leaves some slack for the pixel missing on the right.
    inputSystem.QueueTouch(1, Engine::TouchPhase::Began, {slider.xMin() + 1.0f, slider.center().y});
    Tick();
    inputSystem.QueueTouch(1, Engine::TouchPhase::Moved, {slider.xMax() - 1.0f, slider.center().y});
    Tick();
    inputSystem.QueueTouch(1, Engine::TouchPhase::Ended, {slider.xMax() - 1.0f, slider.center().y});
    Tick();
    EXPECT_GT(FollowCamera().fieldOfView(), 98.0f);
}

TEST_F(OptionsPageTest, TheControlsButtonOpensTheControlsPageOrSaysOnceThatThereIsNone) {
    OpenPage();
    // The expected result depends on whether the controls page is among the assets, so the test
    // looks for the file and checks the branch that applies.
    const bool controlsPageMade =
        std::filesystem::exists(std::filesystem::path(QR_ASSETS_DIR) / "resources" / "ControlsPage.json");
    Click("ControlsButton");
    if (controlsPageMade) {
        EXPECT_FALSE(Shown("Content")) << "the options step aside for the controls";
        return;
    }
    // This second click is what tests the "once": two clicks may leave only one error in the log,
    // and the options page must stay open and visible.
    Click("ControlsButton");
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.HasError("ControlsPage"));
    EXPECT_TRUE(PageOpen());
    EXPECT_TRUE(Shown("Content"));
}
