/*
 * Moves the difficulty between the service and the save record by assigning shared pointers.
 * Saving before one was chosen stores an empty pointer, which a later load skips.
 */
#include "Infrastructure/Services/ComplexityService.h"

#include "Infrastructure/Data/PlayerProgress.h"

namespace Infrastructure::Services {

void ComplexityService::SaveProgress(Data::PlayerProgress& progress) {
    progress.GameProgress.Complexity = CurrentComplexityLevel;
}

void ComplexityService::LoadProgress(Data::PlayerProgress& progress) {
    if (progress.GameProgress.Complexity)
        CurrentComplexityLevel = progress.GameProgress.Complexity;
}

} // namespace Infrastructure::Services
