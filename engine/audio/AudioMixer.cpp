/*
 * Keeps a small tree of volume groups and turns their decibel levels into one linear gain per
 * group. Parameters are looked up by name and point to a group by index; setting, reading or
 * clearing one acts on that group's level, which GroupGain then combines with the levels of its
 * ancestors.
 */
#include "audio/AudioMixer.h"

#include "core/Debug.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

AudioMixer& AudioMixer::Main() {
    // Process-wide: the player's volume settings hold for the whole run, as the device they reach does.
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::AudioMixer() {
    // The second value is the parent's index, -1 at the root: Voices sits under Sounds (2), which
    // sits under Master (0). Parameters below use the same indices, so reordering groups means
    // renumbering both tables.
    _groups = {{MASTER_GROUP, -1, 0.0f}, {"Music", 0, 0.0f}, {"Sounds", 0, 0.0f}, {"Voices", 2, 0.0f}};
    _parameters = {{MASTER_GROUP, 0, 0.0f}, {"Music", 1, 0.0f}, {"Sounds", 2, 0.0f}, {"Voices", 3, 0.0f}};
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const Parameter* parameter = FindParameter(name);
    if (!parameter) {
        Debug::LogError(fmt::format("AudioMixer.SetFloat: no exposed parameter '{}' (the mixer exposes \"Master\", "
                                    "\"Music\", \"Sounds\" and \"Voices\")",
                                    name));
        return false;
    }
    _groups[static_cast<std::size_t>(parameter->group)].decibels = std::clamp(decibels, SILENT_DECIBELS, MAX_DECIBELS);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const Parameter* parameter = FindParameter(name);
    if (!parameter)
        return false;
    // Yields the clamped level, which may differ from the value passed to SetFloat; an unknown
    // name leaves `decibels` untouched.
    decibels = _groups[static_cast<std::size_t>(parameter->group)].decibels;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Parameter* parameter = FindParameter(name);
    if (!parameter)
        return false;
    _groups[static_cast<std::size_t>(parameter->group)].decibels = parameter->defaultDecibels;
    return true;
}

bool AudioMixer::HasGroup(std::string_view group) const {
    return FindGroup(group) >= 0;
}

float AudioMixer::GroupGain(std::string_view group) const {
    // An unknown group is heard at Master's gain.
    int index = FindGroup(group);
    if (index < 0)
        index = 0;
    float gain = 1.0f;
    // Multiplying gains adds decibels: Voices at -20 under Sounds at -20 and Master at 0 gives 0.1
    // * 0.1 * 1 = 0.01. One silent ancestor makes the result 0.
    for (; index >= 0; index = _groups[static_cast<std::size_t>(index)].parent)
        gain *= DecibelsToGain(_groups[static_cast<std::size_t>(index)].decibels);
    return gain;
}

std::vector<std::string> AudioMixer::GroupNames() const {
    std::vector<std::string> names;
    for (const Group& group : _groups)
        names.push_back(group.name);
    return names;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // Written as a negation so that NaN, which std::clamp lets through, also gives silence.
    if (!(decibels > SILENT_DECIBELS))
        return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < _groups.size(); ++i)
        if (_groups[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& parameter : _parameters)
        if (parameter.name == name)
            return &parameter;
    return nullptr;
}

} // namespace Engine
