#pragma once

#include "Dialogue/PhraseData.h"

/// A line the player says, from the player's audio source.
class PlayerPhraseData : public PhraseData {};
