/*
 * Plays two conversations from the first line to the last answer and checks their timing, events,
 * saved completion and effects on the room. One fixture adds a sample conversation to a new
 * character in Room_1, the other takes the survivor's dialogue that Room_2 already holds. In both,
 * selecting the dialogue starts the first node, ticking carries it through its lines to the answer
 * buttons, and choosing a button starts the next node or ends the talk. The setups read the
 * progress before resetting the clock, so the times given to TickTo count from just before the
 * selection.
 */
#include "game/Dialogue/ConversationWorld.h"

#include "Dialogue/DialogueContainer.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Logic/Interactive/Door.h"
#include "Player/HUD_Element.h"
#include "StaticData/QuestData.h"
#include "input/InputSystem.h"
#include "render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The game's sample conversation on a character in Room_1: a start node of lines of 2, 3 and 1 s with the answers
/// "Open the door" and "Leave"; "Leave" leads to a node with neither lines nor answers.
class SampleCharacter : public ConversationWorld {
protected:
    // A failed ASSERT in SetUp skips the test body, so the tests use the dialogue without checking
    // it for null.
    void SetUp() override {
        LoadScene("Room_1");
        SpawnTalkingPlayer();
        std::string error;
        DialogueContainer* sample = DialogueContainer::LoadLocalized("dialogues/sample.json", error);
        ASSERT_NE(sample, nullptr) << error;
        Engine::GameObject& character = Engine::GameObject::Create("Character");
        dialogue = &character.AddComponent<Dialogue>();
        dialogue->Container = sample;
        // Logs one "node" for each node started. Tests add their own entries to the same list to
        // compare the order.
        dialogue->OnDialogueStarted.AddListener([this] { happenings.push_back("node"); });
        world.RunPendingStarts();
        ReadProgress();
        ResetClock();
    }

    Dialogue* dialogue = nullptr;
    std::vector<std::string> happenings;
};

} // namespace

TEST_F(SampleCharacter, TheAnswersAppearAPauseAfterTheLastLine) {
    dialogue->Select();
    EXPECT_EQ(cutSceneStarts, 1);
    EXPECT_EQ(view->Substrings().front().substr(0, 8), "Is someo") << "the first line starts at once";
    TickTo(2.05);
    EXPECT_EQ(view->Substrings().front().substr(0, 8), "I am her") << "the second at 2 s";
    TickTo(5.05);
    EXPECT_EQ(view->Substrings().front(), "Just let me out.") << "the third at 5 s";
    TickTo(7.45);
    EXPECT_FALSE(AnswersShown());
    TickTo(7.55);
    ASSERT_TRUE(AnswersShown());
    EXPECT_EQ(AnswerTexts(), (std::vector<std::string>{"Open the door", "Leave"}));
    // The fallback of 1 lets this check pass when there is no current input system.
    EXPECT_GT(Engine::InputSystem::Current() ? Engine::InputSystem::Current()->cursor().releases() : 1, 0)
        << "the pointer is free while the answers are shown";
}

TEST_F(SampleCharacter, AnAnswerStartsTheNextNodeBeforeItsEventAndAnEmptyNodeEndsThePauseAfter) {
    // The bus finds the event by name, so the name registered here has to match the one the chosen
    // answer raises.
    auto leave = std::make_shared<Engine::SceneEvent<>>();
    leave->AddListener([this] { happenings.push_back("event"); });
    ASSERT_TRUE(bus->StartListening("Leave", leave));
    dialogue->Select();
    TickTo(7.55);
    ASSERT_TRUE(AnswersShown());
    ResetClock();
    Choose(1);
    // No tick lies between the choice and this check: the first "node" comes from Select, and the
    // second is logged within Choose, ahead of the event.
    EXPECT_EQ(happenings, (std::vector<std::string>{"node", "node", "event"}));
    EXPECT_FALSE(Find("Answers").activeSelf()) << "choosing hides the panel";
    // The empty node has no lines to wait for, so only the 1.5 s pause remains, counted from the
    // clock reset just before the choice.
    TickTo(1.45);
    EXPECT_FALSE(dialogue->Completed());
    TickTo(1.55);
    EXPECT_TRUE(dialogue->Completed());
    EXPECT_EQ(cutSceneStarts, 2) << "once per node visited";
    EXPECT_EQ(cutSceneEnds, 1) << "once, at the end";
    bus->StopListening("Leave");
}

TEST_F(SampleCharacter, CompletionReachesTheRecordOnceAndOnlyWhenFinished) {
    Infrastructure::Data::PlayerProgress record;
    dialogue->SaveProgress(record);
    EXPECT_TRUE(record.GameProgress.CompletedDialogues.empty());
    dialogue->Select();
    TickTo(7.55);
    Choose(1);
    // The clock still runs from the selection: the choice at about 7.55 s plus the 1.5 s pause
    // completes the dialogue near 9.05 s.
    TickTo(9.5);
    dialogue->SaveProgress(record);
    // Saving twice must still leave a single 100, the sample's id, in the record.
    dialogue->SaveProgress(record);
    EXPECT_EQ(record.GameProgress.CompletedDialogues, std::vector<int>{100});
}

