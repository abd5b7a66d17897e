/*
 * Decides afresh on each call whether the player is visible, keeping no result between calls. The
 * distance and the angle are measured to the player's position, while the line of sight aims at
 * mid-height, so the two can differ for a tall player close by.
 */
#include "BotAI/BotVision.h"

#include "core/GameObject.h"
#include "core/Transform.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"

#include <algorithm>
#include <cmath>

namespace BotAI {

bool BotVision::HitPlayer(const Engine::GameObject& player, const Engine::NavMeshAgent* agent) const {
    if (!CanSeePlayer(player))
        return false;
    Engine::RaycastHit hit;
    return TryHitPlayer(hit, player, agent);
}

bool BotVision::CanSeePlayer(const Engine::GameObject& player) const {
    return CheckPlayerInDistance(player) && CheckPlayerInAngle(player);
}

bool BotVision::CheckPlayerInDistance(const Engine::GameObject& player) const {
    return glm::distance(transform().position(), player.transform().position()) < MaxRange - MinRange;
}

bool BotVision::CheckPlayerInAngle(const Engine::GameObject& player) const {
    const glm::vec3 toPlayer = player.transform().position() - transform().position();
    const glm::vec3 forward = transform().forward();
    const float lengths = glm::length(toPlayer) * glm::length(forward);
    // Standing in the eye itself counts as straight ahead.
    if (lengths <= 0.0f)
        return 0.0f < Fov;
    // Rounding can push the quotient slightly past 1, where acos gives NaN. NaN < Fov is false, so
    // a player straight ahead would go unseen without the clamp.
    const float cosine = std::clamp(glm::dot(toPlayer, forward) / lengths, -1.0f, 1.0f);
    // The angle is measured from the forward axis, so a Fov of 60 accepts almost 60 degrees to
    // either side.
    return glm::degrees(std::acos(cosine)) < Fov;
}

bool BotVision::TryHitPlayer(Engine::RaycastHit& hit, const Engine::GameObject& player,
                             const Engine::NavMeshAgent*) const {
    // A line that hits nothing counts as not seen, so LMask has to include the player's layer as
    // well as the obstacles.
    if (!Engine::Physics::Linecast(transform().position(), CalculatePlayerHeight(player), hit, LMask))
        return false;
    // Only the player's own collider counts: a hit on something the player carries is not a sighting.
    return hit.collider && &hit.collider->gameObject() == &player;
}

glm::vec3 BotVision::CalculatePlayerHeight(const Engine::GameObject& player) const {
    const auto* controller = player.GetComponent<Engine::CharacterController>();
    const float height = controller ? controller->height() : 0.0f;
    // A controller height of 2 puts the aim 1 above the player's position; without a controller
    // the aim is the position itself.
    return player.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f) * (height / 2.0f);
}

void BotVision::Describe(Engine::TypeBuilder<BotVision>& type) {
    type.Base<GizmosConePainter>().Field("LMask", &BotVision::LMask);
}

} // namespace BotAI
