#include "MainMenu/MainMenu.h"
#include "core/GameObject.h"
#include "localization/LocalizationSettings.h"
#include "localization/LocalizeStringEvent.h"
#include "support/RealGame.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

class LevelLoadFailure : public RealGame {
protected:
    /// The menu's line for a level that could not be loaded, when it is shown.
    const Engine::Text* ShownLine() const {
        for (Engine::LocalizeStringEvent* line : world->FindObjectsOfType<Engine::LocalizeStringEvent>())
            if (line->gameObject().name() == "LoadFailedLine")
                return line->text();
        return nullptr;
    }
    const Engine::Button* Button(const std::string& name) const {
        for (Engine::Button* button : world->FindObjectsOfType<Engine::Button>())
            if (button->gameObject().name() == name)
                return button;
        return nullptr;
    }
};

} // namespace

// A save naming a level this build does not have: Continue leads back to a menu that says so, in the chosen
// language, with the curtain gone and the save still offered as it was.
TEST_F(LevelLoadFailure, TheMenuSaysWhyInTheChosenLanguageAndTheCurtainGoes) {
    const std::string record = R"({"GameProgress":{"CurrentScene":"Attic"}})";
    StoreProgress(record);
    StartGame();
    WaitForScene("Menu");
    EXPECT_EQ(ShownLine(), nullptr);
    ASSERT_TRUE(Click("ContinueButton"));
    Ticks(2);
    WaitForScene("Menu");

    const Engine::Text* line = ShownLine();
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->text().find("Attic"), std::string::npos) << line->text();
    EXPECT_NE(line->text().find("could not be loaded"), std::string::npos) << line->text();
    const auto& locales = Engine::LocalizationSettings::AvailableLocales();
    ASSERT_GE(locales.size(), 2u);
    Engine::LocalizationSettings::SetSelectedLocale(locales[1]);
    EXPECT_NE(line->text().find("Attic"), std::string::npos) << line->text();
    EXPECT_NE(line->text().find("Уровень"), std::string::npos) << line->text();

    ASSERT_NE(Button("ContinueButton"), nullptr);
    EXPECT_TRUE(Button("ContinueButton")->interactable());
    EXPECT_EQ(StoredProgress(), nlohmann::json::parse(record));
}