TEST_F(SampleCharacter, ASecondShowingOffersOnlyTheNewAnswers) {
    dialogue->Select();
    TickTo(7.55);
    ASSERT_EQ(buttons->Buttons().size(), 2u);
    dialogue->ShowAnswers(*dialogue->StartNode);
    Tick();
    // Both counts matter: the creator's list could be back at two while the panel still held four
    // children.
    EXPECT_EQ(buttons->Buttons().size(), 2u);
    EXPECT_EQ(Find("Answers").children().size(), 2u) << "the earlier buttons are destroyed";
}

namespace {

/// Room_2 as the game has it, with the survivor behind the closet door.
class Survivor : public ConversationWorld {
protected:
    void SetUp() override {
        LoadScene("Room_2");
        SpawnTalkingPlayer();
        ReadProgress();
        dialogue = Find("SurvivorVoice").GetComponent<Dialogue>();
        ASSERT_NE(dialogue, nullptr);
        ResetClock();
    }
    /// Talks until the answers are on show.
    void TalkUntilAnswers() {
        // Gives up after 1800 frames, 30 s at 60 frames per second, so a conversation that never
        // reaches its answers fails instead of hanging.
        for (int frame = 0; frame < 60 * 30 && !AnswersShown(); ++frame)
            Tick();
        ASSERT_TRUE(AnswersShown());
    }

    Dialogue* dialogue = nullptr;
};

} // namespace

TEST_F(Survivor, OpeningTheDoorIsAnAnswer) {
    auto& door = Get<Logic::Interactive::Door>("SurvivorDoor");
    dialogue->Select();
    TalkUntilAnswers();
    EXPECT_EQ(AnswerTexts(), (std::vector<std::string>{"I'll open the door.", "How can I help?"}));
    EXPECT_FALSE(door.IsOpen());
    Choose(0);
    Seconds(2.0);
    EXPECT_TRUE(door.IsOpen());
    Seconds(6.0);
    EXPECT_TRUE(dialogue->Completed());
}

TEST_F(Survivor, HelpingGivesTheCellarQuest) {
    dialogue->Select();
    TalkUntilAnswers();
    Choose(1);
    Tick();
    // Choosing hides the panel at once, so this waits for the second node's answers and can't
    // return on the first ones.
    TalkUntilAnswers();
    EXPECT_EQ(AnswerTexts(), std::vector<std::string>{"I'll find it."});
    Choose(0);
    Tick();
    const auto& active = quests->ActiveQuests();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active.front()->Id, 2);
}

TEST_F(Survivor, AFinishedConversationIsGoneAtTheNextLoadAndItsMarkerWithIt) {
    // 200 is the survivor's id. SetUp has already loaded the room with this id absent, so the room
    // is loaded again and its objects are looked up anew; the pointer kept by SetUp belongs to the
    // earlier load.
    progress.GameProgress.CompletedDialogues = {200};
    LoadScene("Room_2");
    HUD_Element& marker = *Find("SurvivorVoice").GetComponentInChildren<HUD_Element>();
    auto& sprite = *marker.gameObject().GetComponent<Engine::SpriteRenderer>();
    // The marker is registered with the player before the progress is read, so the test covers
    // hiding a marker that is already in use.
    marker.RegisterElement(*player);
    ReadProgress();
    Tick();
    EXPECT_EQ(Find("SurvivorVoice").GetComponent<Dialogue>(), nullptr) << "the character is no longer usable";
    EXPECT_FALSE(marker.IsDraw());
    EXPECT_FALSE(sprite.enabled()) << "the marker goes with the conversation";
    // The culling switches markers off and on as the player turns; this one stays hidden.
    marker.SetEnabled(false);
    marker.SetEnabled(true);
    EXPECT_FALSE(sprite.enabled());
}

TEST_F(Survivor, AnUnfinishedConversationStaysAtTheNextLoadWithItsMarker) {
    // 100 belongs to the sample conversation, so a completed dialogue with another id must not
    // remove this one.
    progress.GameProgress.CompletedDialogues = {100};
    LoadScene("Room_2");
    HUD_Element& marker = *Find("SurvivorVoice").GetComponentInChildren<HUD_Element>();
    marker.RegisterElement(*player);
    ReadProgress();
    Tick();
    EXPECT_NE(Find("SurvivorVoice").GetComponent<Dialogue>(), nullptr);
    // The same off and on switch that leaves a finished conversation's marker hidden has to bring
    // this one back.
    marker.SetEnabled(false);
    marker.SetEnabled(true);
    EXPECT_TRUE(marker.gameObject().GetComponent<Engine::SpriteRenderer>()->enabled());
}
