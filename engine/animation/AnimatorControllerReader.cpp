/*
 * Fills an AnimatorController from a JSON document and hands it out only when nothing was wrong.
 * Parameters and states are read first, because transitions and conditions are stored as indices
 * that are looked up there by name hash. A problem is appended to a shared error list and reading
 * mostly goes on, so one run can report several. The small value readers at the end return a
 * fallback after an error, which lets their callers continue without checking.
 */
#include "animation/AnimatorControllerReader.h"

#include "animation/Animator.h"
#include "data/AssetDatabase.h"
#include "data/JsonDocument.h"
#include "data/ModelAsset.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <utility>

namespace Engine {

namespace {

using ConditionMode = AnimatorController::ConditionMode;
using ParameterType = AnimatorController::ParameterType;

constexpr std::array<std::pair<std::string_view, ParameterType>, 3> PARAMETER_TYPES{
    {{"Float", ParameterType::Float}, {"Bool", ParameterType::Bool}, {"Trigger", ParameterType::Trigger}}};
constexpr std::array<std::pair<std::string_view, ConditionMode>, 4> CONDITION_MODES{
    {{"Greater", ConditionMode::Greater},
     {"Less", ConditionMode::Less},
     {"If", ConditionMode::If},
     {"IfNot", ConditionMode::IfNot}}};

// Exact, case-sensitive match. On a miss `out` keeps what the caller put there, so a parameter of
// unknown type stays a Float while the error is recorded.
template <typename E, std::size_t N>
bool Lookup(const std::array<std::pair<std::string_view, E>, N>& table, std::string_view name, E& out) {
    for (const auto& [text, value] : table)
        if (text == name) {
            out = value;
            return true;
        }
    return false;
}

} // namespace

// On failure the partly filled controller is destroyed here and the caller gets only the text; on
// success `error` is left as it was.
std::unique_ptr<AnimatorController> AnimatorController::Read(const JsonDocument& document, std::string& error) {
    auto controller = std::make_unique<AnimatorController>();
    controller->SetAssetPath(document.name());
    AnimatorControllerReader reader(document);
    if (!reader.Read(*controller)) {
        error = reader.ErrorText();
        return nullptr;
    }
    return controller;
}

// `out` may be partly filled when this returns false, so the caller must discard it.
bool AnimatorControllerReader::Read(AnimatorController& out) {
    const DataValue root = _document.Root();
    if (!root.isObject()) {
        Error(root, "expected an object with 'parameters', 'states' and 'defaultState'");
        return false;
    }
    ReadParameters(root.Member("parameters"), out);
    ReadStates(root.Member("states"), out);
    // Stops before names are resolved: with a parameter or state misread, every transition naming
    // it would add a misleading error of its own. Past this point `out.states` also has exactly
    // one entry for each element of the JSON list.
    if (!_errors.empty())
        return false;
    const DataValue states = root.Member("states");
    // Index i means the same state in both lists, since ReadStates appends one state per element
    // in file order.
    for (std::size_t i = 0; i < out.states.size(); ++i)
        ReadTransitions(states[i].Member("transitions"), out, out.states[i].transitions);
    ReadTransitions(root.Member("anyStateTransitions"), out, out.anyStateTransitions);
    const DataValue defaultState = root.Member("defaultState");
    // Without a default the first state is used; it exists because ReadStates refuses an empty
    // list.
    out.defaultState = defaultState.exists() ? StateIndex(defaultState, out) : 0;
    return _errors.empty();
}

// One error per line, in the order they were found.
std::string AnimatorControllerReader::ErrorText() const {
    return fmt::format("{}", fmt::join(_errors, "\n"));
}

void AnimatorControllerReader::Error(const DataValue& where, std::string_view message) {
    const std::string location = where.Location();
    _errors.push_back(fmt::format("{} at {}: {}", _document.name(), location.empty() ? "/" : location, message));
}

void AnimatorControllerReader::ReadParameters(const DataValue& list, AnimatorController& out) {
    if (!list.exists())
        return;
    if (!list.isArray())
        return Error(list, "expected a list of parameters");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DataValue value = list[i];
        AnimatorController::Parameter parameter;
        parameter.name = Text(value, "name", true);
        parameter.hash = Animator::StringToHash(parameter.name);
        const std::string type = Text(value, "type", true);
        // Text has already reported a missing or non-text type and returned an empty string, so
        // that case is not reported twice.
        if (!type.empty() && !Lookup(PARAMETER_TYPES, type, parameter.type))
            Error(value.Member("type"), fmt::format("unknown parameter type '{}' (known: Float, Bool, Trigger)", type));
        // Every value is kept as a float, so a bool default of true becomes 1.0. A trigger's
        // "default" is not read and stays 0.
        if (parameter.type == ParameterType::Bool)
            parameter.defaultValue = Flag(value, "default", false) ? 1.0f : 0.0f;
        else if (parameter.type == ParameterType::Float)
            parameter.defaultValue = Number(value, "default", 0.0f);
        // Must come before the push, or the parameter would find itself. The test compares hashes,
        // so two different names with the same hash are refused too; later lookups could not tell
        // them apart.
        if (out.FindParameter(parameter.hash) >= 0)
            Error(value, fmt::format("a second parameter called '{}'", parameter.name));
        out.parameters.push_back(std::move(parameter));
    }
}

