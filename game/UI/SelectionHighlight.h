#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

namespace UI {

/// Shows its mark while its object is the interface's selected element, so a player on the keyboard or a gamepad
/// always sees where the next press goes.
class SelectionHighlight : public Engine::Behaviour {
public:
    bool Shown() const { return _mark && _mark->activeSelf(); }

    void LateUpdate() override;

    static void Describe(Engine::TypeBuilder<SelectionHighlight>& type);

private:
    Engine::Ref<Engine::GameObject> _mark;
};

} // namespace UI
