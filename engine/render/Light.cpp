#include "render/Light.h"

#include <algorithm>

namespace Engine {

float Light::AttenuationAt(float distance) const {
    if (_range <= 0.0f)
        return 0.0f;
    // Kept in step with the lit shader, which fades the same way per pixel.
    const float ratio = distance / _range;
    const float window = std::clamp(1.0f - ratio * ratio, 0.0f, 1.0f);
    return window * window;
}

void Light::Describe(TypeBuilder<Light>& type) {
    type.Base<Behaviour>()
        .Field("lightType", &Light::_type)
        .Field("color", &Light::_color)
        .Field("intensity", &Light::_intensity)
        .Field("range", &Light::_range)
        .Field("spotAngle", &Light::_spotAngle)
        .Field("innerSpotAngle", &Light::_innerSpotAngle)
        .Field("shadows", &Light::_shadows)
        .Method("SetIntensity", &Light::SetIntensity);
}

} // namespace Engine
