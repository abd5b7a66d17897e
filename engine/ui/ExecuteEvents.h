#pragma once

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Ref.h"

#include <exception>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

/// Delivery of interface events to the components that handle them. A handler is any live component (a
/// Behaviour must be active and enabled) implementing the handler interface. A handler that throws is logged
/// with its type and object path and stops only that call.
class ExecuteEvents {
public:
    /// Calls `call(handler)` on every live handler on `object`; true when there was at least one.
    template <typename Handler, typename Call> static bool Execute(GameObject* object, Call&& call) {
        if (!object || !object->activeInHierarchy())
            return false;
        std::vector<std::pair<Ref<Component>, Handler*>> handlers;
        for (const auto& component : object->components())
            if (auto* handler = dynamic_cast<Handler*>(component.get()); handler && IsLive(*component))
                handlers.emplace_back(Ref<Component>(component.get()), handler);
        for (auto& [component, handler] : handlers) {
            // An earlier handler may have switched this one off or destroyed it.
            if (!component || !IsLive(*component))
                continue;
            try {
                call(*handler);
            } catch (const std::exception& error) {
                ReportFailure(*component, typeid(Handler), error.what());
            } catch (...) {
                ReportFailure(*component, typeid(Handler), "an unknown exception");
            }
        }
        return !handlers.empty();
    }

    /// `object` or the nearest object above it with a live handler; null when there is none.
    template <typename Handler> static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* node = object; node; node = node->parent())
            if (CanHandle<Handler>(*node))
                return node;
        return nullptr;
    }

    /// Delivers to the nearest object with a handler, starting at `object`; returns that object or null.
    template <typename Handler, typename Call> static GameObject* ExecuteHierarchy(GameObject* object, Call&& call) {
        GameObject* target = GetEventHandler<Handler>(object);
        if (target)
            Execute<Handler>(target, std::forward<Call>(call));
        return target;
    }

    template <typename Handler> static bool CanHandle(const GameObject& object) {
        if (!object.activeInHierarchy())
            return false;
        for (const auto& component : object.components())
            if (dynamic_cast<Handler*>(component.get()) && IsLive(*component))
                return true;
        return false;
    }

private:
    static bool IsLive(const Component& component) { return component.isActiveAndEnabled(); }
    static void ReportFailure(const Component& component, const std::type_info& handler, std::string_view what);
};

} // namespace Engine
