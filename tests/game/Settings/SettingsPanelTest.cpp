/*
 * Plays the running game's settings panel and options page through clicks, sliders and gamepad
 * presses. The tests check what takes effect at once, what waits until the panel is left, and
 * where each value ends up. Two stores are kept apart: the progress record, read with
 * StoredProgress(), and the options text in the player preferences. Tests that need stored values
 * write them before the game starts, then open the panel from the menu. The gamepad tests and the
 * quality tests build on the same fixture.
 */
#include "Infrastructure/Services/DialogueService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/HUD_Element.h"
#include "Settings/Options.h"
#include "Settings/OptionsPage.h"
#include "audio/AudioMixer.h"
#include "core/World.h"
#include "data/PlayerPrefs.h"
#include "localization/LocalizationSettings.h"
#include "localization/LocalizeStringEvent.h"
#include "render/Camera.h"
#include "render/QualitySettings.h"
#include "support/RealGame.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"

namespace {

class SettingsPanel : public RealGame {
protected:
    void SetUp() override {
        RealGame::SetUp();
        // The locale is set through a static call and does not belong to one test's world, so it
        // is put to English before each test and again afterwards.
        Engine::LocalizationSettings::SetSelectedLocale({"en"});
    }
    void TearDown() override {
        Engine::LocalizationSettings::SetSelectedLocale({"en"});
        RealGame::TearDown();
    }

    // Hidden objects are searched too, because tests ask about panels that are closed at that
    // moment. The first component with the name wins; a missing name records a failure and returns
    // nullptr.
    template <typename T> T* Named(const std::string& name) {
        for (T* component : world->FindObjectsOfType<T>(true))
            if (component->gameObject().name() == name)
                return component;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }

    void OpenSettings() {
        StartGame();
        WaitForScene("Menu");
        ASSERT_TRUE(Click("SettingsButton"));
    }

    // The tracks come in the order of the trace, so a comparison also catches a track that starts
    // twice or too early.
    std::vector<std::string> Tracks() const {
        std::vector<std::string> tracks;
        for (const nlohmann::json& line : TraceLines())
            if (line["event"] == "music_track")
                tracks.push_back(line["track"]);
        return tracks;
    }
};

} // namespace

TEST_F(SettingsPanel, AFirstStartShowsTheRecordsDefaults) {
    OpenSettings();
    // Starts at a value other than the expected 0, so the check cannot pass unless the mixer
    // filled it in.
    float music = -1.0f;
    ASSERT_TRUE(Engine::AudioMixer::Main().GetFloat("Music", music));
    EXPECT_EQ(music, 0.0f);
    EXPECT_EQ(Named<Engine::Slider>("SensitivitySlider")->value(), 2.0f);
    EXPECT_TRUE(Named<Engine::Toggle>("QualityMediumToggle")->isOn());
    EXPECT_FALSE(Named<Engine::Toggle>("QualityHighToggle")->isOn());
    // The button of the language in use cannot be pressed; that is how the panel marks the current
    // choice.
    EXPECT_FALSE(Named<Engine::Button>("EnglishButton")->interactable());
    EXPECT_TRUE(Named<Engine::Button>("RussianButton")->interactable());
}

TEST_F(SettingsPanel, ALanguageChangesAtOnceAndIsStoredWhenThePanelIsLeft) {
    OpenSettings();
    ASSERT_TRUE(Click("RussianButton"));
    EXPECT_EQ(Engine::LocalizationSettings::SelectedLocale()->Identifier, "ru");
    EXPECT_FALSE(Named<Engine::Button>("RussianButton")->interactable());
    EXPECT_TRUE(Named<Engine::Button>("EnglishButton")->interactable());
    ASSERT_TRUE(Click("BackSettingsButton"));
    EXPECT_EQ(StoredProgress()["SettingsProgress"]["LocaleIndex"], 1);
    EXPECT_EQ(StoredProgress()["GameProgress"]["CurrentScene"], "Room_1"); // the game part is left as it was
}

TEST_F(SettingsPanel, QualityIsAppliedOnlyWhenTheSettingsAreSaved) {
    OpenSettings();
    ASSERT_TRUE(Click("QualityHighToggle"));
    // Still the medium level 1: the click has only marked the choice, and leaving the panel
    // applies level 2.
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
    ASSERT_TRUE(Click("BackSettingsButton"));
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(StoredProgress()["SettingsProgress"]["QualityLevel"], 2);
}

TEST_F(SettingsPanel, VolumeSlidersDriveTheMixerAndTheRecord) {
    OpenSettings();
    Named<Engine::Slider>("MusicSlider")->SetValue(-20.0f);
    float music = 0.0f;
    Engine::AudioMixer::Main().GetFloat("Music", music);
    // The mixer is read before the panel is left, so this shows the slider acting at once; the
    // record is checked only after the way back.
    EXPECT_EQ(music, -20.0f);
    ASSERT_TRUE(Click("BackSettingsButton"));
    EXPECT_EQ(StoredProgress()["SettingsProgress"]["MusicVolume"], -20.0);
}

