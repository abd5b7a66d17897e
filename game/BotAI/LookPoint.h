#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

namespace BotAI {

/// Marks where on the player the enemy's head looks (the player's eyes, not the feet).
class LookPoint : public Engine::MonoBehaviour {
public:
    static void Describe(Engine::TypeBuilder<LookPoint>& type);
};

} // namespace BotAI
