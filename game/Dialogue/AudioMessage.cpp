/*
 * Reads a message from a data object, resolving the clip for the selected language. ReadValue goes
 * through the members, passes each known key to its reader and reports problems to the load
 * context; its result is true if nothing failed. A key that is absent leaves its field untouched.
 */
#include "Dialogue/AudioMessage.h"

#include "audio/AudioClip.h"
#include "data/AssetDatabase.h"
#include "data/FieldReaders.h"
#include "data/LocaleVariant.h"
#include "localization/LocalizationSettings.h"

#include <fmt/format.h>

namespace {

bool ReadLocalizedClip(const Engine::DataValue& value, Engine::LoadContext& context, Engine::AudioClip*& out) {
    // Cleared first, so a failed read leaves null and not an earlier clip.
    out = nullptr;
    // An explicit lack of a clip is valid: the result is null and the read succeeds.
    if (Engine::IsNoReference(value))
        return true;
    if (!value.isString()) {
        context.Error(value,
                      "expected the path of a clip (\"audio/voice/door_locked.ogg\"), found " + value.Describe());
        return false;
    }
    const Engine::Locale* locale = Engine::LocalizationSettings::SelectedLocale();
    const std::string path = Engine::LocaleVariant::Of(value.AsString(), locale ? locale->Identifier : "");
    std::string error;
    out = dynamic_cast<Engine::AudioClip*>(Engine::AssetDatabase::LoadAsset(
        path, typeid(Engine::AudioClip), &Engine::IsInstance<Engine::AudioClip>, error));
    if (!out)
        context.Error(value, error);
    return out != nullptr;
}

} // namespace

bool ReadValue(const Engine::DataValue& value, Engine::LoadContext& context, AudioMessage& out) {
    if (!value.isObject()) {
        context.Error(value, "expected a message {\"Clip\": \"audio/voice/x.ogg\", \"MessageKey\": \"Key\"}, found " +
                                 value.Describe());
        return false;
    }
    bool ok = true;
    for (const auto& [key, member] : value.Members()) {
        // The reader stands to the left of ok, so a member is still read after an earlier one
        // failed, and one load reports the errors of them all.
        if (key == "Clip")
            ok = ReadLocalizedClip(member, context, out.Clip) && ok;
        else if (key == "MessageKey")
            ok = Engine::ReadValue(member, context, out.MessageKey) && ok;
        else {
            context.Error(member, fmt::format("unknown key '{}' in a message (Clip, MessageKey)", key));
            ok = false;
        }
    }
    return ok;
}