void AnimatorControllerReader::ReadStates(const DataValue& list, AnimatorController& out) {
    // Unlike the parameters, the states are required.
    if (!list.isArray() || list.size() == 0)
        return Error(list, "expected a list of at least one state");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DataValue value = list[i];
        AnimatorController::State state;
        state.name = Text(value, "name", true);
        state.hash = Animator::StringToHash(state.name);
        state.speed = Number(value, "speed", 1.0f);
        state.loop = Flag(value, "loop", true);
        ReadClip(value, state);
        if (out.FindState(state.hash) >= 0)
            Error(value, fmt::format("a second state called '{}'", state.name));
        // Added even after an error, so a later state of the same name is still recognised as a
        // duplicate.
        out.states.push_back(std::move(state));
    }
}

// A state's clip: {"model": "models/stranger.glb", "animation": "Walk"}; a state without one holds the rest pose.
void AnimatorControllerReader::ReadClip(const DataValue& state, AnimatorController::State& out) {
    const DataValue clip = state.Member("clip");
    if (!clip.exists())
        return;
    const std::string modelPath = Text(clip, "model", true);
    const std::string animation = Text(clip, "animation", true);
    // Both texts are read before giving up, so a clip lacking both gets both errors in one run.
    if (modelPath.empty() || animation.empty())
        return;
    std::string error;
    // dynamic_cast passes null through, so the single test below covers a failed load as well as
    // an asset that is not a model.
    const auto* model = dynamic_cast<const ModelAsset*>(
        AssetDatabase::LoadAsset(modelPath, typeid(ModelAsset), &IsInstance<ModelAsset>, error));
    if (!model)
        return Error(clip.Member("model"), error);
    const ModelAnimation* found = model->FindAnimation(animation);
    if (!found)
        return Error(clip.Member("animation"), fmt::format("{} has no animation '{}'", modelPath, animation));
    out.clip = AnimationClip::FromModel(*model, *found);
}

void AnimatorControllerReader::ReadTransitions(const DataValue& list, const AnimatorController& controller,
                                               std::vector<AnimatorController::Transition>& out) {
    if (!list.exists())
        return;
    if (!list.isArray())
        return Error(list, "expected a list of transitions");
    for (std::size_t i = 0; i < list.size(); ++i) {
        AnimatorController::Transition transition;
        if (ReadTransition(list[i], controller, transition))
            out.push_back(std::move(transition));
    }
}

