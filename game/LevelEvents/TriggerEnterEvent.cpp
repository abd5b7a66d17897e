/*
 * Passes trigger entries on only for colliders PlayerBody::Owns accepts, keeping no state, so
 * repeated entries raise OnTrigger again.
 */
#include "LevelEvents/TriggerEnterEvent.h"

#include "LevelEvents/PlayerBody.h"

void TriggerEnterEvent::OnTriggerEnter(Engine::Collider& other) {
    if (PlayerBody::Owns(other))
        OnTrigger.Invoke();
}

void TriggerEnterEvent::Describe(Engine::TypeBuilder<TriggerEnterEvent>& type) {
    type.Base<Engine::Behaviour>().Field("OnTrigger", &TriggerEnterEvent::OnTrigger);
}
