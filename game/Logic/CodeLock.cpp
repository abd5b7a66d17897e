#include "Logic/CodeLock.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "Logic/CodeViewer.h"
#include "audio/AudioSource.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/World.h"
#include "data/Trace.h"

namespace Logic {

void CodeLock::Start() {
    for (const Engine::Ref<CodeLockControlller>& wheel : CodeControllers)
        if (wheel)
            _listening.emplace_back(wheel, wheel->OnChanged.Add([this] { CheckRightCode(); }));
}

void CodeLock::OnDestroy() {
    // The wheels may outlive the lock in the same end-of-frame flush.
    for (auto& [wheel, token] : _listening)
        if (wheel)
            wheel->OnChanged.Remove(token);
    _listening.clear();
}

void CodeLock::CheckRightCode() {
    // The loop below appends, so digits from the previous check must go first.
    _currentCode.clear();
    if (_cellSource) {
        _cellSource->Stop();
        _cellSource->Play();
    }
    for (const Engine::Ref<CodeLockControlller>& wheel : CodeControllers)
        if (wheel)
            _currentCode += std::to_string(wheel->CurrentNumber());
    // Text is compared, not a number, so zeros in front count: wheels at 0, 4, 7 give "047", which
    // does not match "47".
    if (_currentCode != _rightCode)
        return;
    // Set before OnOpen, so a listener that saves the game already records the lock as open.
    _isLockOpened = true;
    Engine::Trace::Write("code_lock_opened", {{"lock", gameObject().name()}});
    OnOpen.Invoke();
}

void CodeLock::SaveProgress(Infrastructure::Data::PlayerProgress& progress) {
    Infrastructure::Data::GameProgress& game = progress.GameProgress;
    // A stored code is never replaced. After an open lock is loaded _rightCode is empty, and
    // writing it would wipe the digits CodeViewer reads.
    if (game.Code.empty())
        game.Code = _rightCode;
    game.IsLockOpen = _isLockOpened;
}

void CodeLock::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    const Infrastructure::Data::GameProgress& game = progress.GameProgress;
    _isLockOpened = game.IsLockOpen;
    _rightCode.clear();
    _drawnCode.clear();
    if (_isLockOpened) {
        // The code stays empty, so no wheel position can open the lock a second time.
        Engine::Trace::Write("code_lock_loaded", {{"lock", gameObject().name()}, {"open", true}});
        OnLoaded.Invoke();
        return;
    }
    if (game.Code.empty())
        DrawCode();
    else
        _rightCode = game.Code;
    Engine::Trace::Write("code_lock_loaded", {{"lock", gameObject().name()}, {"open", false}});
}

void CodeLock::DrawCode() {
    for (std::size_t digit = 0; digit < CodeControllers.size(); ++digit)
        _rightCode += std::to_string(Engine::Random::Range(0, 10));
    _drawnCode = _rightCode;
    // The level's code displays show it at once: a player on a first visit must be able to find the digits before
    // anything has been saved. Displays that read the record after this lock take it from DrawnCode.
    for (CodeViewer* viewer : Engine::World::Current().FindObjectsOfType<CodeViewer>(true))
        viewer->ShowCode(_rightCode);
}

void CodeLock::Describe(Engine::TypeBuilder<CodeLock>& type) {
    type.Base<Engine::Behaviour>()
        .Field("OnOpen", &CodeLock::OnOpen)
        .Field("OnLoaded", &CodeLock::OnLoaded)
        .Field("CodeControllers", &CodeLock::CodeControllers)
        .Field("_cellSource", &CodeLock::_cellSource)
        .Method("CheckRightCode", &CodeLock::CheckRightCode);
}

} // namespace Logic
