/*
 * Plays a controller's state machine on the objects below the animator. Each step advances the
 * playing states, looks for a transition when no fade is running, then samples the clips and
 * writes the bones. `controller` is the public choice and _boundController the one that the
 * values, states and bone tables were made for; EnsureReady rebinds when they differ. Parameters,
 * flags and triggers alike, are floats in _values, in the controller's order.
 */
#include "animation/Animator.h"

#include "animation/AnimationSystem.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "data/TypeRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

// Returned by reference from the state name getters, so it has to outlive the call.
const std::string NO_STATE;

// Depth first, the object itself first: a clip may move the animator's own object as well as its bones.
Transform* FindByName(Transform& node, std::string_view name) {
    if (node.gameObject().name() == name)
        return &node;
    for (std::size_t i = 0; i < node.childCount(); ++i)
        if (Transform* found = FindByName(node.GetChild(i), name))
            return found;
    return nullptr;
}

} // namespace

void Animator::Describe(TypeBuilder<Animator>& type) {
    // The casts pick the overload that takes a name, since SetTrigger and ResetTrigger are
    // overloaded.
    type.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger))
        .Method("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger))
        .Method("Play", &Animator::Play);
}

// The 32-bit FNV-1a hash: xor first, then multiply, with unsigned wrap-around. The byte cast stops
// characters above 127 from being sign-extended into the high bits. Results may be negative: an
// empty name gives -2128831035.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// Lifecycle.
void Animator::Awake() {
    EnsureReady();
}

void Animator::OnEnable() {
    // Remembered so that OnDisable leaves the same module it joined, whichever world is current by
    // then.
    _system = AnimationSystem::Current();
    if (_system)
        _system->Add(*this);
    else
        Debug::LogWarning(
            fmt::format("Animator on {}: this world has no animation module, so it will not play", Path()));
}

void Animator::OnDisable() {
    if (_system)
        _system->Remove(*this);
    _system = nullptr;
}

// Parameters.
void Animator::SetParameter(int hash, float value, const char* caller, std::string_view name) {
    // Binding comes first because Rebind resets every parameter; a value stored before it would be
    // lost.
    EnsureReady();
    if (const int index = ParameterIndex(hash, caller, name); index >= 0)
        _values[static_cast<std::size_t>(index)] = value;
}

float Animator::GetFloat(int hash) const {
    // A const getter cannot rebind, so it reads the controller bound so far. An unknown parameter
    // reads as 0.
    const int index = ParameterIndex(hash, "GetFloat");
    return index >= 0 ? _values[static_cast<std::size_t>(index)] : 0.0f;
}

bool Animator::GetBool(int hash) const {
    const int index = ParameterIndex(hash, "GetBool");
    return index >= 0 && _values[static_cast<std::size_t>(index)] != 0.0f;
}

int Animator::ParameterIndex(int hash, const char* caller, std::string_view name) const {
    const int index = _boundController ? _boundController->FindParameter(hash) : -1;
    // Said once per name: a caller that sets a parameter every frame would otherwise fill the log.
    if (index < 0 && std::find(_reportedHashes.begin(), _reportedHashes.end(), hash) == _reportedHashes.end()) {
        _reportedHashes.push_back(hash);
        // The name is only known when the caller passed one; otherwise the message can give just
        // the hash.
        const std::string named = name.empty() ? fmt::format("with the hash {}", hash) : fmt::format("'{}'", name);
        Debug::LogError(fmt::format("Animator on {}: {}: {} has no parameter {} (name it as the controller does, "
                                    "or hash that name with Animator::StringToHash)",
                                    Path(), caller, _boundController ? _boundController->assetPath() : "no controller",
                                    named));
    }
    return index;
}

// States.
void Animator::Play(const std::string& stateName) {
    // Binding later would start the default state and undo this choice.
    EnsureReady();
    const int state = _boundController ? _boundController->FindState(StringToHash(stateName)) : -1;
    if (state < 0) {
        Debug::LogError(fmt::format("Animator on {}: Play: {} has no state '{}'", Path(),
                                    _boundController ? _boundController->assetPath() : "no controller", stateName));
        return;
    }
    StartState(state);
}

// Cuts straight to a state at time 0 and drops any fade under way. A state of -1 means nothing
// plays, and Step then returns early.
void Animator::StartState(int state) {
    _current = {state, 0.0f, 0.0f};
    _next = {};
    _fadeElapsed = _fadeDuration = 0.0f;
}

const std::string& Animator::currentStateName() const {
    if (!_boundController || _current.state < 0)
        return NO_STATE;
    return _boundController->states[static_cast<std::size_t>(_current.state)].name;
}

