/*
 * Compares the straight-line distance to a sound with a radius; walls in between make no
 * difference.
 */
#include "BotAI/BotHearing.h"

#include "core/GameObject.h"
#include "core/Transform.h"

namespace BotAI {

float BotHearing::CalculateDistance(const Engine::GameObject& soundSource) const {
    return glm::distance(transform().position(), soundSource.transform().position());
}

bool BotHearing::HearSound(const Engine::GameObject& soundSource) const {
    return CalculateDistance(soundSource) <= SphereRadius;
}

// With a radius of 10, a coefficient of 0.6 and a volume of 0.5 the limit is 3 metres; exactly 3
// still counts.
bool BotHearing::HearSound(const Engine::GameObject& soundSource, float coefficient, float stepVolume) const {
    return CalculateDistance(soundSource) <= SphereRadius * coefficient * stepVolume;
}

void BotHearing::Describe(Engine::TypeBuilder<BotHearing>& type) {
    type.Base<GizmosWireSpherePainter>();
}

} // namespace BotAI
