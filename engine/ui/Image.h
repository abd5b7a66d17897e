#pragma once

#include "data/TypeRegistry.h"
#include "ui/Graphic.h"

#include <string>

namespace Engine {

/// A picture on a canvas, tinted by its colour. `fillAmount` (0..1) shows that part of it (bars, timers).
class Image final : public Graphic {
public:
    /// Path of the picture under assets/ ("sprites/note.png"); empty draws a plain rectangle of the colour.
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    void Awake() override;

    static void Describe(TypeBuilder<Image>& type);

private:
    std::string _sprite;
    float _fillAmount = 1.0f;
};

} // namespace Engine
