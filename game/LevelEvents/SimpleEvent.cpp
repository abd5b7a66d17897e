/*
 * Gives level data a named method that fires an event it has wired up itself.
 */
#include "LevelEvents/SimpleEvent.h"

void SimpleEvent::InvokeEvent() {
    OnEvent.Invoke();
}

void SimpleEvent::Describe(Engine::TypeBuilder<SimpleEvent>& type) {
    type.Base<Engine::Behaviour>()
        .Field("OnEvent", &SimpleEvent::OnEvent)
        .Method("InvokeEvent", &SimpleEvent::InvokeEvent);
}
