#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace BotAI {

/// One segment of a painter's drawing, in world space, with its colour (RGBA, 0 to 1).
struct GizmoLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec4 color{1.0f};
};

using GizmoLines = std::vector<GizmoLine>;

} // namespace BotAI
