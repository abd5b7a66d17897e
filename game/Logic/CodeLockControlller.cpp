/*
 * Turns a held input into timed digit steps and shows the current digit with its two neighbours.
 * Update waits out the timer, moves the number, refreshes the texts and then raises OnChanged.
 */
#include "Logic/CodeLockControlller.h"

#include "core/Time.h"

#include <string>

namespace Logic {

void CodeLockControlller::Start() {
    // Starting with a full timer lets the first held frame pass the check in Update without a
    // wait.
    _timer = _changeTime;
}

void CodeLockControlller::Update() {
    if (_changeVector == glm::vec2(0.0f)) {
        // Released: the next hold steps at once.
        _timer = _changeTime;
        return;
    }
    _timer += Engine::Time::deltaTime();
    if (_timer < _changeTime)
        return;
    // The number must change before OnChanged is raised, because CodeLock reads CurrentNumber from
    // its listener.
    _currentNumber = CalculateNumber(_currentNumber, _changeVector);
    ShowNumbers();
    OnChanged.Invoke();
    _timer = 0.0f;
}

int CodeLockControlller::CalculateNumber(int number, glm::vec2 changeVector) {
    return CalculateNext(changeVector.y > 0.0f ? number + 1 : number - 1);
}

int CodeLockControlller::CalculateNext(int number) {
    if (number > 9)
        return 0;
    if (number < 0)
        return 9;
    return number;
}

void CodeLockControlller::ShowNumbers() {
    if (CurrentNumberText)
        CurrentNumberText->SetText(std::to_string(_currentNumber));
    // Neighbours wrap as well: at 0 the upper text shows 9 and the lower 1.
    if (UpNumberText)
        UpNumberText->SetText(std::to_string(CalculateNext(_currentNumber - 1)));
    if (DownNumberText)
        DownNumberText->SetText(std::to_string(CalculateNext(_currentNumber + 1)));
}

void CodeLockControlller::Describe(Engine::TypeBuilder<CodeLockControlller>& type) {
    type.Base<Engine::Behaviour>()
        .Field("CurrentNumberText", &CodeLockControlller::CurrentNumberText)
        .Field("UpNumberText", &CodeLockControlller::UpNumberText)
        .Field("DownNumberText", &CodeLockControlller::DownNumberText)
        .Field("_changeTime", &CodeLockControlller::_changeTime);
}

} // namespace Logic
