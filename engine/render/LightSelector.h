#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class Light;

/// Where an object is, for choosing its lights: the sphere around it and the world-aligned box around it (centre
/// and half sizes, metres). A long wall or a wide floor lies far inside its sphere, so the box tells which lights
/// truly reach it.
struct LitBounds {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    glm::vec3 halfExtent{0.0f};

    /// Nothing is known but the sphere: its box is the cube around it.
    static LitBounds Sphere(const glm::vec3& center, float radius) { return {center, radius, glm::vec3(radius)}; }
};

/// Picks the few lights worth shading an object with, since each object is lit by a limited number of lights
/// (the quality level's light count).
class LightSelector {
public:
    /// The lights that reach the object, strongest first, at most `maxCount`. Lights whose range misses its box or
    /// its sphere, whose cone misses its sphere, or that give no light, are left out; equal ones keep the order given.
    static std::vector<const Light*> Select(const std::vector<const Light*>& lights, const LitBounds& bounds,
                                            int maxCount);

    /// The light's strength on the object's nearest point, 0 when it does not reach it.
    static float Influence(const Light& light, const LitBounds& bounds);
};

} // namespace Engine