const std::string& Animator::nextStateName() const {
    if (!_boundController || _next.state < 0)
        return NO_STATE;
    return _boundController->states[static_cast<std::size_t>(_next.state)].name;
}

float Animator::normalizedTime() const {
    return _boundController ? NormalizedTime(_current) : 0.0f;
}

float Animator::NormalizedTime(const PlayingState& playing) const {
    // The time is not wrapped, so the whole part counts finished loops: 3 seconds into a 2-second
    // clip gives 1.5.
    const float length = _boundController->states[static_cast<std::size_t>(playing.state)].clip.length();
    // A state without a clip counts its time as if its clip lasted a second.
    return playing.time / (length > 0.0f ? length : 1.0f);
}

void Animator::Rebind() {
    // Set before the calls below, which read it. The bones are only marked as unbound here; the
    // next Step that has a state to play looks them up.
    _boundController = controller;
    _bones.clear();
    _bonesBound = false;
    ResetParameters();
    if (_boundController && !_boundController->states.empty())
        StartState(_boundController->defaultState);
    else
        StartState(-1);
}

void Animator::EnsureReady() {
    // Cheap enough to call from each entry point: while the controller is unchanged it is a single
    // comparison.
    if (controller != _boundController)
        Rebind();
}

void Animator::ResetParameters() {
    _values.clear();
    if (!_boundController)
        return;
    // One value per parameter in the same order, so that an index from FindParameter fits both
    // lists. Triggers start unset whatever their default says.
    for (const AnimatorController::Parameter& parameter : _boundController->parameters)
        _values.push_back(parameter.type == ParameterType::Trigger ? 0.0f : parameter.defaultValue);
}

// The bones are the objects named by any state's tracks; their pose when found is the rest pose that parts a clip
// does not animate keep.
void Animator::BindBones() {
    // Runs once per Rebind, so an object that gets a bone's name later is not picked up until the
    // next one.
    _bonesBound = true;
    _bones.clear();
    _restPose.clear();
    // _trackBones[s][t] is the index in _bones for track t of state s. If state 0 has tracks on
    // Hip, Hip and Arm, and state 1 on Arm and Head, the rows are {0, 0, 1} and {1, 2}.
    _trackBones.assign(_boundController->states.size(), {});
    std::vector<std::string> names;
    for (std::size_t s = 0; s < _boundController->states.size(); ++s)
        for (const AnimationClip::Track& track : _boundController->states[s].clip.tracks()) {
            auto known = std::find(names.begin(), names.end(), track.bone);
            if (known == names.end()) {
                names.push_back(track.bone);
                // push_back may move the storage, so the iterator is taken afresh.
                known = names.end() - 1;
            }
            _trackBones[s].push_back(static_cast<int>(known - names.begin()));
        }
    for (const std::string& name : names) {
        Transform* bone = FindByName(transform(), name);
        if (!bone)
            Debug::LogWarning(fmt::format("Animator on {}: no object called '{}' below it to animate", Path(), name));
        // A missing bone keeps an empty slot; leaving it out would shift the indices held in
        // _trackBones.
        _bones.emplace_back(bone);
        _restPose.push_back(bone ? BonePose{bone->localPosition(), bone->localRotation(), bone->localScale()}
                                 : BonePose{});
    }
}

// The frame.
void Animator::Step(float deltaTime) {
    EnsureReady();
    if (!_boundController || _current.state < 0)
        return;
    // Must come before the first WritePose, as the rest pose is read from the bones' present
    // transforms.
    if (!_bonesBound)
        BindBones();
    AdvanceTime(deltaTime);
    // A running fade is never interrupted by another transition. One that ended in AdvanceTime
    // just now lets the new state be checked in this same step.
    if (!isInTransition())
        CheckTransitions();
    WritePose();
}

void Animator::AdvanceTime(float deltaTime) {
    const auto advance = [&](PlayingState& playing) {
        // Kept for ExitTimeReached, which needs to know where the step began.
        playing.previousTime = playing.time;
        playing.time += deltaTime * speed * _boundController->states[static_cast<std::size_t>(playing.state)].speed;
    };
    advance(_current);
    if (!isInTransition())
        return;
    advance(_next);
    // Fades run on unscaled step time. With an animator speed of 2 and a state speed of 1.5, a
    // step of 0.1 moves the clip by 0.3 seconds but the fade by 0.1.
    _fadeElapsed += deltaTime;
    if (_fadeElapsed >= _fadeDuration)
        FinishFade();
}

void Animator::FinishFade() {
    // The new state carries on with the time it gathered during the fade; it does not start over.
    _current = _next;
    _next = {};
    _fadeElapsed = _fadeDuration = 0.0f;
}

