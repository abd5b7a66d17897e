#pragma once

#include "StaticData/BaseData.h"

namespace StaticData {

/// A quest of the journal. Its voice message arrives with the narration.
class QuestData : public BaseData {
public:
    std::string DescriptionKey;

    static void Describe(Engine::TypeBuilder<QuestData>& type) {
        type.Base<BaseData>().Field("DescriptionKey", &QuestData::DescriptionKey);
    }
};

} // namespace StaticData
