/*
 * Plays voice messages through the message shower in Room_1 and checks when the text, the panel
 * and the voice come and go. Tests start a message directly or by activating a quest, step the
 * clock to just before and just after an expected moment, then look at the interface or the trace.
 * The times given to TickTo count from the clock reset that ends SetUp. The expected values rest
 * on a delay of about 0.5 s before panel and voice, followed by the length of the clip.
 */
#include "game/Subtitles/NarrationWorld.h"

#include "StaticData/QuestData.h"
#include "UI/SaveIcon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// Room_1 with the game's player and its message shower; a door message of 1.5 s and a saved-game line of 1 s.
class Messages : public NarrationWorld {
protected:
    // The clock is reset last, so that loading the scene and spawning the player do not count
    // towards the times the tests tick to.
    void SetUp() override {
        LoadScene("Room_1");
        SpawnNarratingPlayer();
        ReadProgress();
        ResetClock();
    }

    AudioMessage doorMessage{Clip("audio/voice/door_locked.ogg"), "Door_Locked"};
    AudioMessage shortMessage{Clip("audio/voice/sample_intro_3.ogg"), "Game_Saved"};
};

} // namespace

TEST_F(Messages, TheTextComesAtOnceThenThePanelAndVoiceForTheLengthOfTheClip) {
    shower->PlayAudioMessage(doorMessage);
    TickTo(0.45);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Speaking());
    TickTo(0.55);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(MessageText(), "Locked. The key must be somewhere in this room.");
    EXPECT_TRUE(Speaking());
    // The voice starts near 0.5 s and the clip lasts 1.5 s, so the panel should go near 2.0 s; the
    // two looks fall 0.05 s either side of that.
    TickTo(1.95);
    EXPECT_TRUE(PanelShown());
    TickTo(2.05);
    EXPECT_FALSE(PanelShown());
}

TEST_F(Messages, ASecondMessageDuringTheFirstsDelayIsTheOnlyOneHeard) {
    shower->PlayAudioMessage(doorMessage);
    TickTo(0.3);
    shower->PlayAudioMessage(shortMessage);
    // The second message was played at 0.3 s, so its delay ends near 0.8 s and its 1 s clip near
    // 1.8 s. At 0.6 s the first message's delay would already have run out, which shows that it
    // was dropped.
    TickTo(0.6);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Speaking()) << "the first clip never starts";
    TickTo(0.85);
    EXPECT_TRUE(Speaking());
    EXPECT_EQ(MessageText(), "Saved");
    TickTo(1.75);
    EXPECT_TRUE(PanelShown());
    TickTo(1.85);
    EXPECT_FALSE(PanelShown());
}

TEST_F(Messages, ASecondMessageWhileTheFirstSpeaksKeepsThePanelUntilItsOwnEnd) {
    shower->PlayAudioMessage(doorMessage);
    TickTo(1.0);
    shower->PlayAudioMessage(shortMessage);
    EXPECT_EQ(MessageText(), "Saved") << "the text switches at once";
    TickTo(1.45);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(Speaking()) << "the first clip goes on until the second starts";
    // The first clip would end at 0.5 + 1.5 = 2.0 s. The second was played at 1.0 s, starts near
    // 1.5 s and ends near 2.5 s, so at 2.2 s only the second can be holding the panel open.
    TickTo(2.2);
    EXPECT_TRUE(PanelShown()) << "the first message's end no longer hides it";
    TickTo(2.45);
    EXPECT_TRUE(PanelShown());
    TickTo(2.55);
    EXPECT_FALSE(PanelShown());
}

TEST_F(Messages, EverySaveShowsTheSaveIconEvenDuringAMessage) {
    auto* icon = player->GetComponentInChildren<UI::SaveIcon>(true);
    ASSERT_NE(icon, nullptr);
    saves->SaveProgress();
    EXPECT_TRUE(Find("Icon").activeSelf());
    shower->PlayAudioMessage(doorMessage);
    TickTo(0.7);
    saves->SaveProgress();
    EXPECT_EQ(icon->ShowCount(), 2);
    EXPECT_TRUE(PanelShown()) << "the message goes on";
    TickTo(2.3);
    EXPECT_FALSE(Find("Icon").activeSelf());
    EXPECT_EQ(Traced("save_icon_shown").size(), 2u);
}

TEST_F(Messages, ANewQuestAnnouncesItself) {
    StaticData::QuestData quest;
    quest.Id = 5;
    quest.AudioMessage = doorMessage;
    quests->ActivateQuest(&quest);
    TickTo(0.55);
    EXPECT_TRUE(Speaking());
    EXPECT_EQ(MessageText(), "Locked. The key must be somewhere in this room.");
}

TEST_F(Messages, ADestroyedShowerStopsListening) {
    world.Destroy(shower->gameObject());
    Tick();
    // Both events must be left with no listener at all, so this also relies on nothing else in the
    // fixture subscribing to them.
    EXPECT_FALSE(saves->OnGameSaved.HasListeners());
    EXPECT_FALSE(quests->OnQuestAdded.HasListeners());
    // Saving once more must get through with nobody listening.
    saves->SaveProgress();
}

TEST_F(Messages, TheGamesQuestAnnouncesItselfAndAQuestWithNothingToSayStaysQuiet) {
    StaticData::QuestData silent;
    // This quest keeps its default AudioMessage, which must leave no trace; the count of exactly
    // one further down then belongs to the game's quest alone.
    silent.Id = 6;
    quests->ActivateQuest(&silent);
    EXPECT_TRUE(Traced("message_shown").empty());

    quests->ActivateQuest(Engine::AssetDatabase::Load<StaticData::QuestData>("data/quests.json#1"));
    ASSERT_EQ(Traced("message_shown").size(), 1u);
    TickTo(0.55);
    EXPECT_EQ(MessageText(), "New task: open the cabinet in the hall.");
    EXPECT_TRUE(Speaking());
    EXPECT_EQ(log.ErrorCount(), 0);
}
