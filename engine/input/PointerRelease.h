#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

namespace Engine {

/// Frees the pointer while its object is shown, whatever lock the game asks for: on a pause panel or an
/// inspection view whose buttons are clicked with the mouse.
class PointerRelease : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<PointerRelease>& type);

private:
    bool _releasing = false;
};

} // namespace Engine
