#pragma once

#include "StaticData/CatalogueLookup.h"
#include "StaticData/NoteData.h"

#include <vector>

/// Every note record of the game, in order.
class NoteList : public Engine::Asset {
public:
    std::vector<StaticData::NoteData*> Notes;

    auto begin() const { return Notes.begin(); }
    auto end() const { return Notes.end(); }
    StaticData::NoteData* FindById(int id) const { return StaticData::FindById(Notes, id); }
    /// Authoring command: empties the list.
    void ClearQuests() { Notes.clear(); }

    static void Describe(Engine::TypeBuilder<NoteList>& type) { type.Field("Notes", &NoteList::Notes); }
};
