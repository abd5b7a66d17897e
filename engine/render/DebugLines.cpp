/*
 * Keeps one list of line segments for the whole program: Add appends to it, Lines exposes it
 * without copying, and Clear empties it.
 */
#include "render/DebugLines.h"

namespace Engine {

namespace {

// Built on first use, so it does not depend on the order in which other statics are set up.
std::vector<DebugLines::Line>& FrameLines() {
    static std::vector<DebugLines::Line> lines;
    return lines;
}

} // namespace

void DebugLines::Clear() {
    FrameLines().clear();
}

void DebugLines::Add(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    FrameLines().push_back({from, to, color});
}

const std::vector<DebugLines::Line>& DebugLines::Lines() {
    return FrameLines();
}

} // namespace Engine
