/*
 * Loads conversation files from JSON and checks the resulting containers, the error texts for
 * faulty files and the choice of a language variant. Most tests write small files into a temporary
 * asset folder, load them through LoadLocalized and inspect the container, or build its nodes with
 * DialogueCreator to see the answers. The asset root, the asset cache and the selected locale are
 * shared by the whole process, so the tests set what they need and put the locale back to English.
 * The last test runs on the game's own assets instead.
 */
#include "Dialogue/BotPhraseData.h"
#include "Dialogue/DialogueContainer.h"
#include "Dialogue/DialogueCreator.h"
#include "Dialogue/PlayerPhraseData.h"
#include "GameTypes.h"
#include "audio/AudioClip.h"
#include "data/AssetDatabase.h"
#include "data/TypeRegistry.h"
#include "localization/LocalizationSettings.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

namespace {

/// An asset folder of the test's own dialogue files, with two of the game's placeholder voice clips.
class DialogueFiles : public ::testing::Test {
protected:
    TestWorld world;
    void SetUp() override {
        RegisterGameTypes(Engine::TypeRegistry::Instance());
        // mkdtemp replaces the six X characters in place, so the string must be writable and
        // afterwards holds the real folder name, different for each test.
        std::string pattern = (std::filesystem::temp_directory_path() / "qr-dialogues-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        std::filesystem::create_directories(_folder / "audio/voice");
        std::filesystem::create_directories(_folder / "dialogues");
        // Phrases need clips that have sound, so real files are copied rather than empty ones
        // written.
        for (const char* clip : {"sample_intro_1.ogg", "sample_intro_3.ogg"})
            std::filesystem::copy_file(std::filesystem::path(QR_ASSETS_DIR) / "audio/voice" / clip,
                                       _folder / "audio/voice" / clip);
        // From here on asset paths such as "dialogues/a.json" are resolved inside the temporary
        // folder.
        Engine::AssetDatabase::SetRoot(_folder);
    }
    void TearDown() override {
        // The locale outlives the fixture; left at "ru", it would make later tests load translated
        // files.
        Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"en"});
        std::filesystem::remove_all(_folder);
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Load.
    void Write(const std::string& path, const std::string& text) { std::ofstream(_folder / path) << text; }
    // Returns null on failure and keeps the error text of the latest call in `lastError`,
    // replacing the one before.
    DialogueContainer* Load(const std::string& path) {
        std::string error;
        DialogueContainer* loaded = DialogueContainer::LoadLocalized(path, error);
        lastError = error;
        return loaded;
    }

