#include "Infrastructure/Data/DataExtentions.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "core/Debug.h"

namespace Infrastructure::Data {

Vector3Data DataExtentions::ToVectorData(const glm::vec3& vector) {
    return {vector.x, vector.y, vector.z};
}

glm::vec3 DataExtentions::ToEngineVector(const Vector3Data& vector) {
    return {vector.X, vector.Y, vector.Z};
}

std::string DataExtentions::ToJson(const PlayerProgress& progress) {
    return ProgressJson::Write(progress);
}
std::string DataExtentions::ToJson(const GameProgress& progress) {
    return ProgressJson::Write(progress);
}
std::string DataExtentions::ToJson(const SettingsProgress& progress) {
    return ProgressJson::Write(progress);
}
std::string DataExtentions::ToJson(const WorldData& data) {
    return ProgressJson::Write(data);
}
std::string DataExtentions::ToJson(const Vector3Data& data) {
    return ProgressJson::Write(data);
}
std::string DataExtentions::ToJson(const ItemProgress& progress) {
    return ProgressJson::Write(progress);
}
std::string DataExtentions::ToJson(const NoteProgress& progress) {
    return ProgressJson::Write(progress);
}
std::string DataExtentions::ToJson(const QuestProgress& progress) {
    return ProgressJson::Write(progress);
}
std::string DataExtentions::ToJson(const StaticData::ComplexityData& data) {
    return ProgressJson::Write(data);
}

void DataExtentions::LogReadError(const std::string& error) {
    Engine::Debug::LogError("Save record could not be read: " + error);
}

} // namespace Infrastructure::Data
