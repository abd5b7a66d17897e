#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The game's mixer: the groups "Master", "Music" and "Sounds" (both under Master) and "Voices" (under Sounds), each
/// with a volume in decibels, and the exposed parameters of the same names that set the volumes of those groups (the
/// settings sliders run from -80 to 0 dB). In mono every sound reaches both ears alike. An audio source names its
/// group; the gain of the group and of every group above it multiplies the source's volume. One mixer for the whole
/// run; main thread only.
class AudioMixer {
public:
    static constexpr float SILENT_DECIBELS = -80.0f;
    static constexpr float MAX_DECIBELS = 20.0f;
    static constexpr const char* MASTER_GROUP = "Master";

    static AudioMixer& Main();

    /// Sets an exposed parameter, in dB, clamped to -80..20. False, with a logged error, for an unknown name.
    bool SetFloat(std::string_view name, float decibels);
    /// The current value of an exposed parameter in dB; false (value untouched) for an unknown name.
    bool GetFloat(std::string_view name, float& decibels) const;
    /// Returns an exposed parameter to its default (0 dB). False for an unknown name.
    bool ClearFloat(std::string_view name);

    bool HasGroup(std::string_view group) const;
    /// The linear gain of a group: its volume times that of every group above it. An empty or unknown name is
    /// Master.
    float GroupGain(std::string_view group) const;
    /// Names of the groups, parents first.
    std::vector<std::string> GroupNames() const;

    /// Whether sounds are mixed to one channel heard in both ears (positional balance dropped, fall-off kept).
    bool mono() const { return _mono; }
    void SetMono(bool mono) { _mono = mono; }

    /// 1 at 0 dB, 10^(dB/20) above -80 dB, exactly 0 at or below -80 dB.
    static float DecibelsToGain(float decibels);

private:
    struct Group {
        std::string name;
        int parent = -1;
        float decibels = 0.0f;
    };
    struct Parameter {
        std::string name;
        int group = -1;
        float defaultDecibels = 0.0f;
    };

    AudioMixer();
    int FindGroup(std::string_view name) const;
    const Parameter* FindParameter(std::string_view name) const;

    std::vector<Group> _groups;
    std::vector<Parameter> _parameters;
    bool _mono = false;
};

} // namespace Engine