    /// A one-node conversation whose one phrase is `phrase`.
    static std::string WithPhrase(const std::string& phrase) {
        // The argument lands at index 1, behind the fixed "First." line, which is why the expected
        // error paths below say Phrases/1. It may also hold several phrases separated by commas.
        return R"({"Id": 3, "DialogueName": "Dialogue_Test",
  "NodeLinks": [{"BaseNodeGuid": "entry", "PortName": "Next", "TargetNodeGuid": "a"}],
  "DialogueNodeData": [{"GUID": "a", "Phrases": [
    {"$type": "PlayerPhraseData", "SubtitlesText": "First.", "Clip": "audio/voice/sample_intro_3.ogg"},
    )" + phrase +
               "]}]}";
    }

    LogCapture log;
    std::string lastError;

private:
    std::filesystem::path _folder;
};

} // namespace

TEST_F(DialogueFiles, EachPhraseKeepsItsKindAndItsClip) {
    // Two phrases in one argument, so the node has three with the fixed one.
    Write("dialogues/a.json", WithPhrase(R"({"$type": "BotPhraseData", "SpeakerName": "Guard",
      "SubtitlesText": "Halt.", "Clip": "audio/voice/sample_intro_1.ogg", "AnimationClip": "Wave"},
      {"$type": "PhraseData", "SubtitlesText": "", "Clip": "audio/voice/sample_intro_3.ogg"})"));
    DialogueContainer* dialogue = Load("dialogues/a.json");
    ASSERT_NE(dialogue, nullptr) << lastError;
    EXPECT_EQ(dialogue->Id, 3);
    EXPECT_EQ(dialogue->DialogueName, "Dialogue_Test");
    ASSERT_EQ(dialogue->DialogueNodeData.size(), 1u);
    const PhraseList& phrases = *dialogue->DialogueNodeData[0].Phrases;
    ASSERT_EQ(phrases.size(), 3u);
    EXPECT_NE(dynamic_cast<PlayerPhraseData*>(phrases[0].get()), nullptr);
    auto* bot = dynamic_cast<BotPhraseData*>(phrases[1].get());
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->AnimationClip, "Wave");
    EXPECT_EQ(bot->SubtitlesText, "Halt.");
    EXPECT_NEAR(bot->Clip->length(), 2.0f, 0.01f);
    // A dynamic_cast would also accept a derived kind; typeid proves that the third phrase is
    // exactly a PhraseData.
    EXPECT_EQ(typeid(*phrases[2]), typeid(PhraseData));
    // Compares addresses: the second load must return the same object, not an equal copy.
    EXPECT_EQ(Load("dialogues/a.json"), dialogue) << "one file is one asset";
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DialogueFiles, AFaultyFileIsNoDialogueAndTheLogSaysWhere) {
    // `text` is the whole file and `logged` a fragment that the error must contain: the file, the
    // place inside it and the start of the reason.
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    // Places inside well-formed JSON are given as a path of keys and indices. Malformed JSON has
    // no such path, so its error names the line instead: the stray brace comes after the line
    // break, hence "bad.json:2:".
    const Case cases[] = {
        {"a wrong kind of value",
         WithPhrase(R"({"$type": "PhraseData", "SubtitlesText": 5, "Clip": "audio/voice/sample_intro_3.ogg"})"),
         "dialogues/bad.json at /DialogueNodeData/0/Phrases/1/SubtitlesText: expected"},
        {"a missing clip file",
         WithPhrase(R"({"$type": "PhraseData", "SubtitlesText": "Hm.", "Clip": "audio/voice/gone.ogg"})"),
         "dialogues/bad.json at /DialogueNodeData/0/Phrases/1/Clip: the clip 'audio/voice/gone.ogg' has no sound"},
        {"a phrase without a clip", WithPhrase(R"({"$type": "PhraseData", "SubtitlesText": "Hm."})"),
         "dialogues/bad.json at /DialogueNodeData/0/Phrases/1/Clip: a phrase needs a \"Clip\""},
        {"an unknown phrase kind", WithPhrase(R"({"$type": "NpcLine", "Clip": "audio/voice/sample_intro_3.ogg"})"),
         "dialogues/bad.json at /DialogueNodeData/0/Phrases/1/$type: a phrase needs a \"$type\""},
        {"an unknown field", R"({"Id": 1, "Nodes": []})",
         "dialogues/bad.json at /Nodes: a dialogue has no field 'Nodes'"},
        {"malformed JSON", "{\"Id\": 1,\n  \"NodeLinks\": [}", "dialogues/bad.json:2:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so the cache is emptied for each to be read afresh, and the
        // log is cleared so that an earlier case's error cannot satisfy this one.
        Engine::AssetDatabase::Clear();
        log.Clear();
        Write("dialogues/bad.json", c.text);
        EXPECT_EQ(Load("dialogues/bad.json"), nullptr);
        // The message may arrive either in the log or in the returned error; one of them is
        // enough.
        EXPECT_TRUE(log.HasError(c.logged) || lastError.find(c.logged) != std::string::npos) << "error: " << lastError;
    }
}

TEST_F(DialogueFiles, TheSelectedLanguageTakesItsOwnVariantOfTheConversation) {
    Write(
        "dialogues/greeting.json",
        WithPhrase(R"({"$type": "PhraseData", "SubtitlesText": "Hello.", "Clip": "audio/voice/sample_intro_1.ogg"})"));
    Write(
        "dialogues/greeting.ru.json",
        WithPhrase(R"({"$type": "PhraseData", "SubtitlesText": "Привет.", "Clip": "audio/voice/sample_intro_1.ogg"})"));
    Write("dialogues/only_english.json",
          WithPhrase(R"({"$type": "PhraseData", "SubtitlesText": "Bye.", "Clip": "audio/voice/sample_intro_1.ogg"})"));
    // Index 1 is the phrase handed to WithPhrase. A failed load gives "(none)", so the comparison
    // fails with a readable text instead of dereferencing null.
    const auto secondLine = [](DialogueContainer* dialogue) {
        return dialogue ? (*dialogue->DialogueNodeData[0].Phrases)[1]->SubtitlesText : std::string("(none)");
    };

    EXPECT_EQ(secondLine(Load("dialogues/greeting.json")), "Hello.");
    // The caller keeps asking for the plain path; with "ru" selected, greeting.json is answered by
    // greeting.ru.json.
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"ru"});
    EXPECT_EQ(secondLine(Load("dialogues/greeting.json")), "Привет.");
    EXPECT_EQ(secondLine(Load("dialogues/only_english.json")), "Bye.") << "no variant: the plain file";
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"en"});
    // The base file must come back after the switch, although its translation was loaded in
    // between under the same requested path.
    EXPECT_EQ(secondLine(Load("dialogues/greeting.json")), "Hello.");
}

