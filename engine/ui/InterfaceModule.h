#pragma once

#include "core/EngineModule.h"
#include "core/Ref.h"
#include "ui/InterfaceEvent.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class EventSystem;

/// The interface's share of one world, installed as its Interface module: the enabled event systems (the newest
/// active one is current), the screen size the canvases lay out on, and the frame's pointer and key events, which
/// reach the current event system at the Interface step, right after the input devices took the same events.
class InterfaceModule final : public EngineModule {
public:
    static constexpr ModuleSlot SLOT = ModuleSlot::Interface;

    /// The interface's reference resolution until a window or a test says otherwise.
    InterfaceModule();

    /// Queues an event for the next Interface step (events given during that step wait for the next one).
    void Deliver(InterfaceEvent event);
    /// Hands the queued events, in order, to the current event system (dropped when there is none).
    void Step() override;
    std::size_t pendingCount() const { return _pending.size(); }

    /// The newest enabled event system on an active object, or null.
    EventSystem* current();
    /// Called by EventSystem as it is enabled and disabled.
    void Add(EventSystem& system);
    void Remove(EventSystem& system);

    /// The screen in pixels (see Canvas::screenSize).
    glm::vec2 screenSize() const { return _screenSize; }
    void SetScreenSize(glm::vec2 size) { _screenSize = size; }

private:
    static void Send(EventSystem& system, const InterfaceEvent& event);

    std::vector<Ref<EventSystem>> _active;
    std::vector<InterfaceEvent> _pending;
    glm::vec2 _screenSize;
};

} // namespace Engine
