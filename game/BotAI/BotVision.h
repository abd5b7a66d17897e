#pragma once

#include "BotAI/GizmosConePainter.h"
#include "physics/LayerMask.h"

#include <glm/glm.hpp>

namespace Engine {
class GameObject;
class NavMeshAgent;
struct RaycastHit;
} // namespace Engine

namespace BotAI {

/// The enemy's eye: its position and forward axis. Sees the player who is near enough, inside the cone and not
/// hidden behind anything on LMask. The cheap distance and angle tests come first: the physics cast is made only
/// when both pass.
class BotVision : public GizmosConePainter {
public:
    /// The layers that block or receive the line of sight: the player's layer and the obstacles.
    Engine::LayerMask LMask{~0};

    /// The agent is accepted for the callers' convenience and not used.
    bool HitPlayer(const Engine::GameObject& player, const Engine::NavMeshAgent* agent) const;

    static void Describe(Engine::TypeBuilder<BotVision>& type);

private:
    bool CanSeePlayer(const Engine::GameObject& player) const;
    bool CheckPlayerInDistance(const Engine::GameObject& player) const;
    bool CheckPlayerInAngle(const Engine::GameObject& player) const;
    bool TryHitPlayer(Engine::RaycastHit& hit, const Engine::GameObject& player,
                      const Engine::NavMeshAgent* agent) const;
    /// The player's mid-height point: the aim of the line of sight.
    glm::vec3 CalculatePlayerHeight(const Engine::GameObject& player) const;
};

} // namespace BotAI
