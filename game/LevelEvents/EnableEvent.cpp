/*
 * Lets level data hook actions onto the start of an object.
 */
#include "LevelEvents/EnableEvent.h"

void EnableEvent::Start() {
    OnEvent.Invoke();
}

void EnableEvent::Describe(Engine::TypeBuilder<EnableEvent>& type) {
    type.Base<Engine::Behaviour>().Field("OnEvent", &EnableEvent::OnEvent);
}
