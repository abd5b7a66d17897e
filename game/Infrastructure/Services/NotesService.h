#pragma once

#include "Infrastructure/Data/NoteProgress.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "Infrastructure/Services/IService.h"
#include "Infrastructure/Services/StatusLedger.h"
#include "StaticData/NoteList.h"
#include "core/Event.h"

#include <vector>

namespace Infrastructure::Services {

/// The notes the player has taken, for the journal and the save record.
class NotesService final : public IService, public ISavedProgress {
public:
    explicit NotesService(NoteList* noteList);

    /// Raised for each note taken, with its record.
    Engine::Event<StaticData::NoteData*> OnNoteTaken;

    /// In the order taken; a record taken twice (two notes sharing it) is listed twice.
    const std::vector<StaticData::NoteData*>& TakenNotes() const { return _takenNotes; }

    void TakeNote(StaticData::NoteData* noteData);
    /// Forgets the notes since the last load, and the journal's listeners, when a level is unloaded.
    void Clear();

    /// Writes every taken note as Taken, merged into the record so that no note goes back to Active.
    void SaveProgress(Data::PlayerProgress& progress) override;
    /// Takes every Taken note of the record, once after each Clear, without raising OnNoteTaken.
    void LoadProgress(Data::PlayerProgress& progress) override;

private:
    NoteList* _noteList;
    bool _isLoaded = false;
    std::vector<StaticData::NoteData*> _takenNotes;
    StatusLedger<Data::NoteProgress, NoteList> _ledger;
};

} // namespace Infrastructure::Services
