/*
 * Copies the saved lock code into a level's texts when progress is loaded, one character each, and
 * writes nothing to the record.
 */
#include "Logic/CodeViewer.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "core/Debug.h"

#include <string>

namespace Logic {

void CodeViewer::SaveProgress(Infrastructure::Data::PlayerProgress&) {}

void CodeViewer::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    const std::string& code = progress.GameProgress.Code;
    if (code.empty())
        return;
    if (Symbols.size() > code.size())
        Engine::Debug::LogWarning(Path() + ": CodeViewer has " + std::to_string(Symbols.size()) +
                                  " symbols for a code of " + std::to_string(code.size()) +
                                  " digits; the extra symbols keep the level's text.");
    // Stops at the shorter of the two lists: two symbols and the code "407" show 4 and 0. An unset
    // symbol still uses up its digit.
    for (std::size_t i = 0; i < Symbols.size() && i < code.size(); ++i)
        if (Symbols[i])
            Symbols[i]->SetText(std::string(1, code[i]));
}

void CodeViewer::Describe(Engine::TypeBuilder<CodeViewer>& type) {
    type.Base<Engine::Behaviour>().Field("Symbols", &CodeViewer::Symbols);
}

} // namespace Logic
