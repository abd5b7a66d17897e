#pragma once

#include "StaticData/ComplexityLevel.h"
#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "localization/LocalizeStringEvent.h"

#include <string>

namespace Infrastructure::Services {

class ComplexityService;

/// The main menu's difficulty choice: applies the default preset whenever the menu opens, applies the preset of
/// each difficulty control the player presses, and shows the current preset's description.
class ComplexityController : public Engine::MonoBehaviour {
public:
    /// Shows the description of the current preset.
    Engine::Ref<Engine::LocalizeStringEvent> descriptionText;
    /// The string-table collection that holds the descriptions.
    std::string stringTable;

    void Start() override;

    /// Makes a new difficulty of the preset current and shows its description; the menu's controls call it.
    void SetComplexity(StaticData::ComplexityLevel* complexityLevel);

    static void Describe(Engine::TypeBuilder<ComplexityController>& type) {
        type.Base<Engine::Behaviour>()
            .Field("descriptionText", &ComplexityController::descriptionText)
            .Field("stringTable", &ComplexityController::stringTable)
            .Field("_defaultComplexity", &ComplexityController::_defaultComplexity)
            .Method("SetComplexity", &ComplexityController::SetComplexity);
    }

private:
    void SetReference(const std::string& key);

    StaticData::ComplexityLevel* _defaultComplexity = nullptr;
    ComplexityService* _complexityService = nullptr;
    std::string _tableName;
};

} // namespace Infrastructure::Services
