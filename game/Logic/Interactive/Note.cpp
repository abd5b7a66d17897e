/*
 * Lets the player pick up a note by selecting it. LoadProgress copies the note's data, subscribes
 * TakeNote once the notes service is found, and hides the note if the record already lists it.
 */
#include "Logic/Interactive/Note.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "StaticData/NoteData.h"
#include "core/Debug.h"
#include "render/SpriteRenderer.h"

#include <algorithm>

namespace Logic::Interactive {

void Note::SaveProgress(Infrastructure::Data::PlayerProgress&) {}

void Note::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    BaseInteractive::LoadProgress(progress);
    if (!_noteData) {
        Engine::Debug::LogError(Path() + ": Note has no _noteData; it cannot be taken.");
        return;
    }
    SetID(_noteData->Id);
    SetNameKey(_noteData->NameKey);
    _description = _noteData->DescriptionKey;
    _noteSpritePath = _noteData->NoteSprite;
    if (_noteSprite)
        _noteSprite->SetSprite(_noteSpritePath);

    // The stored service also marks that the listener is in place, so repeated loads do not make
    // one selection take the note twice.
    if (!_notesService) {
        _notesService =
            Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Services::NotesService>();
        if (_notesService)
            OnSelect.AddListener([this] { TakeNote(); });
        else
            Engine::Debug::LogError(Path() + ": Note found no NotesService; it cannot be taken.");
    }

    const auto& saved = progress.GameProgress.Notes;
    const int id = _noteData->Id;
    // Runs on each load that has note data, even when the service was found earlier.
    if (std::any_of(saved.begin(), saved.end(), [id](const auto& entry) { return entry.Id == id; }))
        gameObject().SetActive(false);
}

// Needs no null checks: it is subscribed only after both _noteData and _notesService have been
// found.
void Note::TakeNote() {
    _notesService->TakeNote(_noteData);
    gameObject().SetActive(false);
}

void Note::Describe(Engine::TypeBuilder<Note>& type) {
    type.Base<BaseInteractive>().Field("_noteData", &Note::_noteData).Field("_noteSprite", &Note::_noteSprite);
}

} // namespace Logic::Interactive
