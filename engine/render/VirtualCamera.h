#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "core/Transform.h"
#include "data/TypeRegistry.h"
#include "render/NoiseStage.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

/// A view the camera brain may show: the object's own pose (optionally turned to look at a target), a field of
/// view and a priority, with a noise stage that shakes it. The brain shows the active one of highest priority.
class VirtualCamera final : public Behaviour {
public:
    /// What the view looks like this frame: world position (metres), rotation, vertical field of view (degrees).
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
    };

    /// Higher wins; among equals the camera already shown stays.
    int priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    /// Vertical, degrees.
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    /// Null: the camera keeps its own rotation. Goes null when the target is destroyed.
    Transform* lookAt() const { return _lookAt.get(); }
    void SetLookAt(Transform* target) { _lookAt = Ref<Transform>(target); }

    NoiseStage& noise() { return _noise; }
    const NoiseStage& noise() const { return _noise; }

    /// The pose with the noise's current offsets applied in the camera's own frame.
    Pose State() const;
    /// The pose without noise.
    Pose RawState() const;

    void Update() override;

    static void Describe(TypeBuilder<VirtualCamera>& type);

private:
    int _priority = 10;
    float _fieldOfView = 60.0f;
    Ref<Transform> _lookAt;
    NoiseStage _noise;
};

} // namespace Engine
