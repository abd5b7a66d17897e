#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "render/VirtualCamera.h"

namespace Engine {

class Camera;

/// Sits on the real camera's object and drives it from the virtual cameras: every late step it shows the active
/// virtual camera of highest priority, noise included, and when that camera changes it eases from the view shown
/// so far to the new one over `defaultBlend` seconds of game time (a pause holds a blend).
class CameraBrain final : public Behaviour {
public:
    /// Seconds: a blend this close to its end counts as done, so that summed frame times do not cost a frame.
    static constexpr float BLEND_SLACK = 1e-5f;

    /// Seconds a switch between virtual cameras takes; 0 or less cuts.
    float defaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(float seconds) { _defaultBlend = seconds; }

    /// The virtual camera shown (or being blended to), or null before one was found.
    VirtualCamera* liveCamera() const { return _live.get(); }
    bool isBlending() const { return _blendElapsed < _blendDuration - BLEND_SLACK; }

    void Awake() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<CameraBrain>& type);

private:
    VirtualCamera* FindLiveCamera() const;
    void StartBlend(VirtualCamera& next);
    VirtualCamera::Pose BlendedPose(const VirtualCamera& live);
    void Apply(const VirtualCamera::Pose& pose);

    float _defaultBlend = 2.0f;
    Ref<Camera> _camera;
    Ref<VirtualCamera> _live;
    VirtualCamera::Pose _shown;
    VirtualCamera::Pose _blendFrom;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
    bool _hasShown = false;
    bool _warnedNoCamera = false;
};

} // namespace Engine
