/*
 * Keeps the quests page in step with the quest service. Start subscribes one redraw to both quest
 * events and draws once for the quests already there. Each redraw replaces all the buttons and
 * then decides from the remembered quest whether the page has to move to another one; a click sets
 * that same remembered quest.
 */
#include "Journal/QuestsViewer.h"

#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Journal/JournalButtons.h"
#include "StaticData/QuestData.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Debug.h"
#include "data/Template.h"
#include "ui/Button.h"
#include "ui/Image.h"

#include <algorithm>

using Infrastructure::Services::QuestService;
using Infrastructure::Services::ServiceLocator;

void QuestsViewer::Start() {
    _tableName = stringTable;
    _allQuests = ServiceLocator::Container().Require<QuestService>("QuestsViewer on '" + Path() + "'");
    if (!_allQuests)
        return;
    // Both events share this handler because DrawQuests reads the two lists afresh and does not
    // need to know which quest changed.
    auto redraw = [self = Engine::Ref<QuestsViewer>(this)](StaticData::QuestData*) {
        if (self)
            self->DrawQuests();
    };
    // Each event issues its own token, and OnDestroy must give each back to the event it came
    // from.
    _addedListener = _allQuests->OnQuestAdded.Add(redraw);
    _doneListener = _allQuests->OnQuestDone.Add(redraw);
    DrawQuests();
}

void QuestsViewer::OnDestroy() {
    // At quit the registry goes before the interface.
    QuestService* current = ServiceLocator::Container().GetService<QuestService>();
    // Listeners are removed only from the service that took them, and only while the registry
    // still holds it.
    if (_allQuests && current == _allQuests) {
        _allQuests->OnQuestAdded.Remove(_addedListener);
        _allQuests->OnQuestDone.Remove(_doneListener);
    }
    _allQuests = nullptr;
}

void QuestsViewer::DrawQuests() {
    if (!_allQuests)
        return;
    DestroyButtons();
    // Active buttons are made first because each new button goes to the end of the panel.
    CreateButtons(_allQuests->ActiveQuests(), _activeQuestSprite);
    CreateButtons(_allQuests->DoneQuests(), _doneQuestSprite);
    const std::vector<StaticData::QuestData*>& active = _allQuests->ActiveQuests();
    const std::vector<StaticData::QuestData*>& done = _allQuests->DoneQuests();
    // With A and B active and B shown, B stays. When B is done, it is no longer among the active,
    // so the page moves to A. When A is done too, nothing is active and A stays shown. A record
    // with only C and D done opens on D.
    const bool showingActive = std::find(active.begin(), active.end(), _shownQuest) != active.end();
    if (!active.empty() && !showingActive)
        ShowQuestDescription(active.front());
    else if (!_shownQuest && !done.empty())
        ShowQuestDescription(done.back());
}

void QuestsViewer::ShowQuestDescription(StaticData::QuestData* questData) {
    if (!questData)
        return;
    // The next redraw judges by this quest: a done quest opened by a click stays only until then
    // if any quest is active.
    _shownQuest = questData;
    SetReference(nameText, questData->NameKey);
    SetReference(descriptionText, questData->DescriptionKey);
}

void QuestsViewer::SetReference(const Engine::Ref<Engine::LocalizeStringEvent>& binding, const std::string& key) {
    if (binding)
        binding->SetReference(_tableName, key);
}

void QuestsViewer::DestroyButtons() {
    if (_questsPanel)
        JournalButtons::DestroyAll(*_questsPanel);
}

void QuestsViewer::CreateButtons(const std::vector<StaticData::QuestData*>& quests, const std::string& sprite) {
    // A page without its panel or template logs this for both lists on each redraw, yet still
    // shows a quest's texts.
    if (!_questsPanel || !_questButtonTemplate) {
        Engine::Debug::LogError("QuestsViewer on '" + Path() + "' needs _questsPanel and _questButtonTemplate.");
        return;
    }
    for (StaticData::QuestData* quest : quests) {
        if (!quest)
            continue;
        // Create may return null, in which case the loop skips the picture and goes on with the
        // next quest.
        Engine::Button* button = JournalButtons::Create(
            *_questButtonTemplate, *_questsPanel, _tableName, quest->NameKey,
            [self = Engine::Ref<QuestsViewer>(this), quest] {
                if (self)
                    self->ShowQuestDescription(quest);
            },
            _buttonSource, _buttonClip);
        // The state picture is the first image of the button's template.
        if (auto* picture = button ? button->gameObject().GetComponentInChildren<Engine::Image>(true) : nullptr)
            picture->SetSprite(sprite);
    }
}

// DrawQuests is registered by name beside the fields, so it can also be called from outside the
// two quest events; it then simply rebuilds from the current lists.
void QuestsViewer::Describe(Engine::TypeBuilder<QuestsViewer>& type) {
    type.Base<Engine::Behaviour>()
        .Field("nameText", &QuestsViewer::nameText)
        .Field("descriptionText", &QuestsViewer::descriptionText)
        .Field("stringTable", &QuestsViewer::stringTable)
        .Field("_questsPanel", &QuestsViewer::_questsPanel)
        .Field("_questButtonTemplate", &QuestsViewer::_questButtonTemplate)
        .Field("_activeQuestSprite", &QuestsViewer::_activeQuestSprite)
        .Field("_doneQuestSprite", &QuestsViewer::_doneQuestSprite)
        .Field("_buttonSource", &QuestsViewer::_buttonSource)
        .Field("_buttonClip", &QuestsViewer::_buttonClip)
        .Method("DrawQuests", &QuestsViewer::DrawQuests);
}
