#pragma once

namespace Infrastructure::Data {

/// A position in world coordinates as the save record stores it.
struct Vector3Data {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    Vector3Data() = default;
    Vector3Data(float x, float y, float z) : X(x), Y(y), Z(z) {}

    /// The stored fields in their stored order: the one list that both writing and reading the record walk.
    template <typename Self, typename Visitor> static void VisitFields(Self& self, Visitor& visit) {
        visit("X", self.X);
        visit("Y", self.Y);
        visit("Z", self.Z);
    }
};

} // namespace Infrastructure::Data
