/*
 * Collects taken notes and exchanges them with the save record through a StatusLedger. TakeNote
 * appends to the list, SaveProgress turns the list into entries, and LoadProgress fills it once,
 * until Clear lowers _isLoaded again.
 */
#include "Infrastructure/Services/NotesService.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "core/Debug.h"
#include "data/Trace.h"

namespace Infrastructure::Services {

using Data::NoteProgress;
using Data::NoteStatus;

NotesService::NotesService(NoteList* noteList) : _noteList(noteList), _ledger("note", "note list") {}

void NotesService::TakeNote(StaticData::NoteData* noteData) {
    if (!noteData) {
        Engine::Debug::LogError("NotesService.TakeNote: no note given; nothing was taken");
        return;
    }
    // Added before the event is raised, so that listeners reading TakenNotes already find the
    // note.
    _takenNotes.push_back(noteData);
    Engine::Trace::Write("note_taken", {{"id", noteData->Id}});
    OnNoteTaken.Invoke(noteData);
}

void NotesService::Clear() {
    // Whoever listens for taken notes has to subscribe again after this.
    OnNoteTaken.Clear();
    _takenNotes.clear();
    _isLoaded = false;
}

void NotesService::SaveProgress(Data::PlayerProgress& progress) {
    std::vector<NoteProgress> entries;
    for (const StaticData::NoteData* note : _takenNotes)
        entries.emplace_back(note->Id, NoteStatus::Taken);
    _ledger.Save(progress.GameProgress.Notes, entries);
}

void NotesService::LoadProgress(Data::PlayerProgress& progress) {
    if (_isLoaded)
        return;
    // The callback names the list an entry belongs to; any status but Taken gets null, so an
    // Active note does not count as taken.
    _ledger.Load(progress.GameProgress.Notes, _noteList, [this](const NoteProgress& entry) {
        return entry.Status == NoteStatus::Taken ? &_takenNotes : nullptr;
    });
    _isLoaded = true;
}

} // namespace Infrastructure::Services
