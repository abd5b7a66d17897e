#pragma once

#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "localization/LocalizeStringEvent.h"

#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class Template;
} // namespace Engine

namespace Infrastructure::Services {
class QuestService;
}

namespace StaticData {
class QuestData;
}

/// The journal's quests page: the active quests, then the completed ones, each button marked with the picture of
/// its state; a button shows its quest's name and description. Rebuilt whenever a quest is given or completed.
class QuestsViewer : public Engine::MonoBehaviour {
public:
    Engine::Ref<Engine::LocalizeStringEvent> nameText;
    Engine::Ref<Engine::LocalizeStringEvent> descriptionText;
    /// The string-table collection of the quest texts.
    std::string stringTable;

    void Start() override;
    void OnDestroy() override;

    /// Rebuilds the buttons. The page then shows the first active quest, what to do next, unless it already shows an
    /// active one; with no quest active it keeps what it shows, or shows the last quest done.
    void DrawQuests();
    void ShowQuestDescription(StaticData::QuestData* questData);

    static void Describe(Engine::TypeBuilder<QuestsViewer>& type);

private:
    void SetReference(const Engine::Ref<Engine::LocalizeStringEvent>& binding, const std::string& key);
    void DestroyButtons();
    void CreateButtons(const std::vector<StaticData::QuestData*>& quests, const std::string& sprite);

    Engine::Ref<Engine::GameObject> _questsPanel;
    Engine::Template* _questButtonTemplate = nullptr;
    std::string _activeQuestSprite;
    std::string _doneQuestSprite;
    Engine::Ref<Engine::AudioSource> _buttonSource;
    Engine::AudioClip* _buttonClip = nullptr;
    Infrastructure::Services::QuestService* _allQuests = nullptr;
    std::string _tableName;
    Engine::ListenerToken _addedListener = 0;
    Engine::ListenerToken _doneListener = 0;
    StaticData::QuestData* _shownQuest = nullptr;
};
