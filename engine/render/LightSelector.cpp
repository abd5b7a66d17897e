/*
 * Ranks lights by how strongly they can reach an object's bounds and keeps the best few. Influence
 * measures to the nearest point the bounds allow, rejects lights out of range or with a cone that
 * misses, and returns 0 for those; Select drops the zeros, sorts the rest and cuts the list.
 */
#include "render/LightSelector.h"

#include "core/Transform.h"
#include "render/Light.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

bool ConeMisses(const Light& light, const glm::vec3& toCenter, float distance, float radius) {
    // A light inside the sphere cannot miss it. Leaving early also keeps a zero-length vector out
    // of normalize and a zero distance out of the division.
    if (light.type() != Light::Type::Spot || distance <= radius)
        return false;
    const float cosine = glm::dot(glm::normalize(toCenter), light.transform().forward());
    const float offAxis = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    const float halfCone = glm::radians(light.spotAngle()) * 0.5f;
    // Seen from the light, the sphere covers asin(radius / distance) to each side of its centre.
    // Radius 1 at distance 2 covers 30 degrees, so a 60 degree cone misses only when the centre is
    // more than 60 degrees off its axis.
    return offAxis - std::asin(std::min(radius / distance, 1.0f)) > halfCone;
}

} // namespace

float LightSelector::Influence(const Light& light, const LitBounds& bounds) {
    const float strength = light.intensity() * std::max({light.color().r, light.color().g, light.color().b});
    if (strength <= 0.0f)
        return 0.0f;
    const glm::vec3 position = light.transform().position();
    const glm::vec3 toCenter = bounds.center - position;
    const float distance = glm::length(toCenter);
    // Both the box and the sphere hold the whole object, so the object is at least as far as the farther of them.
    const glm::vec3 outside = glm::max(glm::abs(toCenter) - bounds.halfExtent, glm::vec3(0.0f));
    const float nearest = std::max({glm::length(outside), distance - bounds.radius, 0.0f});
    if (nearest >= light.range() || ConeMisses(light, toCenter, distance, bounds.radius))
        return 0.0f;
    // The floor holds the result clear of 0, which means "not reached", for points just inside the
    // range where the attenuation fades out.
    return strength * std::max(light.AttenuationAt(nearest), 1e-6f);
}

std::vector<const Light*> LightSelector::Select(const std::vector<const Light*>& lights, const LitBounds& bounds,
                                                int maxCount) {
    struct Scored {
        const Light* light;
        float influence;
    };
    std::vector<Scored> reaching;
    for (const Light* light : lights)
        if (const float influence = Influence(*light, bounds); influence > 0.0f)
            reaching.push_back({light, influence});
    std::stable_sort(reaching.begin(), reaching.end(),
                     [](const Scored& a, const Scored& b) { return a.influence > b.influence; });
    // A negative limit is raised to 0 before the cast; as an unsigned number it would be huge and
    // keep every light.
    const std::size_t kept = std::min(reaching.size(), static_cast<std::size_t>(std::max(maxCount, 0)));
    std::vector<const Light*> chosen;
    chosen.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        chosen.push_back(reaching[i].light);
    return chosen;
}

} // namespace Engine
