#pragma once

#include "Logic/Interactive/BaseInteractive.h"
#include "core/Ref.h"

#include <string>

namespace Engine {
class SpriteRenderer;
}

namespace StaticData {
class NoteData;
}

namespace Infrastructure::Services {
class NotesService;
}

namespace Logic::Interactive {

/// A note lying in a level, showing its picture. Using it puts it into the journal and takes it off the level; a
/// note the save record knows is off from the start of the level.
class Note : public BaseInteractive {
public:
    /// String-table key of the note's text.
    const std::string& Description() const { return _description; }
    /// The note's picture (under sprites/).
    const std::string& NoteSprite() const { return _noteSpritePath; }

    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;
    /// Takes the record's settings, binds the use to the notes service once, and switches the note off when the
    /// save record holds it in any state.
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;

    static void Describe(Engine::TypeBuilder<Note>& type);

private:
    void TakeNote();

    StaticData::NoteData* _noteData = nullptr;
    Engine::Ref<Engine::SpriteRenderer> _noteSprite;
    Infrastructure::Services::NotesService* _notesService = nullptr;
    std::string _description;
    std::string _noteSpritePath;
};

} // namespace Logic::Interactive
