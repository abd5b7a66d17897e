#pragma once

#include "core/Event.h"
#include "core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// An event set up by the level designer: persistent calls from data (a target object or component, a method
/// name, an optional constant argument) run first, in their order, then the run-time listeners in the order
/// they were added. A persistent call whose target has been destroyed is skipped.
template <typename... Args>
class SceneEvent {
public:
    struct PersistentCall {
        std::shared_ptr<ObjectLife> targetLife;  // null: no target to outlive (a static call)
        std::string description;                 // "Door.Open" for messages
        std::function<void(Args...)> call;
    };

    ListenerToken AddListener(std::function<void(Args...)> listener) { return _listeners.Add(std::move(listener)); }
    void RemoveListener(ListenerToken token) { _listeners.Remove(token); }
    /// Removes the run-time listeners only; the designer's calls stay.
    void RemoveAllListeners() { _listeners.Clear(); }

    void AddPersistentCall(PersistentCall call) { _persistent.push_back(std::move(call)); }
    /// The designer's calls are replaced as a whole when data is read again.
    void ClearPersistentCalls() { _persistent.clear(); }
    const std::vector<PersistentCall>& persistentCalls() const { return _persistent; }
    std::size_t GetPersistentEventCount() const { return _persistent.size(); }
    bool HasListeners() const { return !_persistent.empty() || _listeners.HasListeners(); }

    void Invoke(Args... args) const {
        if (!_persistent.empty()) {
            const std::vector<PersistentCall> snapshot = _persistent;
            for (const PersistentCall& call : snapshot)
                if (!call.targetLife || call.targetLife->alive)
                    call.call(args...);
        }
        _listeners.Invoke(args...);
    }

private:
    std::vector<PersistentCall> _persistent;
    Event<Args...> _listeners;
};

} // namespace Engine
