/*
 * Registers the sprite's stored fields and its SetSprite method by name with the type system, on
 * top of those of Behaviour.
 */
#include "render/SpriteRenderer.h"

namespace Engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
    type.Base<Behaviour>()
        .Field("sprite", &SpriteRenderer::_sprite)
        .Field("color", &SpriteRenderer::_color)
        .Field("size", &SpriteRenderer::_size)
        .Field("faceCamera", &SpriteRenderer::_faceCamera)
        .Method("SetSprite", &SpriteRenderer::SetSprite);
}

} // namespace Engine
