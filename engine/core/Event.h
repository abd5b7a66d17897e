#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

/// Identity of one listener of an Event or SceneEvent; 0 is never issued.
using ListenerToken = std::uint64_t;

/// A multicast callback. Listeners are removed by the token that Add returned.
/// Invoke walks a snapshot of the listeners, so a listener may add or remove
/// listeners (itself included) while it runs; those changes apply from the next Invoke.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerToken Add(Listener listener) {
        ListenerToken token = ++_lastToken;
        _listeners.push_back({token, std::move(listener)});
        return token;
    }

    /// Removes the listener; an unknown or already removed token changes nothing.
    void Remove(ListenerToken token) {
        std::erase_if(_listeners, [token](const Entry& entry) { return entry.token == token; });
    }

    void Clear() { _listeners.clear(); }
    bool HasListeners() const { return !_listeners.empty(); }

    void Invoke(Args... args) const {
        if (_listeners.empty())
            return;
        const std::vector<Entry> snapshot = _listeners;
        for (const Entry& entry : snapshot)
            entry.listener(args...);
    }

private:
    struct Entry {
        ListenerToken token;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    ListenerToken _lastToken = 0;
};

} // namespace Engine
