#pragma once

#include "core/Component.h"
#include "core/Routine.h"

#include <vector>

namespace Engine {

/// A component that can be switched on and off and that runs routines.
/// Its routines stop when it is destroyed or its object is deactivated (not when only `enabled` turns false).
class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    /// Runs the routine's first step inside this call, then resumes it from the frame loop.
    /// On an inactive object nothing runs and a warning is logged; the returned handle is then empty.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

protected:
    Behaviour() = default;
    bool ShouldBeEnabled() const override;

private:
    friend class World;
    bool _enabled = true;
    std::vector<Coroutine> _routines;
};

/// The base of the game's scripted components (the platform's usual name for them).
using MonoBehaviour = Behaviour;

} // namespace Engine
