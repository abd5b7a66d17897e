/*
 * Forwards trigger entries to level data; the entering collider is ignored and not passed on.
 */
#include "LevelEvents/TriggerEnterEvent.h"

void TriggerEnterEvent::OnTriggerEnter(Engine::Collider&) {
    OnTrigger.Invoke();
}

void TriggerEnterEvent::Describe(Engine::TypeBuilder<TriggerEnterEvent>& type) {
    type.Base<Engine::Behaviour>().Field("OnTrigger", &TriggerEnterEvent::OnTrigger);
}
