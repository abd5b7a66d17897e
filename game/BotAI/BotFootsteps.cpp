/*
 * Compares the animator's normalized time with that of the frame before, and plays a step clip
 * when a footfall position was passed between them.
 */
#include "BotAI/BotFootsteps.h"

#include "BotAI/BotAudio.h"
#include "animation/Animator.h"

#include <algorithm>
#include <cmath>

namespace BotAI {

void BotFootsteps::LateUpdate() {
    if (!_animator || !_botAudio)
        return;
    const std::string& state = _animator->currentStateName();
    const float time = _animator->normalizedTime();
    // Entering a gait makes no step of its own: the first foot comes down at the first footfall after it.
    if (state == _lastState && InSteppingState()) {
        for (const float footfall : _footfalls) {
            // The floor rises when the time passes a footfall: with a footfall at 0.25, going from
            // 1.2 to 1.3 takes floor(0.95) = 0 to floor(1.05) = 1, which is a step.
            if (std::floor(time - footfall) > std::floor(_lastTime - footfall)) {
                _botAudio->PlayStepClip();
                // At most one clip a frame, even when several footfalls were passed.
                break;
            }
        }
    }
    _lastState = state;
    _lastTime = time;
}

bool BotFootsteps::InSteppingState() const {
    return std::find(_steppingStates.begin(), _steppingStates.end(), _lastState) != _steppingStates.end();
}

void BotFootsteps::Describe(Engine::TypeBuilder<BotFootsteps>& type) {
    type.Base<Engine::Behaviour>()
        .Field("_animator", &BotFootsteps::_animator)
        .Field("_botAudio", &BotFootsteps::_botAudio)
        .Field("_steppingStates", &BotFootsteps::_steppingStates)
        .Field("_footfalls", &BotFootsteps::_footfalls);
}

} // namespace BotAI
