#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

namespace Engine {

/// The ears of the player: 3-D sounds are panned and faded as heard from this object (put it on the camera).
/// When several are enabled the one enabled last hears; without any, every sound is heard as 2-D.
class AudioListener final : public Behaviour {
public:
    /// The listener that hears now, or null. Valid for the current frame.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<AudioListener>& type);
};

} // namespace Engine
