/*
 * Turns a difficulty preset into the current difficulty: SetComplexity stores it in the
 * ComplexityService and points the description text at the preset's key. Start has to run first,
 * as it fetches the service and the table name before applying the default preset through the same
 * method.
 */
#include "Infrastructure/Services/ComplexityController.h"

#include "Infrastructure/Services/ComplexityService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "StaticData/ComplexityData.h"
#include "core/Debug.h"

#include <memory>

namespace Infrastructure::Services {

void ComplexityController::Start() {
    _complexityService = ServiceLocator::Container().GetService<ComplexityService>();
    _tableName = stringTable;
    SetComplexity(_defaultComplexity);
}

void ComplexityController::SetComplexity(StaticData::ComplexityLevel* complexityLevel) {
    if (!complexityLevel) {
        Engine::Debug::LogError(Path() + ": ComplexityController has no preset to apply; the difficulty stays");
        return;
    }
    if (!_complexityService) {
        Engine::Debug::LogError(Path() + ": ComplexityController found no ComplexityService; the difficulty stays");
        return;
    }
    // A new object for each choice: a save record that shares the previous one keeps its
    // difficulty until the next save.
    _complexityService->CurrentComplexityLevel = std::make_shared<StaticData::ComplexityData>(*complexityLevel);
    SetReference(complexityLevel->DescriptionKey);
}

void ComplexityController::SetReference(const std::string& key) {
    // The text is optional; without it the difficulty is still applied.
    if (descriptionText)
        descriptionText->SetReference(_tableName, key);
}

} // namespace Infrastructure::Services
