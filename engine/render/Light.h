#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

#include <glm/glm.hpp>

namespace Engine {

/// A lamp in the world: a point light shines all around its object, a spot light in a cone along the object's +Z.
/// Its light fades smoothly to nothing at `range`. Lights while enabled on an active object.
class Light final : public Behaviour {
public:
    /// Data files give the number, as "lightType" ("type" names the component).
    enum class Type { Point = 0, Spot = 1 };

    Type type() const { return _type; }
    void SetType(Type type) { _type = type; }
    /// Linear RGB (alpha unused).
    const glm::vec4& color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    /// Multiplies the colour; 0 switches the light off.
    float intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    /// Metres.
    float range() const { return _range; }
    void SetRange(float metres) { _range = metres; }
    /// Full angle of the cone, degrees; light fades out between `innerSpotAngle` and this.
    float spotAngle() const { return _spotAngle; }
    void SetSpotAngle(float degrees) { _spotAngle = degrees; }
    float innerSpotAngle() const { return _innerSpotAngle; }
    void SetInnerSpotAngle(float degrees) { _innerSpotAngle = degrees; }

    /// Whether the light casts shadows (on quality levels that draw them; see QualityLevel::shadowCasters).
    bool shadows() const { return _shadows; }
    void SetShadows(bool shadows) { _shadows = shadows; }

    /// How much of this light reaches a point `distance` metres away, 0..1 (before the cone and the surface).
    float AttenuationAt(float distance) const;

    static void Describe(TypeBuilder<Light>& type);

private:
    Type _type = Type::Point;
    glm::vec4 _color{1.0f};
    float _intensity = 1.0f;
    float _range = 10.0f;
    float _spotAngle = 30.0f;
    float _innerSpotAngle = 20.0f;
    bool _shadows = false;
};

} // namespace Engine
