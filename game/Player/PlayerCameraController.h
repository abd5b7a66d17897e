#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

namespace Engine {
class CameraBrain;
} // namespace Engine

namespace Player {

/// Lets level events choose how long the camera takes to move between views (scripted views and back).
class PlayerCameraController : public Engine::MonoBehaviour {
public:
    /// The camera brain's default blend becomes `speed` seconds.
    void SetBlend(float speed);

    static void Describe(Engine::TypeBuilder<PlayerCameraController>& type);

private:
    Engine::Ref<Engine::CameraBrain> _cameraBrain;
};

} // namespace Player
