/*
 * Draws the game's journal with a note too long for its box and checks that the text shows inside
 * the box and never below it. The fixture registers the game's types and the two services, then
 * MakeJournal builds the panel from its template on a canvas before a black world, so light pixels
 * can only come from the interface. The test takes a note, opens the journal, replaces the text,
 * runs one frame for the layout and counts light pixels. It then repeats the check below the box
 * in Russian.
 */
#include "RenderScene.h"

#include "GameTypes.h"
#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "StaticData/NoteData.h"
#include "UI/JournalPanel.h"
#include "UI/ScrollingText.h"
#include "core/Time.h"
#include "data/Instantiate.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "data/TypeRegistry.h"
#include "localization/LocalizationSettings.h"
#include "ui/RectTransform.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

using namespace Engine;
using Infrastructure::Services::ServiceLocator;

namespace {

/// The game's journal on a canvas of its own over a black world, with the notes and quests services it reads.
class JournalRender : public RenderScene {
protected:
    // Types and services are registered here, ahead of MakeJournal, because building the template
    // needs the types and the journal reads its notes and quests from the services.
    void SetUp() override {
        RenderScene::SetUp();
        RegisterGameTypes(TypeRegistry::Instance());
        ServiceLocator::Container().RegisterService(std::make_shared<Infrastructure::Services::NotesService>(nullptr));
        ServiceLocator::Container().RegisterService(std::make_shared<Infrastructure::Services::QuestService>(nullptr));
    }
    // The locator, the language and the time scale are static and would carry over into the next
    // test; opening the journal may have changed the time scale.
    void TearDown() override {
        ServiceLocator::ShutDown();
        LocalizationSettings::SetSelectedLocale(Locale{"en"});
        Time::SetTimeScale(1.0f);
        RenderScene::TearDown();
    }

    UI::JournalPanel& MakeJournal() {
        MakeCamera({0, 0, -3}, {0, 0, 0}).SetBackgroundColor({0, 0, 0, 1});
        GameObject& canvas = MakeCanvas();
        Template* prefab = Resources::Load("Journal");
        GameObject* made = prefab ? Instantiate(*prefab, &canvas.transform()) : nullptr;
        // The function returns a reference, so it cannot use ASSERT or hand back null; the
        // exception makes GoogleTest fail the test.
        if (!made)
            throw std::runtime_error("the journal does not build");
        // Starts are run now, so the panel is ready when the test opens it.
        world.RunPendingStarts();
        return *made->GetComponent<UI::JournalPanel>();
    }
};

} // namespace

TEST_F(JournalRender, ALongNoteIsDrawnInsideItsBoxAndGoesOnBelowTheFold) {
    UI::JournalPanel& journal = MakeJournal();
    auto* note = AssetDatabase::Load<StaticData::NoteData>("data/notes.json#2");
    ASSERT_TRUE(note);
    // The note has to be taken before the journal opens, so that there is a page with text to
    // show.
    ServiceLocator::Container().GetService<Infrastructure::Services::NotesService>()->TakeNote(note);
    journal.Open();
    ASSERT_TRUE(journal.IsOpen());
    auto* text = journal.gameObject().GetComponentInChildren<UI::ScrollingText>();
    ASSERT_TRUE(text);
    std::string longText;
    // Forty sentences of 48 characters make 1920, so the overflow does not depend on how long the
    // game's own note is.
    for (int i = 0; i < 40; ++i)
        longText += "The ink runs down the page and the words go on. ";
    text->SetText(longText);
    // One frame lays the list out.
    world.Tick(1.0 / 60.0);

    const Bitmap picture = Draw();
    // The picture is written only when the variable names a folder, and a failed save does not
    // fail the test.
    if (const char* keep = std::getenv("QR_KEEP_PICTURES")) {
        std::string error;
        picture.SavePng(std::filesystem::path(keep) / "journal_notes.png", error);
    }
    const Rect box = text->gameObject().GetComponent<RectTransform>()->screenRect();
    // The box is measured from the bottom: with a yMax of 300 and a yMin of 60 in a picture of 360
    // rows, it covers rows 60 to 300.
    const int top = HEIGHT - static_cast<int>(box.yMax());
    const int bottom = HEIGHT - static_cast<int>(box.yMin());
    const auto light = [](glm::u8vec4 p) { return Brightness(p) > 450; };
    EXPECT_GT(Count(picture, light, static_cast<int>(box.xMin()), top, static_cast<int>(box.xMax()), bottom), 200)
        << "the note's lines are drawn in the box";
    EXPECT_EQ(Count(picture, light, 0, bottom + 1, WIDTH, HEIGHT), 0) << "no line runs out under the box";
    // More lines than fit must exist; otherwise the empty strip under the box would prove nothing
    // about cutting the text off.
    EXPECT_GT(text->LineCount(), text->VisibleLines());

    // The Russian page, kept for a look with QR_KEEP_PICTURES.
    LocalizationSettings::SetSelectedLocale(Locale{"ru"});
    // Switching to the quests and back shows the notes page afresh under the new language before
    // it is drawn.
    journal.ShowQuests();
    journal.ShowNotes();
    const Bitmap russian = Draw();
    if (const char* keep = std::getenv("QR_KEEP_PICTURES")) {
        std::string error;
        russian.SavePng(std::filesystem::path(keep) / "journal_notes_ru.png", error);
    }
    EXPECT_EQ(Count(russian, light, 0, bottom + 1, WIDTH, HEIGHT), 0);
}
