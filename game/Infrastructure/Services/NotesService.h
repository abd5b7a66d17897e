#pragma once

#include "Infrastructure/Services/IService.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "StaticData/NoteList.h"

namespace Infrastructure::Services {

/// The notes the player has taken, for the journal and the save record.
class NotesService final : public IService, public ISavedProgress {
public:
    explicit NotesService(NoteList* noteList) : _noteList(noteList) {}
    void SaveProgress(Data::PlayerProgress&) override {}
    void LoadProgress(Data::PlayerProgress&) override {}

private:
    NoteList* _noteList;
    bool _isLoaded = false;
};

} // namespace Infrastructure::Services
