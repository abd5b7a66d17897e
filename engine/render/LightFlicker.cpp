/*
 * Drives a Light's intensity through a row of factors as game time passes. The setters and Start
 * turn the list or the letters into steps, FactorAt picks one by the elapsed time, and Apply
 * multiplies it by the stored base intensity and remembers the result. Update compares that result
 * with the light's present intensity to notice a change made elsewhere. Stopping, which disabling
 * also does, writes the base back.
 */
#include "render/LightFlicker.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "render/Light.h"

#include <fmt/format.h>

#include <cmath>

namespace Engine {

namespace {

// 'm' is the light's own intensity, so 'a' is dark and 'z' a little over twice as bright.
constexpr float LETTER_STEPS_PER_INTENSITY = 12.0f;

} // namespace

void LightFlicker::SetPattern(std::string pattern) {
    _pattern = std::move(pattern);
    BuildSteps();
}

void LightFlicker::SetIntensities(std::vector<float> factors) {
    _intensities = std::move(factors);
    BuildSteps();
}

void LightFlicker::BuildSteps() {
    _steps.clear();
    if (!_intensities.empty()) {
        for (float factor : _intensities)
            _steps.push_back(std::max(factor, 0.0f));
        return;
    }
    bool reported = false;
    for (char letter : _pattern) {
        if (letter < 'a' || letter > 'z') {
            // Only the first bad letter of a build is logged, and only while the component is
            // active and enabled; the replacement by 'm' happens either way.
            if (!reported && isActiveAndEnabled())
                Debug::LogError(fmt::format("LightFlicker on '{}': the pattern \"{}\" may hold only the letters a to "
                                            "z; '{}' is taken as 'm'",
                                            gameObject().name(), _pattern, letter));
            reported = true;
            letter = 'm';
        }
        // 'a' gives 0 / 12 = 0, 'm' 12 / 12 = 1 and 'z' 25 / 12, about 2.08.
        _steps.push_back(static_cast<float>(letter - 'a') / LETTER_STEPS_PER_INTENSITY);
    }
}

float LightFlicker::FactorAt(float seconds) const {
    // With no steps or no positive rate the factor is 1, which leaves the light at its base
    // intensity and keeps the modulo below from dividing by zero.
    if (_steps.empty() || _rate <= 0.0f)
        return 1.0f;
    const auto count = static_cast<long long>(_steps.size());
    auto step = static_cast<long long>(std::floor(std::max(seconds, 0.0f) * _rate));
    // Four steps at rate 10, after 0.57 s: 5.7 is floored to 5, which is index 1 when looping (5 %
    // 4) and index 3, the last, when not.
    step = _loop ? step % count : std::min(step, count - 1);
    return _steps[static_cast<std::size_t>(step)];
}

Light* LightFlicker::FindLight() {
    Light* light = gameObject().GetComponent<Light>();
    if (!light)
        Debug::LogError(fmt::format("LightFlicker on '{}': the object has no Light to flicker", gameObject().name()));
    return light;
}

void LightFlicker::Start() {
    // Values loaded into the registered fields do not pass through the setters, so the steps must
    // be built before the first Apply.
    BuildSteps();
    if (_playOnStart)
        StartFlicker();
}

void LightFlicker::StartFlicker() {
    Light* light = _flickering ? gameObject().GetComponent<Light>() : FindLight();
    if (!light)
        return;
    // A restart keeps the old base, because the light then holds a flickered value: with base 2
    // and factor 0.5, reading it again would make 1 the new base.
    if (!_flickering)
        _baseIntensity = light->intensity();
    _flickering = true;
    _elapsed = 0.0f;
    Apply(*light);
}

void LightFlicker::StopFlicker() {
    // Without a running flicker the base is stale or still 0, and writing it, as when OnDisable
    // calls this, would spoil the light's intensity.
    if (!_flickering)
        return;
    _flickering = false;
    if (Light* light = gameObject().GetComponent<Light>())
        light->SetIntensity(_baseIntensity);
}

void LightFlicker::Update() {
    if (!_flickering)
        return;
    _elapsed += Time::deltaTime();
    Light* light = gameObject().GetComponent<Light>();
    if (!light)
        return;
    // Someone else set the light (a switch turned it off or on): that is its own intensity from now on.
    if (light->intensity() != _applied)
        _baseIntensity = light->intensity();
    Apply(*light);
}

void LightFlicker::Apply(Light& light) {
    // Kept exactly as written to the light, so that the inequality test in Update holds only after
    // another write.
    _applied = _baseIntensity * FactorAt(_elapsed);
    light.SetIntensity(_applied);
}

void LightFlicker::OnDisable() {
    StopFlicker();
}

void LightFlicker::Describe(TypeBuilder<LightFlicker>& type) {
    type.Base<Behaviour>()
        .Field("pattern", &LightFlicker::_pattern)
        .Field("intensities", &LightFlicker::_intensities)
        .Field("rate", &LightFlicker::_rate)
        .Field("loop", &LightFlicker::_loop)
        .Field("playOnStart", &LightFlicker::_playOnStart)
        .Method("StartFlicker", &LightFlicker::StartFlicker)
        .Method("StopFlicker", &LightFlicker::StopFlicker);
}

} // namespace Engine
