#include "Logic/CodeViewer.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "Logic/CodeLock.h"
#include "core/Debug.h"
#include "core/World.h"

#include <string>

namespace Logic {

void CodeViewer::SaveProgress(Infrastructure::Data::PlayerProgress&) {}

void CodeViewer::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    if (!progress.GameProgress.Code.empty()) {
        ShowCode(progress.GameProgress.Code);
        return;
    }
    // Not saved yet: a lock that has read the record before this display has drawn the code already; one that
    // reads it later shows its code here itself.
    for (CodeLock* lock : Engine::World::Current().FindObjectsOfType<CodeLock>(true))
        if (!lock->DrawnCode().empty()) {
            ShowCode(lock->DrawnCode());
            return;
        }
}

void CodeViewer::ShowCode(const std::string& code) {
    if (code.empty())
        return;
    if (Symbols.size() > code.size())
        Engine::Debug::LogWarning(Path() + ": CodeViewer has " + std::to_string(Symbols.size()) +
                                  " symbols for a code of " + std::to_string(code.size()) +
                                  " digits; the extra symbols keep the level's text.");
    for (std::size_t i = 0; i < Symbols.size() && i < code.size(); ++i)
        if (Symbols[i])
            Symbols[i]->SetText(std::string(1, code[i]));
}

void CodeViewer::Describe(Engine::TypeBuilder<CodeViewer>& type) {
    type.Base<Engine::Behaviour>().Field("Symbols", &CodeViewer::Symbols);
}

} // namespace Logic
