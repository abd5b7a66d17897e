#include "Infrastructure/Services/NotesService.h"

#include "Infrastructure/Data/DataExtentions.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "core/Debug.h"
#include "data/Trace.h"

#include <fmt/format.h>

namespace Infrastructure::Services {

using Data::NoteProgress;
using Data::NoteStatus;

NotesService::NotesService(NoteList* noteList) : _noteList(noteList) {}

void NotesService::TakeNote(StaticData::NoteData* noteData) {
    if (!noteData) {
        Engine::Debug::LogError("NotesService.TakeNote: no note given; nothing was taken");
        return;
    }
    _takenNotes.push_back(noteData);
    Engine::Trace::Write("note_taken", {{"id", noteData->Id}});
    OnNoteTaken.Invoke(noteData);
}

void NotesService::Clear() {
    OnNoteTaken.Clear();
    _takenNotes.clear();
    _isLoaded = false;
}

void NotesService::SaveProgress(Data::PlayerProgress& progress) {
    std::vector<NoteProgress> entries;
    for (const StaticData::NoteData* note : _takenNotes)
        entries.emplace_back(note->Id, NoteStatus::Taken);
    std::vector<NoteProgress>& saved = progress.GameProgress.Notes;
    saved = Data::DataExtentions::Union(saved, entries);
}

void NotesService::LoadProgress(Data::PlayerProgress& progress) {
    if (_isLoaded)
        return;
    for (const NoteProgress& entry : progress.GameProgress.Notes) {
        if (entry.Status != NoteStatus::Taken)
            continue;
        StaticData::NoteData* note = _noteList ? _noteList->FindById(entry.Id) : nullptr;
        if (note)
            _takenNotes.push_back(note);
        else
            Engine::Debug::LogWarning(
                fmt::format("The save record has note {} taken, which is not in the note list", entry.Id));
    }
    _isLoaded = true;
}

} // namespace Infrastructure::Services
