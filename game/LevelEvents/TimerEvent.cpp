/*
 * Turns a call into a delayed event by starting one coroutine per call, each holding its own copy
 * of the time.
 */
#include "LevelEvents/TimerEvent.h"

void TimerEvent::InvokeEvent(float time) {
    StartCoroutine(Wait(time));
}

Engine::Routine TimerEvent::Wait(float time) {
    co_await Engine::WaitForSeconds{time};
    OnTimer.Invoke();
}

void TimerEvent::Describe(Engine::TypeBuilder<TimerEvent>& type) {
    type.Base<Engine::Behaviour>()
        .Field("OnTimer", &TimerEvent::OnTimer)
        .Method("InvokeEvent", &TimerEvent::InvokeEvent);
}
