/*
 * Linear searches that turn a name hash into an index, the form in which transitions and
 * conditions refer to states and parameters.
 */
#include "animation/AnimatorController.h"

namespace Engine {

int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash)
            return static_cast<int>(i);
    return -1;
}

} // namespace Engine
