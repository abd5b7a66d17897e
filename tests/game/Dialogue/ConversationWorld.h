#pragma once

#include "game/Subtitles/NarrationWorld.h"

#include "Dialogue/ButtonsCreator.h"
#include "Dialogue/Dialogue.h"
#include "Dialogue/RadialMenu.h"
#include "Infrastructure/Services/EventBus.h"
#include "Player/CutSceneSettings.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <string>
#include <vector>

/// The narrating player with the game's answer panel on its interface and a cut-scene state that counts its
/// events; the event bus is registered before any level loads, as the bootstrap does.
class ConversationWorld : public NarrationWorld {
protected:
    ConversationWorld() {
        bus = std::make_shared<Infrastructure::Services::EventBus>();
        Infrastructure::Services::ServiceLocator::Container().RegisterService(bus);
    }

    void SpawnTalkingPlayer() {
        SpawnNarratingPlayer();
        Engine::Template* prefab = Engine::Resources::Load("AnswerPanel");
        if (!prefab || !Engine::Instantiate(*prefab, &Find("Hud").transform()))
            throw std::runtime_error("the template AnswerPanel does not build");
        cutScene = &player->AddComponent<Player::CutSceneSettings>();
        cutScene->OnCutSceneStarted.AddListener([this] { ++cutSceneStarts; });
        cutScene->OnCutSceneEnded.AddListener([this] { ++cutSceneEnds; });
        world.RunPendingStarts();
        buttons = player->GetComponentInChildren<ButtonsCreator>(true);
        menu = player->GetComponentInChildren<RadialMenu>(true);
        if (!buttons || !menu)
            throw std::runtime_error("the answer panel has no ButtonsCreator or RadialMenu");
    }

    bool AnswersShown() { return Find("Answers").activeInHierarchy() && !buttons->Buttons().empty(); }
    /// The texts of the buttons on show, in answer order.
    std::vector<std::string> AnswerTexts() const {
        std::vector<std::string> texts;
        for (const auto& button : buttons->Buttons())
            texts.push_back(button ? button->gameObject().GetComponentInChildren<Engine::Text>(true)->text() : "");
        return texts;
    }
    void Choose(std::size_t index) { buttons->Buttons().at(index)->onClick().Invoke(); }

    std::shared_ptr<Infrastructure::Services::EventBus> bus;
    Player::CutSceneSettings* cutScene = nullptr;
    ButtonsCreator* buttons = nullptr;
    RadialMenu* menu = nullptr;
    int cutSceneStarts = 0;
    int cutSceneEnds = 0;
};
