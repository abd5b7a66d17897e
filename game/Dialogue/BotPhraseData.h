#pragma once

#include "Dialogue/PhraseData.h"

#include <string>

/// A line the character who carries the dialogue says, from the character's own audio source.
class BotPhraseData : public PhraseData {
public:
    /// The name of the animation the character plays while saying it, which is also the animator state's name.
    std::string AnimationClip;
};
