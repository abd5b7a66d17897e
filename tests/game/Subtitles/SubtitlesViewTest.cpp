/*
 * Checks how a subtitle line is cut into rows and how those rows rise and vanish over game time.
 * The splitting test calls the static splitter on a table of texts, with no scene or player. The
 * other tests use a fixture that loads a room, spawns the narrating player and zeroes the clock;
 * they then hand a text and a clip length to the view and step frames. Times given to TickTo count
 * from the last clock reset, so within a test they have to rise: an earlier time ticks nothing.
 */
#include "game/Subtitles/NarrationWorld.h"

#include "Subtitles/SubtitleRow.h"
#include "ui/Image.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Rows = std::vector<std::string>;

TEST(SubtitleRows, ARowEndsAtTheLastSpaceOfItsWindowCountingTextUnits) {
    const std::string word30 = "abcdefghijklmnopqrstuvwxyzabcd";
    const std::string emoji = "\xF0\x9F\x98\x80"; // one character, two text units
    std::string emojiLine;
    for (int i = 0; i < 12; ++i)
        emojiLine += emoji;
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    // A limit of 25 lets a row hold 26 text units: "The quick brown fox jumps " is 25 units plus
    // the space it breaks after, which stays on the row. With no space in the window the cut falls
    // at its edge, so 30 letters give 26 and 4. Twelve emoji and a space make 25 units, and the
    // next emoji needs two more, so it opens a new row; counted as characters, the whole text
    // would fit in one.
    const std::vector<Case> cases = {
        {"the 43-character sentence",
         "The quick brown fox jumps over the lazy dog",
         {"The quick brown fox jumps ", "over the lazy dog"}},
        {"its Russian counterpart breaks at the same places",
         "Мой белый серый кот мягко спит под этой ели",
         {"Мой белый серый кот мягко ", "спит под этой ели"}},
        {"a word longer than the window", word30 + " xyz", {word30.substr(0, 26), word30.substr(26) + " xyz"}},
        {"a text shorter than the window", "Short line.", {"Short line."}},
        {"a text that just fills the longest row", "abcdefghijklmnopqrstuvwxyz", {"abcdefghijklmnopqrstuvwxyz"}},
        {"characters beyond the basic plane count two",
         emojiLine + " " + emoji + emoji,
         {emojiLine + " ", emoji + emoji}},
        {"a window that ends inside such a character ends before it",
         std::string(25, 'a') + emoji + " bbb",
         {std::string(25, 'a'), emoji + " bbb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Subtitles_View::SplitIntoRows(c.text, 25), c.rows);
    }
}

namespace {

class SubtitlesView : public NarrationWorld {
protected:
    void SetUp() override {
        LoadScene("Room_1");
        SpawnNarratingPlayer();
        // Zeroed last, so that loading and spawning do not count towards the times given to
        // TickTo.
        ResetClock();
    }
    static std::string TextOfRow(const Engine::GameObject* row) {
        return row->GetComponentInChildren<Engine::Text>(true)->text();
    }
};

} // namespace

TEST_F(SubtitlesView, RowsArePacedOverTheClipAndRiseTwoStepsBeforeTheyVanish) {
    view->ShowSubtitles("The quick brown fox jumps over the lazy dog", 4.0f);
    // 4 seconds shared by two rows give a period of 2: a row rests until 1.6 and rises until 2.0,
    // which is why the checks below sit at 1.55, 1.8 and 2.05.
    EXPECT_FLOAT_EQ(view->Pause(), 2.0f);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(TextOfRow(Rows()[0]), "The quick brown fox jumps ");

    TickTo(1.55);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Height(*Rows()[0]), 0.0f) << "a row rests for 0.8 of its period";
    TickTo(1.8);
    EXPECT_GT(Height(*Rows()[0]), 0.0f);
    EXPECT_LT(Height(*Rows()[0]), 75.0f) << "it rises during the last fifth";

    TickTo(2.05);
    ASSERT_EQ(Rows().size(), 2u) << "the second row appears as the first has risen";
    EXPECT_GE(Height(*Rows()[0]), 75.0f);
    EXPECT_EQ(TextOfRow(Rows()[1]), "over the lazy dog");
    EXPECT_EQ(Height(*Rows()[1]), 0.0f);

    TickTo(3.55);
    EXPECT_LT(Height(*Rows()[0]), 80.0f) << "the first row rests again";
    // The first row ends its second period at 4.0. The second row started 2 seconds later, so it
    // lasts until 6.0.
    TickTo(4.1);
    ASSERT_EQ(Rows().size(), 1u) << "after its second step the first row is gone";
    EXPECT_EQ(TextOfRow(Rows()[0]), "over the lazy dog");
    EXPECT_GE(Height(*Rows()[0]), 75.0f);
    TickTo(6.1);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(SubtitlesView, ANewLineWipesTheRowsOfTheLastAndAnEmptyOneShowsNothing) {
    view->ShowSubtitles("The quick brown fox jumps over the lazy dog", 4.0f);
    TickTo(2.5);
    ASSERT_EQ(Rows().size(), 2u);
    view->ShowSubtitles("Short line.", 1.5f);
    Tick();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(TextOfRow(Rows()[0]), "Short line.");
    EXPECT_FLOAT_EQ(view->Pause(), 1.5f) << "one row takes the whole clip";

    view->ShowSubtitles("", 2.0f);
    Tick();
    EXPECT_TRUE(Rows().empty());
    // The clock was not reset, so this is about 3.5 seconds after the wipe, longer than the two
    // periods of 1.5 seconds the short line would have lived.
    TickTo(6.0);
    EXPECT_TRUE(Rows().empty()) << "nothing of the wiped line comes back";
}

TEST_F(SubtitlesView, RowsAreReadableBandsWithinTheViewAtFullHeight) {
    view->ShowSubtitles("Мой белый серый кот мягко спит под этой ели", 2.0f);
    ASSERT_FALSE(Rows().empty());
    Engine::GameObject* row = Rows()[0];
    auto* text = row->GetComponentInChildren<Engine::Text>(true);
    EXPECT_GE(static_cast<float>(text->fontSize()) *
                  text->gameObject().GetComponent<Engine::RectTransform>()->scaleFactor(),
              46.0f)
        << "at 1080p";
    auto* band = row->GetComponent<Engine::Image>();
    ASSERT_NE(band, nullptr) << "a dark band behind the text";
    // The three channels are summed, so the limit of 0.3 keeps the band close to black whatever
    // its tint.
    EXPECT_LT(band->color().r + band->color().g + band->color().b, 0.3f);
    EXPECT_GE(band->color().a, 0.6f);
    const Engine::Rect rowArea = row->GetComponent<Engine::RectTransform>()->screenRect();
    const Engine::Rect viewArea = view->gameObject().GetComponent<Engine::RectTransform>()->screenRect();
    EXPECT_LE(rowArea.width, viewArea.width + 0.5f) << "the renderer wraps within the row";
}