void Animator::CheckTransitions() {
    // Transitions from any state take precedence, and at most one transition fires in a step.
    if (!TryTransitions(_boundController->anyStateTransitions, true))
        TryTransitions(_boundController->states[static_cast<std::size_t>(_current.state)].transitions, false);
}

bool Animator::TryTransitions(const std::vector<Transition>& transitions, bool fromAnyState) {
    // List order is priority: the first transition that qualifies wins.
    for (const Transition& transition : transitions) {
        // Without this skip, conditions that stay true would restart the state they lead to over
        // and over.
        if (fromAnyState && !transition.canTransitionToSelf && transition.destination == _current.state)
            continue;
        if (ConditionsHold(transition) && (!transition.hasExitTime || ExitTimeReached(transition))) {
            Fire(transition);
            return true;
        }
    }
    return false;
}

bool Animator::ConditionsHold(const Transition& transition) const {
    // With no conditions the answer is true, which leaves the decision to the exit time, if there
    // is one.
    for (const AnimatorController::Condition& condition : transition.conditions) {
        const float value = _values[static_cast<std::size_t>(condition.parameter)];
        const bool holds = condition.mode == ConditionMode::Greater ? value > condition.threshold
                           : condition.mode == ConditionMode::Less  ? value < condition.threshold
                           : condition.mode == ConditionMode::If    ? value != 0.0f
                                                                    : value == 0.0f;
        if (!holds)
            return false;
    }
    return true;
}

// An exit time below 1 in a looping state holds from that point to the end of every loop (or when a long step
// jumped over it); otherwise it is reached once and stays reached.
bool Animator::ExitTimeReached(const Transition& transition) const {
    const float now = NormalizedTime(_current);
    const bool loop = _boundController->states[static_cast<std::size_t>(_current.state)].loop;
    // In a looping state, an exit time of 1 or more counts loops: 2.5 is reached halfway through
    // the third.
    if (!loop || transition.exitTime >= 1.0f)
        return now >= transition.exitTime;
    const float before = NormalizedTime({_current.state, _current.previousTime, 0.0f});
    // With an exit time of 0.75, now = 2.8 passes on its fraction of 0.8. A step from 0.7 to 1.1
    // fails that test but passes the second, as floor(0.35) = 0 exceeds floor(-0.05) = -1.
    return now - std::floor(now) >= transition.exitTime ||
           std::floor(now - transition.exitTime) > std::floor(before - transition.exitTime);
}

void Animator::Fire(const Transition& transition) {
    // The triggers the transition tested are used up by it.
    for (const AnimatorController::Condition& condition : transition.conditions)
        if (_boundController->parameters[static_cast<std::size_t>(condition.parameter)].type == ParameterType::Trigger)
            _values[static_cast<std::size_t>(condition.parameter)] = 0.0f;
    // An instant change never becomes a fade, so a fade under way has a duration above 0, which
    // WritePose divides by.
    if (transition.duration <= 0.0f) {
        StartState(transition.destination);
        return;
    }
    _next = {transition.destination, 0.0f, 0.0f};
    _fadeElapsed = 0.0f;
    _fadeDuration = transition.duration;
}

// The pose.
void Animator::WritePose() {
    SamplePose(_current, _poseA);
    if (isInTransition()) {
        SamplePose(_next, _poseB);
        // A fade of 0.4 seconds is a quarter done after 0.1. One fired in this very step has
        // weight 0 and still shows the old state.
        const float weight = std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f);
        // Both poses are copies of the rest pose, so they have equal length and entry i is the
        // same bone in each.
        for (std::size_t i = 0; i < _poseA.size(); ++i)
            _poseA[i] = BonePose::Blend(_poseA[i], _poseB[i], weight);
    }
    for (std::size_t i = 0; i < _bones.size(); ++i)
        if (Transform* bone = _bones[i].get()) {
            bone->SetLocalPosition(_poseA[i].position);
            bone->SetLocalRotation(_poseA[i].rotation);
            bone->SetLocalScale(_poseA[i].scale);
        }
}

void Animator::SamplePose(const PlayingState& playing, std::vector<BonePose>& pose) const {
    const AnimatorController::State& state = _boundController->states[static_cast<std::size_t>(playing.state)];
    const std::vector<int>& bones = _trackBones[static_cast<std::size_t>(playing.state)];
    const float time = state.clip.LocalTime(playing.time, state.loop);
    // Starting from rest returns parts this clip does not animate to their rest values instead of
    // leaving them as another state set them. Tracks on the same bone then fill in their own part
    // of one pose entry.
    pose = _restPose;
    for (std::size_t t = 0; t < state.clip.tracks().size(); ++t)
        AnimationClip::Apply(state.clip.tracks()[t], time, pose[static_cast<std::size_t>(bones[t])]);
}

} // namespace Engine
