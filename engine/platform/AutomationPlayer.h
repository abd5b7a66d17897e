#pragma once

#include "platform/AutomationScript.h"
#include "platform/InterfaceInput.h"

#include <glm/vec2.hpp>

namespace Engine {

class InputEventSink;

/// Plays an automation script into the game as if a player did it: raw events go to the input devices, keys,
/// the mouse and touches also reach the interface's event system, and clicks press a named button through it.
/// Each applied click writes the trace line `automation_click` (`name`, `clicked`).
class AutomationPlayer {
public:
    /// `devices` must outlive the player.
    AutomationPlayer(AutomationScript script, InputEventSink& devices);

    /// Applies the events that are due: the frame loop calls it as each frame begins, before the world ticks.
    void ApplyDue();
    /// The script has asked the game to quit.
    bool quitRequested() const { return _quitRequested; }

private:
    void Apply(const AutomationEvent& event);
    void Click(const AutomationEvent& event);

    AutomationScript _script;
    InputEventSink& _devices;
    InterfaceInput _interface;
    bool _quitRequested = false;
};

} // namespace Engine
