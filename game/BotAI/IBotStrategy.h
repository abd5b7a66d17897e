#pragma once

#include "core/Event.h"

#include <functional>

namespace BotAI {

/// One of the enemy's behaviours. Execute starts it; the strategy invokes OnChangeStrategy when it has reached its
/// end (arrived, finished looking, reached the player), and the controller's handler decides what comes next.
class IBotStrategy {
public:
    virtual ~IBotStrategy() = default;
    virtual Engine::ListenerToken AddOnChangeStrategy(std::function<void()> listener) = 0;
    virtual void RemoveOnChangeStrategy(Engine::ListenerToken token) = 0;
    virtual void Execute() = 0;
};

} // namespace BotAI
