#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"

#include <vector>

namespace UI {

/// What a panel switches off on the player while it is open: the first-person controller (the player stands still)
/// and the player's key shortcuts (so Escape answers only the panel). Switched back on by Release, exactly the parts
/// that were on before.
class PlayerHold {
public:
    /// Holds the factory's player; the shortcuts under `keep` (the panel's own) stay on.
    void Hold(const Engine::GameObject* keep = nullptr);
    void Release();
    bool Holding() const { return !_resting.empty(); }

private:
    std::vector<Engine::Ref<Engine::Behaviour>> _resting;
};

} // namespace UI
