/*
 * Registers LocalizeStringEvent with the given registry under the name that scene files use.
 */
#include "localization/LocalizationTypes.h"

#include "data/TypeRegistry.h"
#include "localization/LocalizeStringEvent.h"

namespace Engine {

void RegisterLocalizationTypes(TypeRegistry& registry) {
    registry.Register<LocalizeStringEvent>("LocalizeStringEvent");
}

} // namespace Engine
