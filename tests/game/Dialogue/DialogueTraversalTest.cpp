/*
 * Runs the coroutine that walks through a dialogue node and records when it calls its speaker. The
 * speaker notes each call with the game time and passes lines on to the dialogue service, so both
 * the timing and the subtitles can be checked. No Dialogue component takes part: the nodes come
 * straight from DialogueCreator, and the noting speaker neither chooses an answer nor starts
 * another node.
 */
#include "game/Subtitles/NarrationWorld.h"

#include "Dialogue/DialogueContainer.h"
#include "Dialogue/DialogueCreator.h"
#include "Dialogue/DialogueTraversal.h"
#include "Dialogue/IDialogueSpeaker.h"
#include "Dialogue/PhraseData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Plays a conversation by noting when each thing happens, and says each line through the dialogue service.
class NotingSpeaker : public Engine::MonoBehaviour, public IDialogueSpeaker {
public:
    struct Moment {
        std::string what;
        double time;
    };

    // Must be set before the coroutine starts, as SayPhrase uses it unchecked.
    Infrastructure::Services::DialogueService* service = nullptr;
    std::vector<Moment> moments;

    void SayPhrase(const PhraseData& phrase) override {
        Note(phrase.SubtitlesText);
        // No audio source is given; these tests look at times and subtitles only.
        service->SayThis(phrase.Clip, phrase.SubtitlesText, nullptr);
    }
    // The count goes into the text, so two answers are noted as "answers:2".
    void ShowAnswers(NodeObject& node) override { Note("answers:" + std::to_string(node.Awnsers.size())); }
    void EndConversation() override { Note("end"); }

private:
    void Note(const std::string& what) { moments.push_back({what, Engine::Time::timeAsDouble()}); }
};

/// The game's sample conversation: a start node of lines of 2, 3 and 1 s with two answers, whose second answer
/// leads to a node with neither lines nor answers.
class Conversation : public NarrationWorld {
protected:
    void SetUp() override {
        LoadScene("Room_1");
        SpawnNarratingPlayer();
        std::string error;
        DialogueContainer* sample = DialogueContainer::LoadLocalized("dialogues/sample.json", error);
        ASSERT_NE(sample, nullptr) << error;
        creator = std::make_unique<DialogueCreator>(sample);
        creator->Create();
        speaker = &player->AddComponent<NotingSpeaker>();
        speaker->service = dialogues.get();
        ResetClock();
    }
    double Since(const NotingSpeaker::Moment& moment) const { return moment.time - start; }

    // Kept in the fixture because the coroutine is handed references to nodes obtained from it and
    // runs on over many frames.
    std::unique_ptr<DialogueCreator> creator;
    NotingSpeaker* speaker = nullptr;
    // Game time at which the coroutine is started; Since subtracts it, so each test sets it just
    // before StartCoroutine.
    double start = 0.0;
};

} // namespace

TEST_F(Conversation, LinesFollowTheirClipsAndTheAnswersComeAPauseAfterTheLast) {
    start = Engine::Time::timeAsDouble();
    speaker->StartCoroutine(DialogueTraversal::Talking(*creator->SelectStartNode(), *speaker));
    TickTo(8.0);
    const std::vector<NotingSpeaker::Moment>& moments = speaker->moments;
    ASSERT_EQ(moments.size(), 4u);
    // The clips of 2, 3 and 1 s put the lines at 0, 2 and 5 s; the last ends at 6 s and the 1.5 s
    // pause brings the answers at 7.5 s.
    const double expected[] = {0.0, 2.0, 5.0, 7.5};
    for (std::size_t i = 0; i < moments.size(); ++i) {
        SCOPED_TRACE(moments[i].what);
        // Allows one and a half frames at 60 per second, 0.025 s.
        EXPECT_NEAR(Since(moments[i]), expected[i], 1.5 / 60);
    }
    EXPECT_EQ(moments[3].what, "answers:2");
    EXPECT_EQ(view->Substrings().front(), "Just let me out.") << "the last line's subtitles";
}

TEST_F(Conversation, ANodeWithNothingToSayEndsTheConversationAfterThePause) {
    // Index 1 is the second answer, and its node is entered directly without playing the start
    // node.
    NodeObject* leave = creator->SelectStartNode()->Awnsers[1].Next;
    ASSERT_EQ(leave->GUID, "leave");
    start = Engine::Time::timeAsDouble();
    speaker->StartCoroutine(DialogueTraversal::Talking(*leave, *speaker));
    TickTo(2.0);
    // A single moment means that neither a line nor an empty set of answers was announced before
    // the end.
    ASSERT_EQ(speaker->moments.size(), 1u);
    EXPECT_EQ(speaker->moments[0].what, "end");
    EXPECT_NEAR(Since(speaker->moments[0]), 1.5, 1.5 / 60);
}
