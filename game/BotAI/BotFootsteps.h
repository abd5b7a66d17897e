#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
}

namespace BotAI {

class BotAudio;

/// The enemy's feet: a step sound each time a foot comes down in its walking or running animation, so the steps
/// keep the gait's rhythm at any speed. Standing, looking around and attacking make no steps.
class BotFootsteps : public Engine::MonoBehaviour {
public:
    void LateUpdate() override;

    static void Describe(Engine::TypeBuilder<BotFootsteps>& type);

private:
    bool InSteppingState() const;

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<BotAudio> _botAudio;
    /// Animator states in which the feet touch the ground.
    std::vector<std::string> _steppingStates;
    /// Where in one loop of those states a foot comes down (0 to 1).
    std::vector<float> _footfalls;
    std::string _lastState;
    float _lastTime = 0.0f;
};

} // namespace BotAI
