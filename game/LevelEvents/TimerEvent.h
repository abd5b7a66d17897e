#pragma once

#include "core/Behaviour.h"
#include "core/Routine.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"

/// Raises OnTimer a number of seconds of game time after each InvokeEvent; calls do not cancel one another.
class TimerEvent : public Engine::MonoBehaviour {
public:
    Engine::SceneEvent<> OnTimer;

    /// Seconds of game time (held while the game is paused).
    void InvokeEvent(float time);

    static void Describe(Engine::TypeBuilder<TimerEvent>& type);

private:
    Engine::Routine Wait(float time);
};
