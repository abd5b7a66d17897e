#pragma once

#include "Dialogue/AudioMessage.h"
#include "StaticData/BaseData.h"

namespace StaticData {

/// A quest of the journal, announced by its voice message when it becomes active.
class QuestData : public BaseData {
public:
    std::string DescriptionKey;
    ::AudioMessage AudioMessage;

    static void Describe(Engine::TypeBuilder<QuestData>& type) {
        type.Base<BaseData>()
            .Field("DescriptionKey", &QuestData::DescriptionKey)
            .Field("AudioMessage", &QuestData::AudioMessage);
    }
};

} // namespace StaticData
