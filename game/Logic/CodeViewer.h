#pragma once

#include "Infrastructure/Services/ISavedProgress.h"
#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/Text.h"

#include <string>
#include <vector>

namespace Logic {

/// Digits written somewhere in a level: shows the code of the code lock, one digit per text. The saved code when
/// there is one; before the first save of a game, the code the level's lock has just drawn, so that the first visit
/// already shows the digits that open it.
class CodeViewer : public Engine::MonoBehaviour, public Infrastructure::Services::ISavedProgress {
public:
    /// One per digit of the code, in order.
    std::vector<Engine::Ref<Engine::Text>> Symbols;

    /// Writes the digits of `code` into the symbols, in order; symbols beyond the code keep their text.
    void ShowCode(const std::string& code);

    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;

    static void Describe(Engine::TypeBuilder<CodeViewer>& type);
};

} // namespace Logic
