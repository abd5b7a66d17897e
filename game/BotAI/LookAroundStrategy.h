#pragma once

#include "BotAI/IBotStrategy.h"
#include "core/Ref.h"
#include "core/Routine.h"

#include <memory>

namespace Infrastructure::Services {
class ICoroutineRunner;
}

namespace BotAI {

class BotAnimator;

/// Stands and looks around for a set time, then reports that it is done. Leaves the agent alone: it finishes
/// whatever path it had.
class LookAroundStrategy : public IBotStrategy, public std::enable_shared_from_this<LookAroundStrategy> {
public:
    LookAroundStrategy(Engine::Ref<BotAnimator> botAnimator, float lookAroundTime, std::function<void()> onLookAround,
                       Infrastructure::Services::ICoroutineRunner* coroutineRunner);

    Engine::ListenerToken AddOnChangeStrategy(std::function<void()> listener) override;
    void RemoveOnChangeStrategy(Engine::ListenerToken token) override;
    void Execute() override;

private:
    static Engine::Routine Looking(std::shared_ptr<LookAroundStrategy> self);

    Engine::Ref<BotAnimator> _botAnimator;
    float _lookAroundTime = 0.0f;
    Engine::Event<> OnChangeStrategy;
    Infrastructure::Services::ICoroutineRunner* _coroutineRunner = nullptr;
};

} // namespace BotAI
