#pragma once

#include <glm/glm.hpp>

namespace Engine {

/// An axis-aligned rectangle of the interface: lower-left corner and size, y up. Units are those of whoever
/// made it (canvas units or screen pixels).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Lower and left edges count as inside, upper and right edges do not, so neighbouring cells never
    /// both claim a point on their shared edge.
    bool Contains(const glm::vec2& point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    Rect Scaled(float factor) const { return {x * factor, y * factor, width * factor, height * factor}; }

    bool operator==(const Rect&) const = default;
};

} // namespace Engine
