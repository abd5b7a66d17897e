#pragma once

#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/Text.h"

#include <glm/glm.hpp>

namespace Logic {

/// One digit wheel of a code lock. Whatever turns it (the panel's arrows, a drag, the mouse wheel, the keys) only
/// writes ChangeVector; the wheel steps at once when it becomes non-zero and then every `_changeTime` seconds while
/// it stays so.
class CodeLockControlller : public Engine::MonoBehaviour {
public:
    Engine::Ref<Engine::Text> CurrentNumberText;
    /// The digit before the current one.
    Engine::Ref<Engine::Text> UpNumberText;
    /// The digit after the current one.
    Engine::Ref<Engine::Text> DownNumberText;
    /// Raised after every step.
    Engine::Event<> OnChanged;

    /// 0 to 9.
    int CurrentNumber() const { return _currentNumber; }
    /// The turning input: y above 0 turns up, anything else non-zero turns down; (0, 0) while released.
    glm::vec2 ChangeVector() const { return _changeVector; }
    void SetChangeVector(glm::vec2 changeVector) { _changeVector = changeVector; }

    void Start() override;
    void Update() override;

    /// The digit one step on from `number` in the direction of `changeVector`, wrapped.
    static int CalculateNumber(int number, glm::vec2 changeVector);
    /// Wraps one step past either end: 10 is 0, -1 is 9.
    static int CalculateNext(int number);

    static void Describe(Engine::TypeBuilder<CodeLockControlller>& type);

private:
    void ShowNumbers();

    int _currentNumber = 0;
    /// Seconds since the last step while the control is held.
    float _timer = 0.0f;
    /// Seconds between steps while the control is held.
    float _changeTime = 0.5f;
    glm::vec2 _changeVector{0.0f};
};

} // namespace Logic
