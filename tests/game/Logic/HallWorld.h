#pragma once

#include "game/Logic/Interactive/InteractionWorld.h"

#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Services/QuestService.h"
#include "Logic/CodeLock.h"
#include "Logic/CodeLockControlller.h"
#include "StaticData/NoteList.h"
#include "StaticData/QuestList.h"

#include <memory>
#include <string>

/// Room_1 as the designer made it, with its notes, the hall cabinet and its code lock, a player put together from
/// the game's interface templates, and the notes and quest services the level's objects look up.
class HallWorld : public InteractionWorld {
protected:
    HallWorld() : InteractionWorld(QR_ASSETS_DIR, "data/catalogues.json#1") {
        using namespace Infrastructure::Services;
        notes = std::make_shared<NotesService>(Engine::AssetDatabase::Load<NoteList>("data/catalogues.json#2"));
        ServiceLocator::Container().RegisterService<NotesService>(notes);
        quests = std::make_shared<QuestService>(Engine::AssetDatabase::Load<QuestList>("data/catalogues.json#3"));
        ServiceLocator::Container().RegisterService<QuestService>(quests);
    }

    void SetUp() override {
        LoadScene("Room_1");
        SpawnGamePlayer();
        ReadLevel();
    }

    /// What the level state hands out after a load: the services first, then the level's participants.
    void ReadLevel() {
        notes->LoadProgress(progress);
        quests->LoadProgress(progress);
        ReadProgress();
    }
    /// A restart from the last save: the services forget what happened since, the level loads again.
    void Restart() {
        notes->Clear();
        quests->Clear();
        inventory->Clear();
        LoadScene("Room_1");
        ReadLevel();
    }
    /// What a save asks of the level's code lock and the notes service.
    void Save() {
        notes->SaveProgress(progress);
        Lock().SaveProgress(progress);
    }

    Logic::CodeLock& Lock() { return Get<Logic::CodeLock>("CabinetCodeLock"); }
    Logic::CodeLockControlller& Wheel(int index) {
        return Get<Logic::CodeLockControlller>("Wheel" + std::to_string(index) + "Body");
    }

    std::shared_ptr<Infrastructure::Services::NotesService> notes;
    std::shared_ptr<Infrastructure::Services::QuestService> quests;
};
