#pragma once

#include "render/QualityLevel.h"
#include "render/QualityLevels.h"

#include <string>
#include <vector>

namespace Engine {

/// The running world's quality levels (see QualityLevels). Without a world or without its Quality module every
/// call is a logged error; questions are then answered with one default level.
class QualitySettings {
public:
    static constexpr int MAX_PIXEL_LIGHTS = QualityLevels::MAX_PIXEL_LIGHTS;

    static int GetQualityLevel();
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static const std::vector<QualityLevel>& levels();
    static std::vector<std::string> names();
    static const QualityLevel& current();
    static int antiAliasing();
    static void Reload();
};

} // namespace Engine