TEST_F(SettingsPanel, TheMenuPlaysItsTrackAndEveryLevelStartsTheCalmOne) {
    StartGame();
    WaitForScene("Menu");
    ASSERT_TRUE(Click("NewGameButton"));
    WaitForScene("Room_1");
    // Exactly two entries are allowed, so neither the menu nor the level may start its track a
    // second time.
    EXPECT_EQ(Tracks(), (std::vector<std::string>{"menu", "calm"}));
}

namespace {

class StoredQuality : public SettingsPanel, public ::testing::WithParamInterface<int> {};

// The position in this list is the quality level: 0 low, 1 medium, 2 high. The loop below relies
// on that order.
const char* const QUALITY_TOGGLES[] = {"QualityLowToggle", "QualityMediumToggle", "QualityHighToggle"};

} // namespace

// Opening the panel sets its toggles from the record and leaving it saves them again. A stored 0
// or 2 shows that this round trip does not fall back to the medium default.
TEST_P(StoredQuality, OutlivesAVisitToTheSettingsPanel) {
    const int stored = GetParam();
    // For level 2 the text becomes {"SettingsProgress":{"QualityLevel":2}}. It has to be stored
    // before the game starts.
    StoreProgress(R"({"SettingsProgress":{"QualityLevel":)" + std::to_string(stored) + "}}");
    OpenSettings();
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ(Named<Engine::Toggle>(QUALITY_TOGGLES[level])->isOn(), level == stored) << QUALITY_TOGGLES[level];
    ASSERT_TRUE(Click("BackSettingsButton"));
    EXPECT_EQ(StoredProgress()["SettingsProgress"]["QualityLevel"], stored);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), stored);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, StoredQuality, ::testing::Values(0, 1, 2));

// The subtitles toggle switches the dialogue service at once and is kept with the preferences, not in the record.
TEST_F(SettingsPanel, TheSubtitlesToggleIsAPreferenceOutsideTheRecord) {
    OpenSettings();
    Engine::Toggle* toggle = Named<Engine::Toggle>("SubtitlesToggle");
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->isOn()) << "on when never set";
    ASSERT_TRUE(Click("SubtitlesToggle"));
    auto* service =
        Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Services::DialogueService>();
    ASSERT_TRUE(service);
    EXPECT_FALSE(service->SubsVisibility());
    // The fallback passed here is true, so false can only come from a stored value.
    EXPECT_FALSE(Settings::Options::GetBool(Settings::Options::SUBTITLES, true));
    ASSERT_TRUE(Click("BackSettingsButton"));
    // The whole record is searched as text, so the name would be found at any depth.
    EXPECT_EQ(StoredProgress().dump().find("Subtitles"), std::string::npos);
}

// The second page: reached from the settings panel, showing what is stored, and back again to where the player was.
TEST_F(SettingsPanel, MoreOptionsOpensTheOptionsPageWithTheStoredOptionsAndBackReturnsToTheSettings) {
    {
        // A separate store writes the file before the game starts, and the block ends its life
        // before then. "Future" is a key the page does not show and must still be there at the
        // end.
        Engine::PreferenceStore store;
        store.Load(folder);
        store.SetString(Settings::Options::KEY, R"({"FieldOfView": 85, "SubtitleSize": 2, "Future": 1})");
        ASSERT_TRUE(store.Save());
    }
    OpenSettings();
    ASSERT_TRUE(Click("MoreOptionsButton"));
    Ticks(1);
    EXPECT_FALSE(Named<Engine::Button>("BackSettingsButton")->gameObject().activeInHierarchy());
    EXPECT_EQ(Named<Engine::Slider>("FieldOfView")->value(), 85.0f);
    // A stored SubtitleSize of 2 selects the large size, and the medium toggle has to give way.
    EXPECT_TRUE(Named<Engine::Toggle>("SubtitlesLarge")->isOn());
    EXPECT_FALSE(Named<Engine::Toggle>("SubtitlesMedium")->isOn());
    EXPECT_EQ(Named<Engine::LocalizeStringEvent>("Difficulty")->tableEntryReference(), "Complexity_Normal")
        << "the difficulty the menu has chosen, in words";

    // Neither switch has a stored value yet and both are on by default, so one click each should
    // store false.
    ASSERT_TRUE(Click("HeadBob"));
    ASSERT_TRUE(Click("Subtitles"));
    ASSERT_TRUE(Click("OptionsBack"));
    Ticks(2);
    EXPECT_FALSE(Named<Engine::Toggle>("SubtitlesToggle")->isOn()) << "the first page shows the switch as changed";
    EXPECT_TRUE(Named<Engine::Button>("BackSettingsButton")->gameObject().activeInHierarchy());
    // The selection returns to the button that opened the page, so a gamepad player goes on from
    // there.
    EXPECT_EQ(Engine::EventSystem::current()->currentSelectedGameObject()->name(), "MoreOptionsButton");
    ASSERT_TRUE(Click("BackSettingsButton"));
    const nlohmann::json options = nlohmann::json::parse(Engine::PlayerPrefs::GetString(Settings::Options::KEY));
    // Three stored keys and two clicked ones, nothing more: options that were only shown are not
    // written out as defaults.
    EXPECT_EQ(options,
              (nlohmann::json{
                  {"FieldOfView", 85}, {"SubtitleSize", 2}, {"Future", 1}, {"HeadBob", false}, {"Subtitles", false}}));
    EXPECT_EQ(StoredProgress().dump().find("HeadBob"), std::string::npos) << "never inside the save record";
}

