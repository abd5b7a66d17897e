#pragma once

#include "data/DataValue.h"
#include "data/LoadContext.h"

#include <string>

namespace Engine {
class AudioClip;
}

/// A spoken one-line message: its voice clip and the string-table key of its text. Held by locked doors, quests and
/// level events, played by the player's message shower.
struct AudioMessage {
    /// How long the message stays on screen; may be null for a message that is only shown.
    Engine::AudioClip* Clip = nullptr;
    std::string MessageKey;

    AudioMessage() = default;
    AudioMessage(Engine::AudioClip* clip, std::string message) : Clip(clip), MessageKey(std::move(message)) {}
};

/// {"Clip": "audio/voice/door_locked.ogg", "MessageKey": "Door_Locked"}. The clip is the selected language's variant
/// when one lies beside it (door_locked.ru.ogg). A clip that cannot be read is silence, with a warning.
bool ReadValue(const Engine::DataValue& value, Engine::LoadContext& context, AudioMessage& out);
