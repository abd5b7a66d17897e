#pragma once

#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"

#include <string>

namespace Engine {

class Text;

/// Keeps a Text showing one string-table entry (`TableReference` names the collection, `TableEntryReference` the
/// key) in the selected locale, and follows every change of locale while it is enabled. The Text is the one on its
/// own object unless another is set. A missing entry shows the missing-entry text of LocalizationDatabase.
/// With no key set it leaves the Text as it is.
class LocalizeStringEvent final : public Behaviour {
public:
    ~LocalizeStringEvent() override;

    const std::string& tableReference() const { return _tableReference; }
    const std::string& tableEntryReference() const { return _tableEntryReference; }
    /// Each of these shows the new entry at once when the component is enabled (else when it next is).
    void SetTable(const std::string& table);
    void SetEntry(const std::string& key);
    void SetReference(const std::string& table, const std::string& key);

    Text* text() const { return _text.get(); }
    void SetText(Text* text);
    /// Raised with the text each time the entry is looked up again, for anything else that shows it.
    SceneEvent<const std::string&>& OnUpdateString() { return _onUpdateString; }

    /// Looks the entry up again and shows it.
    void RefreshString();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<LocalizeStringEvent>& type);

private:
    void StopFollowingLocale();

    std::string _tableReference;
    std::string _tableEntryReference;
    Ref<Text> _text;
    SceneEvent<const std::string&> _onUpdateString;
    ListenerToken _localeListener = 0;
};

} // namespace Engine
