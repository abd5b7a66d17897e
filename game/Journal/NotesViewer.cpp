/*
 * Keeps the notes page in step with the notes service. Start subscribes and draws what is already
 * taken; each later note rebuilds all the buttons and is then shown. Clicks and new notes both end
 * in ShowNoteDescription, whose remembered note keeps a plain redraw from changing the page.
 */
#include "Journal/NotesViewer.h"

#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Journal/JournalButtons.h"
#include "StaticData/NoteData.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Debug.h"
#include "data/Template.h"

using Infrastructure::Services::NotesService;
using Infrastructure::Services::ServiceLocator;

void NotesViewer::Start() {
    _tableName = stringTable;
    _allNotes = ServiceLocator::Container().Require<NotesService>("NotesViewer on '" + Path() + "'");
    if (!_allNotes)
        return;
    // The listener holds a reference it can test, not a bare this, so an event that comes after
    // the page is gone does nothing.
    _noteListener = _allNotes->OnNoteTaken.Add([self = Engine::Ref<NotesViewer>(this)](StaticData::NoteData* note) {
        if (self)
            self->NoteTaken(note);
    });
    // Notes already in the service raise no further event, so they are drawn here.
    DrawNotes(_allNotes->TakenNotes());
}

void NotesViewer::OnDestroy() {
    // At quit the registry goes before the interface.
    NotesService* current = ServiceLocator::Container().GetService<NotesService>();
    // The token belongs to the service that issued it; if the registry now holds another one, or
    // none, there is nothing to remove.
    if (_allNotes && current == _allNotes)
        _allNotes->OnNoteTaken.Remove(_noteListener);
    _allNotes = nullptr;
}

// The new note is shown last, so listeners of OnNoteTaken run while the page may still show the
// previous one.
void NotesViewer::NoteTaken(StaticData::NoteData* note) {
    DrawNotes(_allNotes->TakenNotes());
    OnNoteTaken.Invoke();
    ShowNoteDescription(note);
}

void NotesViewer::DrawNotes(const std::vector<StaticData::NoteData*>&) {
    DestroyButtons();
    if (!_allNotes)
        return;
    CreateButtons(_allNotes->TakenNotes());
    // With A, B and C loaded and nothing shown yet, C is shown; once any note is shown, a redraw
    // leaves it in place.
    if (!_shownNote && !_allNotes->TakenNotes().empty())
        ShowNoteDescription(_allNotes->TakenNotes().back());
}

void NotesViewer::ShowNoteDescription(StaticData::NoteData* note) {
    if (!note)
        return;
    _shownNote = note;
    SetReference(nameText, note->FullNameKey);
    SetReference(descriptionText, note->DescriptionKey);
    if (_notePicture) {
        _notePicture->SetSprite(note->NoteSprite);
        // The picture's object may be inactive until there is a note to show.
        _notePicture->gameObject().SetActive(true);
    }
}

void NotesViewer::SetReference(const Engine::Ref<Engine::LocalizeStringEvent>& binding, const std::string& key) {
    if (binding)
        binding->SetReference(_tableName, key);
}

void NotesViewer::DestroyButtons() {
    if (_notesPanel)
        JournalButtons::DestroyAll(*_notesPanel);
}

void NotesViewer::CreateButtons(const std::vector<StaticData::NoteData*>& notes) {
    // Only the buttons are given up here; DrawNotes still goes on to show a note's text.
    if (!_notesPanel || !_noteButtonTemplate) {
        Engine::Debug::LogError("NotesViewer on '" + Path() + "' needs _notesPanel and _noteButtonTemplate.");
        return;
    }
    for (StaticData::NoteData* note : notes) {
        if (!note)
            continue;
        // Each button joins the panel as its last child, so the loop order is the order on the
        // page.
        JournalButtons::Create(
            *_noteButtonTemplate, *_notesPanel, _tableName, note->NameKey,
            [self = Engine::Ref<NotesViewer>(this), note] {
                if (self)
                    self->ShowNoteDescription(note);
            },
            _buttonSource, _buttonClip);
    }
}

void NotesViewer::Describe(Engine::TypeBuilder<NotesViewer>& type) {
    type.Base<Engine::Behaviour>()
        .Field("OnNoteTaken", &NotesViewer::OnNoteTaken)
        .Field("nameText", &NotesViewer::nameText)
        .Field("descriptionText", &NotesViewer::descriptionText)
        .Field("stringTable", &NotesViewer::stringTable)
        .Field("_notesPanel", &NotesViewer::_notesPanel)
        .Field("_noteButtonTemplate", &NotesViewer::_noteButtonTemplate)
        .Field("_notePicture", &NotesViewer::_notePicture)
        .Field("_buttonSource", &NotesViewer::_buttonSource)
        .Field("_buttonClip", &NotesViewer::_buttonClip);
}
