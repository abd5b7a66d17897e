#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

#include <string>
#include <vector>

namespace Engine {

class Light;

/// Makes the Light on its object flicker by a pattern, step after step in game time (held while the game is
/// paused), from the light's own intensity when the flicker starts. The pattern is either a text of letters, one a
/// step, 'a' dark, 'm' the light's own intensity and 'z' about twice it ("mmamammmmzzmm"), or a list of factors of
/// the light's intensity ([1, 0.2, 1, 0]); the list wins when both are given. `rate` is steps per second. The light
/// is given back its own intensity when the flicker stops or the component is switched off. An intensity set on the
/// light by anything else while it flickers (a switch) becomes its own intensity from then on.
class LightFlicker final : public Behaviour {
public:
    /// Steps per second of a pattern nobody set a rate for.
    static constexpr float DEFAULT_RATE = 10.0f;

    const std::string& pattern() const { return _pattern; }
    /// Letters outside 'a'..'z' are a logged error when the flicker starts and count as 'm'.
    void SetPattern(std::string pattern);
    const std::vector<float>& intensities() const { return _intensities; }
    void SetIntensities(std::vector<float> factors);
    float rate() const { return _rate; }
    void SetRate(float stepsPerSecond) { _rate = stepsPerSecond; }
    /// Whether the pattern starts over after its last step; otherwise the light stays at the last step's level.
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    /// Whether the flicker runs from the start; otherwise it waits for StartFlicker (a scene event, say).
    bool playOnStart() const { return _playOnStart; }
    bool isFlickering() const { return _flickering; }

    /// Starts the pattern from its first step.
    void StartFlicker();
    /// Gives the light back its own intensity and holds it there.
    void StopFlicker();

    /// The factor of the light's own intensity at `seconds` into the pattern.
    float FactorAt(float seconds) const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<LightFlicker>& type);

private:
    /// The steps as factors, from the list or the letters.
    void BuildSteps();
    Light* FindLight();
    void Apply(Light& light);

    std::string _pattern;
    std::vector<float> _intensities;
    float _rate = DEFAULT_RATE;
    bool _loop = true;
    bool _playOnStart = true;

    std::vector<float> _steps;
    float _baseIntensity = 0.0f;
    float _elapsed = 0.0f;
    /// The intensity last given to the light.
    float _applied = 0.0f;
    bool _flickering = false;
};

} // namespace Engine
