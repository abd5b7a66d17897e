#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class Light;

/// Picks the few lights worth shading an object with, since each object is lit by a limited number of lights
/// (the quality level's light count).
class LightSelector {
public:
    /// The lights that reach the sphere (world centre and radius, metres), strongest first, at most `maxCount`.
    /// Lights whose range or cone misses the sphere, or that give no light, are left out; equal ones keep the
    /// order given.
    static std::vector<const Light*> Select(const std::vector<const Light*>& lights, const glm::vec3& center,
                                            float radius, int maxCount);

    /// The light's strength on the sphere, 0 when it does not reach it.
    static float Influence(const Light& light, const glm::vec3& center, float radius);
};

} // namespace Engine
