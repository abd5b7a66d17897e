#pragma once

#include "animation/AnimationClip.h"
#include "data/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonDocument;

/// A state machine for Animators, read from a JSON file in assets/animators/ (format in docs/data-formats.md):
/// parameters, states each playing a clip at a speed, transitions between them on parameter conditions, exit
/// times and cross-fades, "any state" transitions, and the state an animator starts in. Shared by every
/// Animator that uses it; immutable once loaded (tests build one in code before handing it out).
class AnimatorController final : public Asset {
public:
    enum class ParameterType { Float, Bool, Trigger };
    struct Parameter {
        std::string name;
        /// Animator::StringToHash(name).
        int hash = 0;
        ParameterType type = ParameterType::Float;
        /// The starting value (0 or 1 for bools; triggers start unset).
        float defaultValue = 0.0f;
    };

    /// Greater and Less compare a float with the threshold; If and IfNot test a bool or a trigger.
    enum class ConditionMode { Greater, Less, If, IfNot };
    struct Condition {
        /// Index into `parameters`.
        int parameter = -1;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };

    struct Transition {
        /// Index into `states`.
        int destination = -1;
        /// All must hold.
        std::vector<Condition> conditions;
        /// When set, the transition waits until the state's normalised time reaches `exitTime` (0.75: three
        /// quarters through the clip; for a looping state below 1, from three quarters to the end of every loop).
        bool hasExitTime = false;
        float exitTime = 1.0f;
        /// Seconds of cross-fade into the destination; 0 switches at once.
        float duration = 0.0f;
        /// For "any state" transitions: whether they may fire while the destination is already playing.
        bool canTransitionToSelf = false;
    };

    struct State {
        std::string name;
        int hash = 0;
        AnimationClip clip;
        /// Clip time per second of game time.
        float speed = 1.0f;
        bool loop = true;
        /// Checked in order; the first that can fire does.
        std::vector<Transition> transitions;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    /// Checked before the current state's own transitions.
    std::vector<Transition> anyStateTransitions;
    /// Index into `states`.
    int defaultState = 0;

    /// The index of the parameter with that name hash, or -1.
    int FindParameter(int hash) const;
    /// The index of the state with that name hash, or -1.
    int FindState(int hash) const;

    /// Reads a controller; clips come from the models its states name, through the asset database. Null with
    /// `error` ("<file>:<JSON location>: <what>") when the file is wrong or a clip cannot be found.
    static std::unique_ptr<AnimatorController> Read(const JsonDocument& document, std::string& error);
};

} // namespace Engine
