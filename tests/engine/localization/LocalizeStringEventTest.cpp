/*
 * Checks that a string binding keeps a Text in step with its table, its entry and the selected
 * locale. Each test builds its objects in the fixture's fresh world, gives a binding a table and
 * key, then changes the locale or the reference and reads the text back at once, without ticking.
 * The selected locale and the tables folder are static state shared by all tests, so the fixture
 * puts both back.
 */
#include "LocalizationTestScene.h"

#include "core/GameObject.h"
#include "localization/LocalizeStringEvent.h"
#include "support/LogCapture.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::GameObject;
using Engine::LocalizeStringEvent;
using Engine::Text;

class LocalizationBinding : public LocalizationTestScene {
protected:
    // Names no Text: callers add one to the same object first, and the binding drives that one.
    LocalizeStringEvent& Bind(GameObject& object, const std::string& table, const std::string& key) {
        auto& binding = object.AddComponent<LocalizeStringEvent>();
        binding.SetReference(table, key);
        return binding;
    }
};

TEST_F(LocalizationBinding, BoundTextFollowsTheLocale) {
    GameObject& label = GameObject::Create("Label");
    Text& text = label.AddComponent<Text>();
    LocalizeStringEvent& binding = Bind(label, "Menu", "Play");
    EXPECT_EQ(text.text(), "Play");

    Select("ru");
    EXPECT_EQ(text.text(), "Играть");
    // Only the entry changes, so the string still comes from Menu and in Russian, the locale
    // selected at this point.
    binding.SetEntry("Door/Locked");
    EXPECT_EQ(text.text(), "Дверь заперта");
    Select("en");
    EXPECT_EQ(text.text(), "The door is locked");
}

TEST_F(LocalizationBinding, TableAndEntryCanChangeAtRunTime) {
    Engine::LocalizationDatabase::SetTablesFolder(std::string(QR_ASSETS_DIR) + "/localization");
    GameObject& label = GameObject::Create("Description");
    Text& text = label.AddComponent<Text>();
    LocalizeStringEvent& binding = label.AddComponent<LocalizeStringEvent>();
    text.SetText("kept");
    EXPECT_EQ(text.text(), "kept"); // nothing to show until a key is set

    binding.SetTable("UI");
    binding.SetEntry("Easy");
    EXPECT_EQ(text.text(), "Easy");
    // Set while English is selected; the switch after it must look up this entry, not the earlier
    // "Easy".
    binding.SetEntry("Hard");
    Select("ru");
    EXPECT_EQ(text.text(), "Трудная");
}

TEST_F(LocalizationBinding, DrivesAnotherTextAndReportsEachString) {
    GameObject& owner = GameObject::Create("Owner");
    GameObject& label = GameObject::Create("Label");
    Text& text = label.AddComponent<Text>();
    auto& binding = owner.AddComponent<LocalizeStringEvent>();
    std::vector<std::string> reported;
    // Added before the reference is set, so that the first string is reported too: "Play" from
    // SetReference, then one more from the switch.
    binding.OnUpdateString().AddListener([&](const std::string& s) { reported.push_back(s); });
    binding.SetText(&text);
    binding.SetReference("Menu", "Play");
    Select("ru");
    EXPECT_EQ(text.text(), "Играть");
    EXPECT_EQ(reported, (std::vector<std::string>{"Play", "Играть"}));
}

TEST_F(LocalizationBinding, SwitchedOffBindingCatchesUpWhenSwitchedOn) {
    GameObject& label = GameObject::Create("Label");
    Text& text = label.AddComponent<Text>();
    Bind(label, "Menu", "Play");
    label.SetActive(false);
    Select("ru");
    EXPECT_EQ(text.text(), "Play");
    label.SetActive(true);
    EXPECT_EQ(text.text(), "Играть");
}

TEST_F(LocalizationBinding, DestroyedBindingStopsListening) {
    GameObject& label = GameObject::Create("Label");
    label.AddComponent<Text>();
    Bind(label, "Menu", "Play");
    world.DestroyImmediate(label);
    Select("ru");
    EXPECT_FALSE(Engine::LocalizationSettings::SelectedLocaleChanged.HasListeners());
}

TEST_F(LocalizationBinding, MissingEntryIsShownAndLoggedOnce) {
    LogCapture capture;
    GameObject& label = GameObject::Create("Label");
    Text& text = label.AddComponent<Text>();
    LocalizeStringEvent& binding = Bind(label, "Menu", "Options");
    // Ten refreshes on top of the lookup made by Bind, yet a single error is allowed.
    for (int frame = 0; frame < 10; ++frame) {
        binding.RefreshString();
        world.Tick(1.0 / 60);
    }
    EXPECT_EQ(text.text(), "No translation found for 'Options' in Menu");
    EXPECT_EQ(capture.ErrorCount(), 1);
}
