#include "ui/Image.h"

#include <algorithm>

namespace Engine {

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

// Data files set the field directly; bring it into range once they are read.
void Image::Awake() {
    SetFillAmount(_fillAmount);
}

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::_sprite)
        .Field("fillAmount", &Image::_fillAmount)
        .Method("SetSprite", &Image::SetSprite)
        .Method("SetFillAmount", &Image::SetFillAmount);
}

} // namespace Engine
