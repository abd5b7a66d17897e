#pragma once

#include "Dialogue/NodeData.h"
#include "data/DataValue.h"
#include "data/LoadContext.h"

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
}

/// One spoken line of a dialogue node. A plain phrase is spoken from the player's audio source.
class PhraseData : public NodeData {
public:
    /// Who speaks ("Survivor", "Player"); shown before the line, through the string tables, when the player asks for
    /// speaker names.
    std::string SpeakerName;
    /// Shown exactly as written (a conversation is translated as a whole file, not through string tables).
    std::string SubtitlesText;
    /// The recorded line; its length is how long the line lasts. Never null once loaded.
    Engine::AudioClip* Clip = nullptr;
};

/// {"$type": "PhraseData" | "PlayerPhraseData" | "BotPhraseData", "SpeakerName", "SubtitlesText", "Clip",
/// "AnimationClip" (bot lines only)}. A phrase without a clip is an error: nothing could time it.
bool ReadValue(const Engine::DataValue& value, Engine::LoadContext& context, std::shared_ptr<PhraseData>& out);
