/*
 * Buffers interface events between frames and hands them to whichever event system is current when
 * each one is sent. Event systems are kept in the order they were added, and the search runs from
 * the back, so the newest usable one wins and an older one takes over when it goes.
 */
#include "ui/InterfaceModule.h"

#include "ui/Canvas.h"
#include "ui/EventSystem.h"

#include <algorithm>
#include <utility>

namespace Engine {

InterfaceModule::InterfaceModule() : _screenSize(Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT) {}

void InterfaceModule::Deliver(InterfaceEvent event) {
    _pending.push_back(std::move(event));
}

void InterfaceModule::Step() {
    std::vector<InterfaceEvent> events;
    // Emptying the queue first lets handlers call Deliver during the loop without disturbing the
    // iteration.
    events.swap(_pending);
    for (const InterfaceEvent& event : events)
        // Looked up per event: a click may switch panels and with them the event system.
        if (EventSystem* system = current())
            Send(*system, event);
}

void InterfaceModule::Send(EventSystem& system, const InterfaceEvent& event) {
    switch (event.kind) {
    case InterfaceEvent::Kind::PointerDown:
        system.PointerDown(event.position, event.pointerId);
        break;
    case InterfaceEvent::Kind::PointerMove:
        system.PointerMove(event.position, event.pointerId);
        break;
    case InterfaceEvent::Kind::PointerUp:
        system.PointerUp(event.position, event.pointerId);
        break;
    case InterfaceEvent::Kind::Navigate:
        system.Navigate(event.direction);
        break;
    case InterfaceEvent::Kind::SelectNext:
        system.SelectNext();
        break;
    case InterfaceEvent::Kind::Submit:
        system.Submit();
        break;
    case InterfaceEvent::Kind::Cancel:
        system.Cancel();
        break;
    }
}

EventSystem* InterfaceModule::current() {
    // Drops references whose event system is gone, so the loop below can dereference each entry.
    std::erase_if(_active, [](const Ref<EventSystem>& system) { return !system; });
    for (auto system = _active.rbegin(); system != _active.rend(); ++system)
        if ((*system)->isActiveAndEnabled())
            return system->get();
    return nullptr;
}

void InterfaceModule::Add(EventSystem& system) {
    // Removing first prevents duplicates and moves a system that is added again to the back, where
    // it counts as the newest.
    Remove(system);
    _active.emplace_back(&system);
}

void InterfaceModule::Remove(EventSystem& system) {
    std::erase_if(_active, [&system](const Ref<EventSystem>& held) { return !held || held.get() == &system; });
}

} // namespace Engine
