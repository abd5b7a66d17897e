/*
 * Converts vectors field by field between engine and save form, and logs read errors for the
 * header's templates.
 */
#include "Infrastructure/Data/DataExtentions.h"

#include "core/Debug.h"

namespace Infrastructure::Data {

Vector3Data DataExtentions::ToVectorData(const glm::vec3& vector) {
    return {vector.x, vector.y, vector.z};
}

glm::vec3 DataExtentions::ToEngineVector(const Vector3Data& vector) {
    return {vector.X, vector.Y, vector.Z};
}

// Defined here so that the header's templates can log without including the debug header.
void DataExtentions::LogReadError(const std::string& error) {
    Engine::Debug::LogError("Save record could not be read: " + error);
}

} // namespace Infrastructure::Data
