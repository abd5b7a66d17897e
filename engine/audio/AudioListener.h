#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

namespace Engine {

/// The ears of the player: 3-D sounds are panned and faded as heard from this object (put it on the camera).
/// When several are enabled the one enabled last hears; without any, every sound is heard as 2-D. A listener joins
/// the running world's AudioSystem as it is enabled (in a world without one nothing is heard anyway).
class AudioListener final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<AudioListener>& type);
};

} // namespace Engine
