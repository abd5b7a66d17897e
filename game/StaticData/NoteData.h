#pragma once

#include "StaticData/BaseData.h"

namespace StaticData {

/// A note lying in a level and kept in the journal once taken.
class NoteData : public BaseData {
public:
    std::string FullNameKey;
    std::string DescriptionKey;
    /// Picture drawn on the note object in the level.
    std::string NoteSprite;

    static void Describe(Engine::TypeBuilder<NoteData>& type) {
        type.Base<BaseData>()
            .Field("FullNameKey", &NoteData::FullNameKey)
            .Field("DescriptionKey", &NoteData::DescriptionKey)
            .Field("NoteSprite", &NoteData::NoteSprite);
    }
};

} // namespace StaticData