namespace {

class SettingsByGamepad : public SettingsPanel {
protected:
    // The button is down for one frame and up for the next, so presses in a row reach the game as
    // separate ones.
    void Press(Engine::GamepadButton button) {
        Input().QueueGamepadButton(button, true);
        Ticks(1);
        Input().QueueGamepadButton(button, false);
        Ticks(1);
    }
    std::string Selected() const {
        const Engine::GameObject* selected = Engine::EventSystem::current()->currentSelectedGameObject();
        return selected ? selected->name() : std::string("(nothing)");
    }
    /// Steps down until `name` is selected; false when it is not reached in a few steps.
    bool DownTo(const std::string& name) {
        // The limit of eight steps ends the loop when the name cannot be reached; if it is
        // selected already, nothing is pressed.
        for (int step = 0; step < 8 && Selected() != name; ++step)
            Press(Engine::GamepadButton::DpadDown);
        return Selected() == name;
    }
};

} // namespace

TEST_F(SettingsByGamepad, TheGamepadAloneReachesTheOptionsPageFromTheMenuAndBacksOutPanelByPanel) {
    StartGame();
    WaitForScene("Menu");
    ASSERT_TRUE(DownTo("SettingsButton"));
    Press(Engine::GamepadButton::South);
    ASSERT_TRUE(Named<Engine::Button>("BackSettingsButton")->gameObject().activeInHierarchy());
    // Straight down the panel, past every control in order (English is the language in use, so not pressable).
    std::vector<std::string> walked;
    for (int step = 0; step < 7; ++step) {
        Press(Engine::GamepadButton::DpadDown);
        walked.push_back(Selected());
    }
    // Of the three quality toggles only the medium one, which is on, appears: going down passes
    // that row in a single step.
    EXPECT_EQ(walked, (std::vector<std::string>{"RussianButton", "MusicSlider", "SoundsSlider", "SensitivitySlider",
                                                "QualityMediumToggle", "SubtitlesToggle", "MoreOptionsButton"}));
    ASSERT_EQ(Selected(), "MoreOptionsButton");
    Press(Engine::GamepadButton::South);
    ASSERT_TRUE(world->FindObjectOfType<Settings::OptionsPage>());
    EXPECT_EQ(Selected(), "Windowed");

    // Each press closes one layer: the first leaves the options page for the settings, the second
    // leaves the settings for the menu.
    Press(Engine::GamepadButton::East);
    EXPECT_FALSE(world->FindObjectOfType<Settings::OptionsPage>());
    EXPECT_EQ(Selected(), "MoreOptionsButton");
    Press(Engine::GamepadButton::East);
    EXPECT_FALSE(Named<Engine::Button>("BackSettingsButton")->gameObject().activeInHierarchy());
    EXPECT_TRUE(Named<Engine::Button>("NewGameButton")->gameObject().activeInHierarchy());
}

// Options stored earlier are in effect in a level from its first frame: the markers there and the player's camera.
TEST_F(SettingsPanel, StoredOptionsHoldInALevelLoadedLater) {
    {
        Engine::PreferenceStore store;
        store.Load(folder);
        // The test never touches these options in the panel, so the values found later come from
        // this text.
        store.SetString(Settings::Options::KEY, R"({"HideInterface": true, "FieldOfView": 80, "MasterVolume": -6})");
        ASSERT_TRUE(store.Save());
    }
    StartGame();
    WaitForScene("Menu");
    float master = 0.0f;
    ASSERT_TRUE(Engine::AudioMixer::Main().GetFloat("Master", master));
    EXPECT_EQ(master, -6.0f) << "in the menu already";
    ASSERT_TRUE(Click("NewGameButton"));
    WaitForScene("Room_1");
    const std::vector<HUD_Element*> markers = world->FindObjectsOfType<HUD_Element>(true);
    // With no markers the loop below would check nothing and still pass.
    ASSERT_FALSE(markers.empty());
    for (const HUD_Element* marker : markers) {
        EXPECT_TRUE(marker->HiddenByPlayer()) << marker->gameObject().name();
        EXPECT_FALSE(marker->SpriteShown()) << marker->gameObject().name();
    }
    EXPECT_EQ(Engine::Camera::main()->fieldOfView(), 80.0f);
    // The mixer is reached through a static call, so the stored -6 is cleared here and does not
    // carry over into later tests.
    Engine::AudioMixer::Main().ClearFloat("Master");
}
