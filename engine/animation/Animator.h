#pragma once

#include "animation/AnimatorController.h"
#include "animation/BonePose.h"
#include "core/Behaviour.h"
#include "core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationSystem;
class Transform;
template <typename T> class TypeBuilder;

/// Plays an AnimatorController on the bones below its object: keeps the controller's parameter values, follows
/// its transitions and writes the current pose (a cross-fade of two states while a transition runs) into the bone
/// objects' local transforms, found by name among this object's descendants. Stepped by the AnimationSystem in
/// the frame's animation step, in game time: at a time scale of 0 every pose holds.
///
/// Parameters are named by text or by StringToHash of it, computed once by the caller. A trigger stays set until
/// a transition that tests it fires (which consumes it) or ResetTrigger.
class Animator final : public Behaviour {
public:
    /// The controller, by asset path in data ("animators/Stranger.json"); owned by the asset database.
    const AnimatorController* controller = nullptr;
    /// Multiplies every state's speed.
    float speed = 1.0f;

    /// The hash that names a parameter or state (stable: FNV-1a of the UTF-8 text).
    static int StringToHash(std::string_view name);

    /// A parameter the controller does not have is a logged error (once per parameter), and nothing changes.
    void SetFloat(const std::string& name, float value) { SetParameter(StringToHash(name), value, "SetFloat", name); }
    void SetFloat(int hash, float value) { SetParameter(hash, value, "SetFloat", {}); }
    float GetFloat(int hash) const;
    void SetBool(const std::string& name, bool value) { SetParameter(StringToHash(name), value, "SetBool", name); }
    void SetBool(int hash, bool value) { SetParameter(hash, value ? 1.0f : 0.0f, "SetBool", {}); }
    bool GetBool(int hash) const;
    void SetTrigger(const std::string& name) { SetParameter(StringToHash(name), 1.0f, "SetTrigger", name); }
    void SetTrigger(int hash) { SetParameter(hash, 1.0f, "SetTrigger", {}); }
    void ResetTrigger(const std::string& name) { SetParameter(StringToHash(name), 0.0f, "ResetTrigger", name); }
    void ResetTrigger(int hash) { SetParameter(hash, 0.0f, "ResetTrigger", {}); }
    /// Whether a trigger is set and not yet consumed.
    bool IsTriggerSet(int hash) const { return GetBool(hash); }

    /// Switches to a state at once, from its start, ending any cross-fade. An unknown name is a logged error.
    void Play(const std::string& stateName);
    /// Makes the animator start over: parameters at their defaults, the default state from its start, bones found
    /// again. Used after changing `controller` or the bone objects.
    void Rebind();

    /// The state playing (the one being left during a cross-fade); empty without a controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    /// Time in the current state divided by its clip's length (1.5: half-way through the second loop).
    float normalizedTime() const;
    bool isInTransition() const { return _next.state >= 0; }
    /// The state being faded into, empty when no transition runs.
    const std::string& nextStateName() const;

    /// One frame of `deltaTime` game seconds: time advances, transitions are checked, the pose is written. The
    /// pose is written even when `deltaTime` is 0, so that constraints applied after it start from the animation.
    void Step(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Animator>& type);

private:
    struct PlayingState {
        int state = -1;
        /// Seconds of clip time since the state began, and before this frame's step.
        float time = 0.0f;
        float previousTime = 0.0f;
    };

    using Transition = AnimatorController::Transition;

    void EnsureReady();
    void ResetParameters();
    void BindBones();
    void SetParameter(int hash, float value, const char* caller, std::string_view name);
    int ParameterIndex(int hash, const char* caller, std::string_view name = {}) const;
    float NormalizedTime(const PlayingState& playing) const;
    void AdvanceTime(float deltaTime);
    void FinishFade();
    void CheckTransitions();
    bool TryTransitions(const std::vector<Transition>& transitions, bool fromAnyState);
    bool ConditionsHold(const Transition& transition) const;
    bool ExitTimeReached(const Transition& transition) const;
    void Fire(const Transition& transition);
    void StartState(int state);
    void WritePose();
    void SamplePose(const PlayingState& playing, std::vector<BonePose>& pose) const;

    std::vector<float> _values;
    /// Unknown parameter hashes already reported.
    mutable std::vector<int> _reportedHashes;
    std::vector<Ref<Transform>> _bones;
    std::vector<BonePose> _restPose;
    /// For each state, the index into _bones of each of its clip's tracks (a missing bone keeps an empty Ref there).
    std::vector<std::vector<int>> _trackBones;
    std::vector<BonePose> _poseA;
    std::vector<BonePose> _poseB;
    PlayingState _current;
    /// The state being faded into (state -1: none).
    PlayingState _next;
    /// Seconds of cross-fade so far, and its length.
    float _fadeElapsed = 0.0f;
    float _fadeDuration = 0.0f;
    bool _bonesBound = false;
    const AnimatorController* _boundController = nullptr;
    AnimationSystem* _system = nullptr;
};

} // namespace Engine
