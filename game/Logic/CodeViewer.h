#pragma once

#include "Infrastructure/Services/ISavedProgress.h"
#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/Text.h"

#include <vector>

namespace Logic {

/// Digits written somewhere in a level: shows the saved code of the code lock, one digit per text. Before the
/// first save of a game the texts stay as the level sets them.
class CodeViewer : public Engine::MonoBehaviour, public Infrastructure::Services::ISavedProgress {
public:
    /// One per digit of the code, in order.
    std::vector<Engine::Ref<Engine::Text>> Symbols;

    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;

    static void Describe(Engine::TypeBuilder<CodeViewer>& type);
};

} // namespace Logic
