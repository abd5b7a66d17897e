/*
 * Turns a data object into a phrase of the concrete kind named by its "$type". The kind is settled
 * first, because it decides which object is created and which keys that object accepts; then the
 * remaining members are read into it one by one. Last comes a check across fields, that the clip
 * exists and has a length. Errors are reported to the load context with the value they concern.
 */
#include "Dialogue/PhraseData.h"

#include "Dialogue/BotPhraseData.h"
#include "Dialogue/PlayerPhraseData.h"
#include "audio/AudioClip.h"
#include "data/FieldReaders.h"

#include <fmt/format.h>

namespace {

// Used both to find the kind and to skip the same key among the members, where it would otherwise
// be reported as unknown.
constexpr const char* TYPE_KEY = "$type";

// The match is exact, so "botphrasedata" gives null just as an unknown word does. The caller turns
// null into an error.
std::shared_ptr<PhraseData> CreatePhrase(const std::string& kind) {
    if (kind == "PhraseData")
        return std::make_shared<PhraseData>();
    if (kind == "PlayerPhraseData")
        return std::make_shared<PlayerPhraseData>();
    if (kind == "BotPhraseData")
        return std::make_shared<BotPhraseData>();
    return nullptr;
}

// Reads one member into the field of that name. The object's dynamic type, set by CreatePhrase,
// widens the set of accepted keys for bot lines.
bool ReadMember(std::string_view key, const Engine::DataValue& member, Engine::LoadContext& context,
                PhraseData& phrase) {
    if (key == "SpeakerName")
        return Engine::ReadValue(member, context, phrase.SpeakerName);
    if (key == "SubtitlesText")
        return Engine::ReadValue(member, context, phrase.SubtitlesText);
    if (key == "Clip")
        return Engine::ReadValue(member, context, phrase.Clip);
    // On a plain or player phrase the cast gives null, so "AnimationClip" falls through to the
    // unknown-key error below.
    if (auto* bot = dynamic_cast<BotPhraseData*>(&phrase); bot && key == "AnimationClip")
        return Engine::ReadValue(member, context, bot->AnimationClip);
    context.Error(member, fmt::format("unknown key '{}' in a phrase (SpeakerName, SubtitlesText, Clip{})", key,
                                      dynamic_cast<BotPhraseData*>(&phrase) ? ", AnimationClip" : ""));
    return false;
}

} // namespace

// The result must be checked before `out` is used: after a false return it can be unchanged (the
// value is no object), null (no usable kind) or a partly filled phrase (a member or the clip
// failed).
bool ReadValue(const Engine::DataValue& value, Engine::LoadContext& context, std::shared_ptr<PhraseData>& out) {
    if (!value.isObject()) {
        context.Error(value, "expected a phrase {\"$type\": \"BotPhraseData\", \"SubtitlesText\", \"Clip\", ...}, "
                             "found " +
                                 value.Describe());
        return false;
    }
    // Fetched by name ahead of the loop, so "$type" may stand anywhere in the object.
    const Engine::DataValue kind = value.Member(TYPE_KEY);
    // A kind that is not text, such as a number, also ends as null and shares the error for
    // unknown kinds.
    out = kind.isString() ? CreatePhrase(kind.AsString()) : nullptr;
    if (!out) {
        context.Error(kind, "a phrase needs a \"$type\": PhraseData, PlayerPhraseData or BotPhraseData, found " +
                                kind.Describe());
        return false;
    }
    bool ok = true;
    // Reading comes before `&& ok`, so one pass reports the errors of all members, not just the
    // first.
    for (const auto& [key, member] : value.Members())
        if (key != TYPE_KEY)
            ok = ReadMember(key, member, context, *out) && ok;
    // The clip is judged only when all members were read without error; otherwise a clip that
    // failed to read would be reported a second time as absent.
    if (ok && !out->Clip) {
        context.Error(value.Member("Clip"), "a phrase needs a \"Clip\": its length is how long the line lasts");
        ok = false;
    } else if (ok && out->Clip->lengthAsDouble() <= 0.0) {
        // A clip that is missing or unreadable stands in as silence elsewhere; a line cannot be timed by it.
        context.Error(value.Member("Clip"), fmt::format("the clip '{}' has no sound (missing or unreadable); a "
                                                        "phrase's clip is how long the line lasts",
                                                        out->Clip->assetPath()));
        ok = false;
    }
    return ok;
}
