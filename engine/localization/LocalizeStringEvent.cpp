/*
 * Shows one table entry in a text element and passes the same string to an event, again each time
 * the language changes. OnEnable subscribes to the locale change and refreshes; OnDisable and the
 * destructor unsubscribe. The setters refresh at once only while the component is active and
 * enabled, since OnEnable refreshes anyway.
 */
#include "localization/LocalizeStringEvent.h"

#include "core/GameObject.h"
#include "localization/LocalizationDatabase.h"
#include "localization/LocalizationSettings.h"
#include "ui/Text.h"

namespace Engine {

LocalizeStringEvent::~LocalizeStringEvent() {
    StopFollowingLocale();
}

void LocalizeStringEvent::SetTable(const std::string& table) {
    _tableReference = table;
    if (isActiveAndEnabled())
        RefreshString();
}

void LocalizeStringEvent::SetEntry(const std::string& key) {
    _tableEntryReference = key;
    if (isActiveAndEnabled())
        RefreshString();
}

void LocalizeStringEvent::SetReference(const std::string& table, const std::string& key) {
    // Stores the table directly instead of calling SetTable, which would look up the old key in
    // the new table and could log it as missing.
    _tableReference = table;
    SetEntry(key);
}

void LocalizeStringEvent::SetText(Text* text) {
    _text = text;
    if (isActiveAndEnabled())
        RefreshString();
}

void LocalizeStringEvent::RefreshString() {
    // Without a key the target keeps its present text and the event is not raised.
    if (_tableEntryReference.empty())
        return;
    const std::string localized = LocalizationDatabase::GetLocalizedString(_tableReference, _tableEntryReference);
    if (Text* target = _text.get())
        target->SetText(localized);
    _onUpdateString.Invoke(localized);
}

void LocalizeStringEvent::Awake() {
    // A text that is already assigned wins over the one on the same object.
    if (!_text)
        _text = gameObject().GetComponent<Text>();
}

void LocalizeStringEvent::OnEnable() {
    // Drops an earlier subscription, so there is never more than one to remove.
    StopFollowingLocale();
    Ref<LocalizeStringEvent> self(this);
    _localeListener = LocalizationSettings::SelectedLocaleChanged.Add([self](const Locale&) {
        if (self)
            self->RefreshString();
    });
    // Catches up with a language, table or key that changed while the component was disabled.
    RefreshString();
}

void LocalizeStringEvent::OnDisable() {
    StopFollowingLocale();
}

void LocalizeStringEvent::StopFollowingLocale() {
    // Zero stands for no subscription, which makes repeated calls harmless.
    if (_localeListener == 0)
        return;
    LocalizationSettings::SelectedLocaleChanged.Remove(_localeListener);
    _localeListener = 0;
}

void LocalizeStringEvent::Describe(TypeBuilder<LocalizeStringEvent>& type) {
    type.Base<Behaviour>()
        .Field("TableReference", &LocalizeStringEvent::_tableReference)
        .Field("TableEntryReference", &LocalizeStringEvent::_tableEntryReference)
        .Field("Text", &LocalizeStringEvent::_text)
        .Field("OnUpdateString", &LocalizeStringEvent::_onUpdateString)
        .Method("SetTable", &LocalizeStringEvent::SetTable)
        .Method("SetEntry", &LocalizeStringEvent::SetEntry)
        .Method("RefreshString", &LocalizeStringEvent::RefreshString);
}

} // namespace Engine
