#pragma once

#include "game/Logic/Interactive/InteractionWorld.h"

#include "Infrastructure/Services/DialogueService.h"
#include "Infrastructure/Services/ICoroutineRunner.h"
#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Services/SaveLoadService.h"
#include "StaticData/QuestList.h"
#include "Subtitles/Subtitles_View.h"
#include "UI/MessageShower.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "data/PlayerPrefs.h"

#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

/// Runs the dialogue service's routines, as the start-up component does in the game.
class RoutineHost : public Engine::MonoBehaviour, public Infrastructure::Services::ICoroutineRunner {
public:
    Engine::Coroutine StartCoroutine(Engine::Routine routine) override {
        return Engine::MonoBehaviour::StartCoroutine(std::move(routine));
    }
};

/// The game's assets with a player put together from the game's interface templates, its subtitles view and message
/// shower included; the save service stores into a private folder; the quest, notes and dialogue services are
/// registered.
class NarrationWorld : public InteractionWorld {
protected:
    NarrationWorld() : InteractionWorld(QR_ASSETS_DIR, "data/catalogues.json#1") {
        std::string pattern = (std::filesystem::temp_directory_path() / "qr-narration-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        _folder = pattern;
        Engine::PlayerPrefs::Load(_folder);
        using namespace Infrastructure::Services;
        auto& services = ServiceLocator::Container();
        saves = std::make_shared<SaveLoadService>(*factory);
        saves->SetProgress(std::make_shared<Infrastructure::Data::PlayerProgress>());
        services.RegisterService<ISaveLoadService>(saves);
        quests = std::make_shared<QuestService>(&questList);
        services.RegisterService<QuestService>(quests);
        services.RegisterService<NotesService>(
            std::make_shared<NotesService>(Engine::AssetDatabase::Load<NoteList>("data/catalogues.json#2")));
    }
    ~NarrationWorld() override {
        Engine::PlayerPrefs::Unload();
        std::filesystem::remove_all(_folder);
    }

    /// The player with the game's narration templates on its interface, handed to the dialogue service as the level
    /// state does.
    void SpawnNarratingPlayer() {
        SpawnGamePlayer();
        Engine::GameObject& hud = Find("Hud");
        for (const char* name : {"SubtitlesView", "MessageShower"}) {
            Engine::Template* prefab = Engine::Resources::Load(name);
            if (!prefab || !Engine::Instantiate(*prefab, &hud.transform()))
                throw std::runtime_error(std::string("the template ") + name + " does not build");
        }
        host = &player->AddComponent<RoutineHost>();
        world.RunPendingStarts();
        dialogues = std::make_shared<Infrastructure::Services::DialogueService>(*host);
        Infrastructure::Services::ServiceLocator::Container().RegisterService(dialogues);
        view = player->GetComponentInChildren<Subtitles_View>(true);
        shower = player->GetComponentInChildren<UI::MessageShower>(true);
        if (!view || !shower)
            throw std::runtime_error("the player has no subtitles view or message shower");
        dialogues->Construct(*view);
    }

    static Engine::AudioClip* Clip(const std::string& path) {
        return Engine::AssetDatabase::Load<Engine::AudioClip>(path);
    }

    /// The message shower's panel, voice and text.
    bool PanelShown() { return Find("MessagePanel").activeSelf(); }
    bool Speaking() { return shower->gameObject().GetComponent<Engine::AudioSource>()->isPlaying(); }
    std::string MessageText() { return TextOf("MessageText"); }

    /// The rows under the view, oldest first (destroyed ones are gone at the end of each frame).
    std::vector<Engine::GameObject*> Rows() const {
        std::vector<Engine::GameObject*> rows;
        for (const auto& child : view->gameObject().children())
            rows.push_back(child.get());
        return rows;
    }
    static float Height(const Engine::GameObject& row) {
        return row.GetComponent<Engine::RectTransform>()->anchoredPosition().y;
    }

    /// Ticks until `seconds` of game time have passed since the test's clock was last reset.
    void TickTo(double seconds) {
        while (Engine::Time::timeAsDouble() - _zero < seconds - FRAME / 2)
            Tick();
    }
    void ResetClock() { _zero = Engine::Time::timeAsDouble(); }

    QuestList questList;
    std::shared_ptr<Infrastructure::Services::SaveLoadService> saves;
    std::shared_ptr<Infrastructure::Services::QuestService> quests;
    std::shared_ptr<Infrastructure::Services::DialogueService> dialogues;
    RoutineHost* host = nullptr;
    Subtitles_View* view = nullptr;
    UI::MessageShower* shower = nullptr;

private:
    std::filesystem::path _folder;
    double _zero = 0.0;
};
