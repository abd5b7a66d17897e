#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {

/// A picture standing in the world on a flat rectangle centred on its object, facing the object's -Z (the way an
/// unturned camera looks at it), seen from both sides. Unlit but fogged, blended over what lies behind it.
/// Switching it off (SetEnabled(false)) hides it.
class SpriteRenderer final : public Behaviour {
public:
    /// Path of the picture under assets/ ("sprites/hud/marker.png"); empty draws a plain rectangle of the colour.
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    /// Linear RGBA, 0..1; multiplies the picture.
    const glm::vec4& color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    /// Metres, before the object's scale.
    const glm::vec2& size() const { return _size; }
    void SetSize(const glm::vec2& size) { _size = size; }
    /// Turns the picture to the camera whatever the object's rotation (a billboard).
    bool faceCamera() const { return _faceCamera; }
    void SetFaceCamera(bool face) { _faceCamera = face; }

    static void Describe(TypeBuilder<SpriteRenderer>& type);

private:
    std::string _sprite;
    glm::vec4 _color{1.0f};
    glm::vec2 _size{1.0f, 1.0f};
    bool _faceCamera = false;
};

} // namespace Engine
