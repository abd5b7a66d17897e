#pragma once

#include "core/Component.h"
#include "data/TypeRegistry.h"

#include <glm/glm.hpp>

namespace Engine {

/// A scene's air and base light: distance fog and the ambient light every surface gets even in the dark.
/// Put one on any object of the scene; without one the scene has no fog and a faint ambient light.
class RenderSettings final : public Component {
public:
    /// Data files give the number.
    enum class FogMode {
        /// Clear up to `fogStartDistance`, solid fog from `fogEndDistance`.
        Linear = 1,
        /// Visibility exp(-density × distance).
        Exponential = 2,
        /// Visibility exp(-(density × distance)²): a clear bubble, then a wall.
        ExponentialSquared = 3,
    };

    /// The settings of the running world's loaded scenes (the first found), or null.
    static const RenderSettings* Active();

    bool fog() const { return _fog; }
    void SetFog(bool fog) { _fog = fog; }
    FogMode fogMode() const { return _fogMode; }
    void SetFogMode(FogMode mode) { _fogMode = mode; }
    /// Linear RGB (alpha unused).
    const glm::vec4& fogColor() const { return _fogColor; }
    void SetFogColor(const glm::vec4& color) { _fogColor = color; }
    /// Per metre.
    float fogDensity() const { return _fogDensity; }
    void SetFogDensity(float density) { _fogDensity = density; }
    /// Metres from the camera.
    float fogStartDistance() const { return _fogStartDistance; }
    void SetFogStartDistance(float metres) { _fogStartDistance = metres; }
    float fogEndDistance() const { return _fogEndDistance; }
    void SetFogEndDistance(float metres) { _fogEndDistance = metres; }
    /// Linear RGB (alpha unused).
    const glm::vec4& ambientLight() const { return _ambientLight; }
    void SetAmbientLight(const glm::vec4& color) { _ambientLight = color; }

    static constexpr glm::vec4 DEFAULT_AMBIENT_LIGHT{0.03f, 0.03f, 0.035f, 1.0f};

    static void Describe(TypeBuilder<RenderSettings>& type);

private:
    bool _fog = false;
    FogMode _fogMode = FogMode::Exponential;
    glm::vec4 _fogColor{0.02f, 0.02f, 0.025f, 1.0f};
    float _fogDensity = 0.05f;
    float _fogStartDistance = 0.0f;
    float _fogEndDistance = 50.0f;
    glm::vec4 _ambientLight = DEFAULT_AMBIENT_LIGHT;
};

} // namespace Engine
