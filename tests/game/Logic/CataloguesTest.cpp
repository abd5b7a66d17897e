#include "game/Logic/HallWorld.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "StaticData/NoteData.h"
#include "StaticData/QuestData.h"
#include "data/AssetDatabase.h"
#include "support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

class Catalogues : public HallWorld {
protected:
    /// The record ids of a data file of the game.
    static std::vector<int> RecordIds(const std::string& file) {
        std::ifstream in(std::string(QR_ASSETS_DIR) + "/" + file);
        const nlohmann::json data = nlohmann::json::parse(in);
        std::vector<int> ids;
        for (const nlohmann::json& record : data["records"])
            ids.push_back(record["id"].get<int>());
        return ids;
    }
};

} // namespace

// A save names quests and notes by id and the next load finds them in the catalogues: a record missing there would
// drop out of the journal at the first reload.
TEST_F(Catalogues, EveryQuestAndNoteOfTheGameComesBackFromASave) {
    LogCapture log;
    const std::vector<int> questIds = RecordIds("data/quests.json");
    const std::vector<int> noteIds = RecordIds("data/notes.json");
    ASSERT_FALSE(questIds.empty());
    ASSERT_FALSE(noteIds.empty());
    for (int id : questIds)
        quests->ActivateQuest(
            Engine::AssetDatabase::Load<StaticData::QuestData>("data/quests.json#" + std::to_string(id)));
    for (int id : noteIds)
        notes->TakeNote(Engine::AssetDatabase::Load<StaticData::NoteData>("data/notes.json#" + std::to_string(id)));
    Infrastructure::Data::PlayerProgress saved;
    quests->SaveProgress(saved);
    notes->SaveProgress(saved);

    std::cerr << "ids " << questIds.size() << " active " << quests->ActiveQuests().size() << " saved "
              << saved.GameProgress.Quests.size() << "\n";
    quests->Clear();
    notes->Clear();
    quests->LoadProgress(saved);
    notes->LoadProgress(saved);
    EXPECT_EQ(quests->ActiveQuests().size(), questIds.size());
    EXPECT_EQ(notes->TakenNotes().size(), noteIds.size());
    EXPECT_FALSE(log.HasWarning("not in the")) << "a saved record names an id its catalogue lacks";
    EXPECT_EQ(log.ErrorCount(), 0);
}
