/*
 * Finds the settings component in the current world and binds its private fields to the names used
 * for them in data.
 */
#include "render/RenderSettings.h"

#include "core/World.h"

namespace Engine {

const RenderSettings* RenderSettings::Active() {
    // Searches on each call, and asks for the current world only after HasCurrent confirms one.
    return World::HasCurrent() ? World::Current().FindObjectOfType<RenderSettings>() : nullptr;
}

void RenderSettings::Describe(TypeBuilder<RenderSettings>& type) {
    type.Base<Component>()
        .Field("fog", &RenderSettings::_fog)
        .Field("fogMode", &RenderSettings::_fogMode)
        .Field("fogColor", &RenderSettings::_fogColor)
        .Field("fogDensity", &RenderSettings::_fogDensity)
        .Field("fogStartDistance", &RenderSettings::_fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::_fogEndDistance)
        .Field("ambientLight", &RenderSettings::_ambientLight);
}

} // namespace Engine