namespace {

/// A conversation whose node "a" answers `first` and `second`, both leading to "b"; `lastTarget` is where the second
/// answer leads.
std::string TwoAnswers(const std::string& first, const std::string& second, const std::string& lastTarget = "b") {
    // The entry link has index 0, the first answer 1 and the second 2. PortName carries the
    // answer's text, and only the second answer's target can be changed by the caller.
    return R"({"Id": 4, "DialogueName": "Dialogue_Test", "NodeLinks": [
  {"BaseNodeGuid": "entry", "PortName": "Next", "TargetNodeGuid": "a"},
  {"BaseNodeGuid": "a", "PortName": ")" +
           first + R"(", "TargetNodeGuid": "b"},
  {"BaseNodeGuid": "a", "PortName": ")" +
           second + R"(", "TargetNodeGuid": ")" + lastTarget + R"("}],
  "DialogueNodeData": [{"GUID": "a", "Phrases": []}, {"GUID": "b", "Phrases": []}]})";
}

// Gives the button text and event name of each answer of the start node, in order. The nodes exist
// only after Create, and the strings are copied because the creator ends with this function.
std::vector<std::pair<std::string, std::string>> Answers(const DialogueContainer& dialogue) {
    DialogueCreator creator(&dialogue);
    creator.Create();
    std::vector<std::pair<std::string, std::string>> answers;
    for (const Answer& answer : creator.SelectStartNode()->Awnsers)
        answers.emplace_back(answer.ButtonText, answer.EventName);
    return answers;
}

} // namespace

TEST_F(DialogueFiles, ATranslationShowsItsOwnAnswersButRaisesTheEventsOfTheBaseFile) {
    Write("dialogues/two.json", TwoAnswers("Yes", "No"));
    Write("dialogues/two.ru.json", TwoAnswers("Да", "Нет"));
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // In the base file an answer's text is also its event name.
    EXPECT_EQ(Answers(*Load("dialogues/two.json")), (Pairs{{"Yes", "Yes"}, {"No", "No"}}));
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"ru"});
    DialogueContainer* russian = Load("dialogues/two.json");
    ASSERT_NE(russian, nullptr) << lastError;
    // The events keep the base file's names, so listeners registered for "Yes" also hear the
    // answer "Да".
    EXPECT_EQ(Answers(*russian), (Pairs{{"Да", "Yes"}, {"Нет", "No"}}));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DialogueFiles, ATranslationWhoseLinksDifferGivesWayToTheBaseFile) {
    Write("dialogues/two.json", TwoAnswers("Yes", "No"));
    // The second answer leads back to "a" here but to "b" in the base file, so link 2 is the one
    // that differs.
    Write("dialogues/two.ru.json", TwoAnswers("Да", "Нет", "a"));
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"ru"});
    DialogueContainer* played = Load("dialogues/two.json");
    ASSERT_NE(played, nullptr) << lastError;
    // The load still succeeds; the path shows that the base file was taken and not the
    // translation.
    EXPECT_EQ(played->assetPath(), "dialogues/two.json");
    EXPECT_TRUE(log.HasError("dialogues/two.ru.json at /NodeLinks/2: the translation's links differ"));
}

// Uses no fixture, so it registers the types and sets the asset root itself before loading.
TEST(SampleDialogue, TheGameSampleLoadsInBothLanguagesWithTimedLines) {
    RegisterGameTypes(Engine::TypeRegistry::Instance());
    TestWorld world;
    Engine::AssetDatabase::SetRoot(QR_ASSETS_DIR);
    LogCapture log;
    for (const char* locale : {"en", "ru"}) {
        SCOPED_TRACE(locale);
        Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{locale});
        std::string error;
        DialogueContainer* sample = DialogueContainer::LoadLocalized("dialogues/sample.json", error);
        ASSERT_NE(sample, nullptr) << error;
        EXPECT_EQ(sample->assetPath(),
                  std::string(locale) == "ru" ? "dialogues/sample.ru.json" : "dialogues/sample.json");
        // The clip lengths add up to 2 + 3 + 1 = 6 s in either language, so translated lines keep
        // the same total time.
        float total = 0.0f;
        for (const std::shared_ptr<PhraseData>& phrase : *sample->DialogueNodeData[0].Phrases)
            total += phrase->Clip->length();
        EXPECT_NEAR(total, 6.0f, 0.01f) << "lines of 2, 3 and 1 s";
    }
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"en"});
    EXPECT_EQ(log.ErrorCount(), 0);
}
