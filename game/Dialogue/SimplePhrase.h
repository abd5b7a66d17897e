#pragma once

#include "Dialogue/AudioMessage.h"
#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

namespace Infrastructure::Factory {
class IGameFactory;
}

namespace UI {
class MessageShower;
}

/// A level's spoken remark: scene events call SayPhrase, and the player's message shower says `_message`.
class SimplePhrase : public Engine::MonoBehaviour {
public:
    void SayPhrase();

    static void Describe(Engine::TypeBuilder<SimplePhrase>& type) {
        type.Base<Engine::Behaviour>()
            .Field("_message", &SimplePhrase::_message)
            .Method("SayPhrase", &SimplePhrase::SayPhrase);
    }

private:
    AudioMessage _message;
    UI::MessageShower* _messageShower = nullptr;
    Infrastructure::Factory::IGameFactory* _gameFactory = nullptr;
};
