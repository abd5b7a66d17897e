#include "Dialogue/DialogueContainer.h"

#include "data/AssetDatabase.h"
#include "data/FieldReaders.h"
#include "data/LocaleVariant.h"
#include "localization/LocalizationSettings.h"

namespace {

std::string SelectedLocale() {
    const Engine::Locale* locale = Engine::LocalizationSettings::SelectedLocale();
    return locale ? locale->Identifier : std::string();
}

} // namespace

DialogueContainer* DialogueContainer::LoadLocalized(const std::string& path, std::string& error) {
    const std::string localized = Engine::LocaleVariant::Of(path, SelectedLocale());
    return dynamic_cast<DialogueContainer*>(Engine::AssetDatabase::LoadAsset(
        localized, typeid(DialogueContainer), &Engine::IsInstance<DialogueContainer>, error));
}

bool ReadValue(const Engine::DataValue& value, Engine::LoadContext& context, DialogueContainer*& out) {
    out = nullptr;
    if (Engine::IsNoReference(value))
        return true;
    if (!value.isString()) {
        context.Error(value,
                      "expected the path of a dialogue (\"dialogues/greeting.json\"), found " + value.Describe());
        return false;
    }
    std::string error;
    out = DialogueContainer::LoadLocalized(value.AsString(), error);
    if (!out)
        context.Error(value, error);
    return out != nullptr;
}
