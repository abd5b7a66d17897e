#pragma once

#include "core/Behaviour.h"
#include "core/Routine.h"
#include "data/TypeRegistry.h"

/// One row of a subtitle line. It rests, rises one step (just as the next row appears below it), rests again,
/// rises a second step and destroys itself: about two row periods on screen in all.
class SubtitleRow : public Engine::MonoBehaviour {
public:
    /// Starts the movement: steps of `distance` interface units, `pause` seconds of game time per step.
    void HideRow(int distance, float pause);

    /// Interface units a second while rising.
    float MoveSpeed() const { return _moveSpeed; }

    static void Describe(Engine::TypeBuilder<SubtitleRow>& type) { type.Base<Engine::Behaviour>(); }

private:
    Engine::Routine MoveRow(int distance, float pause);
    Engine::Routine Rise(float distance);

    float _moveSpeed = 0.0f;
};
