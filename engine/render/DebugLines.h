#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

/// The debug drawing of the frame: coloured line segments in world space, drawn over the world from the active
/// camera (through walls, so nothing it shows hides) until they are replaced. Whoever draws clears them and adds
/// the frame's lines; headless, they are kept and never drawn. Main thread only.
class DebugLines {
public:
    struct Line {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        /// RGBA, 0 to 1, as picked for display.
        glm::vec4 color{1.0f};
    };

    static void Clear();
    static void Add(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);
    static const std::vector<Line>& Lines();
};

} // namespace Engine
