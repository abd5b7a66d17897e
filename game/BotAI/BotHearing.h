#pragma once

#include "BotAI/GizmosWireSpherePainter.h"

namespace Engine {
class GameObject;
}

namespace BotAI {

/// The enemy's ear: its position is where sounds are measured from; SphereRadius is the hearing radius.
class BotHearing : public GizmosWireSpherePainter {
public:
    /// Metres from the ear to the source object's position.
    float CalculateDistance(const Engine::GameObject& soundSource) const;
    /// A noise: heard within the full radius.
    bool HearSound(const Engine::GameObject& soundSource) const;
    /// A quieter sound: heard within radius × coefficient × stepVolume.
    bool HearSound(const Engine::GameObject& soundSource, float coefficient, float stepVolume) const;

    static void Describe(Engine::TypeBuilder<BotHearing>& type);
};

} // namespace BotAI
