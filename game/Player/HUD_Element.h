#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

namespace Engine {
class Camera;
class SpriteRenderer;
} // namespace Engine

/// A small marker sprite over a usable object. The level's CameraCulling switches it on (enabled) when it is in view
/// and near, and off otherwise; while on it turns to face the camera. Level data gives it the sprite renderer on
/// its own object.
class HUD_Element : public Engine::MonoBehaviour {
public:
    /// Takes the marker's sprite renderer, the main camera and the player's character-controller object.
    void RegisterElement(Engine::GameObject& player);

    bool IsDraw() const { return _isDraw; }
    /// False hides the sprite at once; true only lets it show again the next time the marker is switched on.
    void SetIsDraw(bool isDraw);
    /// The player's choice to play without markers: while hidden the sprite never shows, whatever the level asks.
    void SetHiddenByPlayer(bool hidden);
    bool HiddenByPlayer() const { return _hiddenByPlayer; }
    /// Whether the marker's sprite is on screen now.
    bool SpriteShown() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<HUD_Element>& type);

private:
    void ShowSprite(bool shown);

    bool _isDraw = true;
    bool _hiddenByPlayer = false;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::GameObject> _player;
    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
};
