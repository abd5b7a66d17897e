/*
 * Checks the life of a note in the hall: it lies in the level, is used through the player's aim,
 * enters the journal and disappears from the scene. The tests compare two views of that state, the
 * ids the notes service reports and whether the note's object is active. Restart then shows what
 * survives: a taken note stays gone if it was saved, and comes back otherwise.
 */
#include "game/Logic/HallWorld.h"

#include "Logic/Interactive/Note.h"
#include "UI/CodeLockPanel.h"
#include "render/SpriteRenderer.h"

#include <string>
#include <vector>

using Infrastructure::Data::NoteProgress;
using Infrastructure::Data::NoteStatus;
using Logic::Interactive::Note;

namespace {

class HallNotes : public HallWorld {
protected:
    /// Aims at the note from 1.2 m before its face and uses it.
    void UseNote(const std::string& name) {
        Engine::Transform& note = Find(name).transform();
        // The note's forward points away from the reader, so going 1.2 m against it puts the eye
        // in front of the face.
        const glm::vec3 at = note.position();
        Aim(at - note.forward() * 1.2f, at);
        // The aim gets a frame to settle on the note before the use is sent.
        Tick();
        Use();
    }
    std::vector<int> Taken() const {
        std::vector<int> ids;
        for (const StaticData::NoteData* note : notes->TakenNotes())
            ids.push_back(note->Id);
        return ids;
    }
};

} // namespace

TEST_F(HallNotes, ANoteTakesItsRecordAndShowsItsPicture) {
    const Note& note = Get<Note>("WelcomeNote");
    EXPECT_EQ(note.ID(), 1);
    EXPECT_EQ(note.NameKey(), "Note_Welcome_Name");
    EXPECT_EQ(note.Description(), "Note_Welcome_Description");
    EXPECT_EQ(Find("WelcomeNote").GetComponentInChildren<Engine::SpriteRenderer>()->sprite(), note.NoteSprite());
    EXPECT_FALSE(note.NoteSprite().empty());
}

TEST_F(HallNotes, UsingANoteTakesItIntoTheJournalOnceAndTakesItOffTheLevel) {
    UseNote("WelcomeNote");
    EXPECT_EQ(Taken(), (std::vector<int>{1}));
    EXPECT_FALSE(Find("WelcomeNote").activeSelf());
    EXPECT_EQ(quests->ActiveQuests().size(), 1u) << "the welcome note starts the cabinet quest";
    // Find still returns the switched-off note, so the player aims at the same spot again.
    UseNote("WelcomeNote");
    EXPECT_EQ(Taken(), (std::vector<int>{1})) << "the aim finds nothing where the note lay";
}

TEST_F(HallNotes, TheTornPageOpensItsReadingViewAsItIsTaken) {
    UseNote("CodeNote");
    EXPECT_EQ(Taken(), (std::vector<int>{2}));
    EXPECT_TRUE(Get<UI::CodeLockPanel>("CodeNoteReader").IsOpen());
    ASSERT_TRUE(Click("CodeNoteCloseButton"));
    EXPECT_FALSE(Get<UI::CodeLockPanel>("CodeNoteReader").IsOpen());
}

TEST_F(HallNotes, ANoteTheRecordKnowsInAnyStateIsOffAtTheLoad) {
    struct Case {
        const char* what;
        std::vector<NoteProgress> saved;
        bool lies;
    };
    const Case cases[] = {
        {"no entry", {}, true},
        {"active", {NoteProgress(1, NoteStatus::Active)}, false},
        {"taken", {NoteProgress(1, NoteStatus::Taken)}, false},
        {"another note", {NoteProgress(2, NoteStatus::Taken)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is replaced before the restart because the level decides at load whether the
        // note lies there.
        progress.GameProgress.Notes = c.saved;
        Restart();
        EXPECT_EQ(Find("WelcomeNote").activeSelf(), c.lies);
    }
}

TEST_F(HallNotes, ATakenNoteIsBackAfterARestartUntilASaveKeepsItTaken) {
    UseNote("WelcomeNote");
    Restart();
    EXPECT_TRUE(Find("WelcomeNote").activeSelf()) << "not saved: it lies in the level again";
    EXPECT_TRUE(Taken().empty());

    // The same steps as above, now with a save before the restart.
    UseNote("WelcomeNote");
    Save();
    Restart();
    EXPECT_FALSE(Find("WelcomeNote").activeSelf());
    EXPECT_EQ(Taken(), (std::vector<int>{1}));
}
