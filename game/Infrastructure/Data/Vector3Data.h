#pragma once

namespace Infrastructure::Data {

/// A position in world coordinates as the save record stores it.
struct Vector3Data {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    Vector3Data() = default;
    Vector3Data(float x, float y, float z) : X(x), Y(y), Z(z) {}
};

} // namespace Infrastructure::Data
