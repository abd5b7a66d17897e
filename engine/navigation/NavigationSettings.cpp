/*
 * Turns the navigation JSON into a NavigationSettings value and the layer names into a bit mask.
 * Load starts from the struct's defaults and lets ReadNumbers and ReadLayers overwrite only what
 * the file gives in usable form, so a caller gets a complete set of settings whatever happens.
 * Problems go to the log and are not returned. Layer names stay text until LayerMask looks them
 * up.
 */
#include "navigation/NavigationSettings.h"

#include "core/Debug.h"
#include "data/AssetDatabase.h"
#include "data/JsonDocument.h"
#include "data/ProjectSettings.h"

#include <fmt/format.h>

#include <filesystem>

namespace Engine {

namespace {

// One row per float setting: its JSON key, the struct member it fills and the range accepted for
// it. The pointer to member lets a single loop in ReadNumbers serve every row, so a new float
// setting needs a row here and no new reading code.
struct NumberField {
    const char* key;
    float NavigationSettings::*member;
    float lowest;
    float highest;
};

constexpr NumberField NUMBER_FIELDS[] = {
    {"agentRadius", &NavigationSettings::agentRadius, 0.01f, 10.0f},
    {"agentHeight", &NavigationSettings::agentHeight, 0.05f, 20.0f},
    {"agentMaxClimb", &NavigationSettings::agentMaxClimb, 0.0f, 10.0f},
    {"agentMaxSlope", &NavigationSettings::agentMaxSlope, 0.0f, 89.0f},
    {"cellSize", &NavigationSettings::cellSize, 0.01f, 2.0f},
    {"cellHeight", &NavigationSettings::cellHeight, 0.01f, 2.0f},
};

void ReportBad(const std::string& name, const DataValue& value, const std::string& expected) {
    Debug::LogError(fmt::format("{}: {}: expected {}, found {}; the default is used", name, value.Location(), expected,
                                value.Describe()));
}

void ReadNumbers(const DataValue& root, const std::string& name, NavigationSettings& settings) {
    for (const NumberField& field : NUMBER_FIELDS) {
        const DataValue value = root.Member(field.key);
        // An absent key is no error: the default already in settings stays, without a message.
        if (!value.exists())
            continue;
        // With an agentRadius of 0.005, below the 0.01 limit, the value is logged and 0.35 stays;
        // it is not clamped to the limit.
        if (value.isNumber() && value.AsNumber() >= field.lowest && value.AsNumber() <= field.highest)
            settings.*field.member = static_cast<float>(value.AsNumber());
        else
            ReportBad(name, value, fmt::format("a number from {} to {}", field.lowest, field.highest));
    }
    // Kept out of the table because it is an int and must be a whole number; 1 and 1024 themselves
    // are accepted.
    const DataValue maxAgents = root.Member("maxAgents");
    if (maxAgents.isInteger() && maxAgents.AsNumber() >= 1 && maxAgents.AsNumber() <= 1024)
        settings.maxAgents = static_cast<int>(maxAgents.AsNumber());
    else if (maxAgents.exists())
        ReportBad(name, maxAgents, "a whole number from 1 to 1024");
}

void ReadLayers(const DataValue& root, const std::string& name, NavigationSettings& settings) {
    const DataValue layers = root.Member("layers");
    if (!layers.exists())
        return;
    if (!layers.isArray()) {
        ReportBad(name, layers, "a list of layer names");
        return;
    }
    // The file's list replaces the default layers and does not add to them. A bad entry is dropped
    // alone: ["Ground", 5] leaves just "Ground", and an empty list leaves no layers.
    settings.layers.clear();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].isString())
            settings.layers.push_back(layers[i].AsString());
        else
            Debug::LogError(fmt::format("{}: {}: expected a layer name, found {}", name, layers[i].Location(),
                                        layers[i].Describe()));
    }
}

} // namespace

// Each known name sets the bit of its layer index, so indices 0 and 8 give 1 | 256 = 257. A name
// listed twice changes nothing, and no known names give 0. An index must be below 32 to fit the
// mask.
std::uint32_t NavigationSettings::LayerMask() const {
    std::uint32_t mask = 0;
    for (const std::string& name : layers) {
        const int layer = ProjectSettings::NameToLayer(name);
        if (layer < 0)
            Debug::LogError(fmt::format("{}: the layer \"{}\" is not in project/layers.json; it is left out of the "
                                        "navigation mesh",
                                        FILE, name));
        else
            mask |= 1u << static_cast<unsigned>(layer);
    }
    return mask;
}

NavigationSettings NavigationSettings::Load(const std::string& path, const std::string& name) {
    NavigationSettings settings;
    std::error_code ignored;
    // The error_code overload does not throw; a path that cannot be examined counts as missing
    // here.
    if (!std::filesystem::exists(path, ignored))
        return settings;
    std::string error;
    auto document = JsonDocument::Load(path, name, error);
    if (!document) {
        Debug::LogError(fmt::format("Navigation settings: {}; the defaults are used", error));
        return settings;
    }
    const DataValue root = document->Root();
    if (!root.isObject()) {
        ReportBad(name, root, "an object of navigation settings");
        return settings;
    }
    ReadNumbers(root, name, settings);
    ReadLayers(root, name, settings);
    return settings;
}

NavigationSettings NavigationSettings::LoadProject() {
    return Load(AssetDatabase::FullPath(FILE).string(), FILE);
}

} // namespace Engine
