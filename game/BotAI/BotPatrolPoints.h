#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

#include <vector>

namespace BotAI {

/// A designer's list of patrol points kept beside the enemy; the enemy's controller keeps its own route.
class BotPatrolPoints : public Engine::MonoBehaviour {
public:
    std::vector<Engine::Ref<Engine::GameObject>> PatrolPoints;

    static void Describe(Engine::TypeBuilder<BotPatrolPoints>& type);
};

} // namespace BotAI
