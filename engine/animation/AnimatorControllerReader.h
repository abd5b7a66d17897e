#pragma once

#include "animation/AnimatorController.h"
#include "data/DataValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonDocument;

/// Reads one animator controller file into an AnimatorController, collecting every error with its JSON
/// location. States are read first, so transitions may name states that come later in the file.
class AnimatorControllerReader {
public:
    explicit AnimatorControllerReader(const JsonDocument& document) : _document(document) {}

    /// False when anything was wrong; ErrorText() then says what and where.
    bool Read(AnimatorController& out);
    std::string ErrorText() const;

private:
    void Error(const DataValue& where, std::string_view message);
    void ReadParameters(const DataValue& list, AnimatorController& out);
    void ReadStates(const DataValue& list, AnimatorController& out);
    void ReadClip(const DataValue& state, AnimatorController::State& out);
    void ReadTransitions(const DataValue& list, const AnimatorController& controller,
                         std::vector<AnimatorController::Transition>& out);
    bool ReadTransition(const DataValue& value, const AnimatorController& controller,
                        AnimatorController::Transition& out);
    bool ReadCondition(const DataValue& value, const AnimatorController& controller,
                       AnimatorController::Condition& out);
    int StateIndex(const DataValue& name, const AnimatorController& controller);
    float Number(const DataValue& object, std::string_view key, float fallback);
    bool Flag(const DataValue& object, std::string_view key, bool fallback);
    std::string Text(const DataValue& object, std::string_view key, bool required);

    const JsonDocument& _document;
    std::vector<std::string> _errors;
};

} // namespace Engine
