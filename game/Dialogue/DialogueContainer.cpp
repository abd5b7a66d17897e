/*
 * Turns a dialogue path found in data into the conversation for the selected language. ReadValue
 * hands the path to LoadLocalized, which loads the base file first and then its locale variant, if
 * there is one. The variant is used only when its links match the base file's one by one, because
 * its event names are then copied across by index.
 */
#include "Dialogue/DialogueContainer.h"

#include "Dialogue/DialogueCreator.h"
#include "core/Debug.h"
#include "data/AssetDatabase.h"
#include "data/FieldReaders.h"
#include "data/JsonPointer.h"
#include "data/LocaleVariant.h"
#include "localization/LocalizationSettings.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

std::string SelectedLocale() {
    const Engine::Locale* locale = Engine::LocalizationSettings::SelectedLocale();
    return locale ? locale->Identifier : std::string();
}

DialogueContainer* Load(const std::string& path, std::string& error) {
    return dynamic_cast<DialogueContainer*>(Engine::AssetDatabase::LoadAsset(
        path, typeid(DialogueContainer), &Engine::IsInstance<DialogueContainer>, error));
}

/// Where the translation's links stop matching the base file's; npos when they match.
std::size_t FirstDifference(const DialogueContainer& base, const DialogueContainer& variant) {
    // Only the links both files have can be compared in pairs; a difference in number is judged
    // after the loop.
    const std::size_t shared = std::min(base.NodeLinks.size(), variant.NodeLinks.size());
    for (std::size_t i = 0; i < shared; ++i) {
        const NodeLinkData& a = base.NodeLinks[i];
        const NodeLinkData& b = variant.NodeLinks[i];
        // Port names are answer texts and differ between languages, so "Yes" against "Ja" passes.
        // Only being the entry port must agree: "Next" against "Ja" is a difference.
        const bool entryA = a.PortName == DialogueCreator::FirstNodePortName;
        const bool entryB = b.PortName == DialogueCreator::FirstNodePortName;
        if (a.BaseNodeGuid != b.BaseNodeGuid || a.TargetNodeGuid != b.TargetNodeGuid || entryA != entryB)
            return i;
    }
    // With 3 links in the base and 4 in the variant, all pairs matching, this gives 3, the index
    // of the first link without a partner.
    return base.NodeLinks.size() == variant.NodeLinks.size() ? std::string::npos : shared;
}

} // namespace

DialogueContainer* DialogueContainer::LoadLocalized(const std::string& path, std::string& error) {
    DialogueContainer* base = Load(path, error);
    const std::string localized = Engine::LocaleVariant::Of(path, SelectedLocale());
    if (!base || localized == path)
        return base;
    DialogueContainer* variant = Load(localized, error);
    // A variant that fails to load makes the whole call fail with its error; only differing links
    // fall back to the base file.
    if (!variant)
        return nullptr;
    if (const std::size_t differs = FirstDifference(*base, *variant); differs != std::string::npos) {
        std::string pointer = Engine::JsonPointer::OfKey("NodeLinks");
        Engine::JsonPointer::AppendIndex(pointer, differs);
        Engine::Debug::LogError(fmt::format("{} at {}: the translation's links differ from those of {}, which is "
                                            "played instead",
                                            localized, pointer, path));
        return base;
    }
    // The equal link counts checked above keep `i` within both lists. A variant link showing "Ja"
    // thus gets the EventName "Yes" from its base link.
    for (std::size_t i = 0; i < variant->NodeLinks.size(); ++i)
        variant->NodeLinks[i].EventName = base->NodeLinks[i].PortName;
    return variant;
}

bool ReadValue(const Engine::DataValue& value, Engine::LoadContext& context, DialogueContainer*& out) {
    out = nullptr;
    // An empty reference is valid data: the field becomes null and no error is reported.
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
