#pragma once

#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"
#include "localization/LocalizeStringEvent.h"
#include "ui/Image.h"

#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class Template;
} // namespace Engine

namespace Infrastructure::Services {
class NotesService;
}

namespace StaticData {
class NoteData;
}

/// The journal's notes page: one button per note taken, in the order taken; a button shows its note's full name,
/// picture and text. The page follows the notes service even while the journal is hidden, so a note just taken is
/// already listed and shown the next time the journal opens.
class NotesViewer : public Engine::MonoBehaviour {
public:
    /// Raised whenever a note is taken, after the list has been rebuilt.
    Engine::SceneEvent<> OnNoteTaken;
    Engine::Ref<Engine::LocalizeStringEvent> nameText;
    Engine::Ref<Engine::LocalizeStringEvent> descriptionText;
    /// The string-table collection of the note texts.
    std::string stringTable;

    void Start() override;
    void OnDestroy() override;

    /// Rebuilds the buttons from the service's taken notes; the argument is not consulted. A page that shows no note
    /// yet (notes that came from the save record) shows the last one taken.
    void DrawNotes(const std::vector<StaticData::NoteData*>& notes);
    void ShowNoteDescription(StaticData::NoteData* note);

    static void Describe(Engine::TypeBuilder<NotesViewer>& type);

private:
    void NoteTaken(StaticData::NoteData* note);
    void SetReference(const Engine::Ref<Engine::LocalizeStringEvent>& binding, const std::string& key);
    void DestroyButtons();
    void CreateButtons(const std::vector<StaticData::NoteData*>& notes);

    Engine::Ref<Engine::GameObject> _notesPanel;
    Engine::Template* _noteButtonTemplate = nullptr;
    /// Shows the picture of the note on the page.
    Engine::Ref<Engine::Image> _notePicture;
    Engine::Ref<Engine::AudioSource> _buttonSource;
    Engine::AudioClip* _buttonClip = nullptr;
    Infrastructure::Services::NotesService* _allNotes = nullptr;
    std::string _tableName;
    Engine::ListenerToken _noteListener = 0;
    StaticData::NoteData* _shownNote = nullptr;
};