// Returns false only when the destination cannot be resolved. Other faults are recorded while the
// rest of the transition is still read; they make the whole read fail at the end.
bool AnimatorControllerReader::ReadTransition(const DataValue& value, const AnimatorController& controller,
                                              AnimatorController::Transition& out) {
    out.destination = StateIndex(value.Member("to"), controller);
    const DataValue exitTime = value.Member("exitTime");
    // The presence of the key decides, not its value: "exitTime": 1.0 makes the transition wait
    // for the end of the clip, while leaving it out means no waiting, although `exitTime` is 1.0
    // in both cases.
    out.hasExitTime = exitTime.exists();
    out.exitTime = Number(value, "exitTime", 1.0f);
    out.duration = Number(value, "duration", 0.0f);
    out.canTransitionToSelf = Flag(value, "canTransitionToSelf", false);
    if (out.duration < 0.0f)
        Error(value.Member("duration"), "a cross-fade cannot last less than 0 seconds");
    const DataValue conditions = value.Member("conditions");
    if (conditions.exists() && !conditions.isArray())
        Error(conditions, "expected a list of conditions");
    // The isArray test keeps a value of the wrong kind, already reported above, from being
    // indexed.
    for (std::size_t i = 0; conditions.isArray() && i < conditions.size(); ++i) {
        AnimatorController::Condition condition;
        // A refused condition is left out, so a transition whose only condition was refused also
        // gets the error below unless it has an exit time.
        if (ReadCondition(conditions[i], controller, condition))
            out.conditions.push_back(condition);
    }
    // Without either, the transition would fire again on every frame.
    if (out.conditions.empty() && !out.hasExitTime)
        Error(value, "a transition needs conditions or an exit time");
    return out.destination >= 0;
}

bool AnimatorControllerReader::ReadCondition(const DataValue& value, const AnimatorController& controller,
                                             AnimatorController::Condition& out) {
    const std::string name = Text(value, "parameter", true);
    const std::string mode = Text(value, "mode", true);
    out.parameter = controller.FindParameter(Animator::StringToHash(name));
    // Optional in every mode; a Greater condition without one tests against 0.
    out.threshold = Number(value, "threshold", 0.0f);
    if (out.parameter < 0) {
        Error(value.Member("parameter"), fmt::format("no parameter called '{}'", name));
        return false;
    }
    if (!Lookup(CONDITION_MODES, mode, out.mode)) {
        Error(value.Member("mode"), fmt::format("unknown condition mode '{}' (known: Greater, Less, If, IfNot)", mode));
        return false;
    }
    const bool isFloat = controller.parameters[static_cast<std::size_t>(out.parameter)].type == ParameterType::Float;
    const bool compares = out.mode == ConditionMode::Greater || out.mode == ConditionMode::Less;
    // Floats must be compared and the other types must not, so the two flags have to agree. A
    // float with If gives true and false, a bool with Greater gives false and true, and both are
    // refused.
    if (isFloat != compares) {
        Error(value.Member("mode"), isFloat ? fmt::format("'{}' is a float: use Greater or Less", name)
                                            : fmt::format("'{}' is a bool or trigger: use If or IfNot", name));
        return false;
    }
    return true;
}

// A result of -1 always comes with a recorded error, so a controller that Read hands out has no
// unresolved destination or default state.
int AnimatorControllerReader::StateIndex(const DataValue& name, const AnimatorController& controller) {
    if (!name.isString()) {
        Error(name, "expected a state name");
        return -1;
    }
    const int index = controller.FindState(Animator::StringToHash(name.AsString()));
    if (index < 0)
        Error(name, fmt::format("no state called '{}'", name.AsString()));
    return index;
}

// A missing key silently gives the fallback; a value of another type gives it too, but is recorded
// as an error.
float AnimatorControllerReader::Number(const DataValue& object, std::string_view key, float fallback) {
    const DataValue value = object.Member(key);
    if (!value.exists())
        return fallback;
    if (!value.isNumber()) {
        Error(value, fmt::format("expected a number, found {}", value.Describe()));
        return fallback;
    }
    return static_cast<float>(value.AsNumber());
}

bool AnimatorControllerReader::Flag(const DataValue& object, std::string_view key, bool fallback) {
    const DataValue value = object.Member(key);
    if (!value.exists())
        return fallback;
    if (!value.isBool()) {
        Error(value, fmt::format("expected true or false, found {}", value.Describe()));
        return fallback;
    }
    return value.AsBool();
}

// An empty result can mean a missing key, a value of the wrong type or an empty text in the file.
// A wrong type is an error even when the text is not required.
std::string AnimatorControllerReader::Text(const DataValue& object, std::string_view key, bool required) {
    const DataValue value = object.Member(key);
    if (!value.exists()) {
        if (required)
            Error(value, fmt::format("'{}' is missing", key));
        return {};
    }
    if (!value.isString()) {
        Error(value, fmt::format("expected a text, found {}", value.Describe()));
        return {};
    }
    return value.AsString();
}

} // namespace Engine
