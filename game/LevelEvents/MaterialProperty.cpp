/*
 * Animates a set of parts by stepping one float on their materials over time. Start collects the
 * materials into _materials and has to run before ChangeProperty, whose coroutine writes to that
 * list at each step.
 */
#include "LevelEvents/MaterialProperty.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"

namespace {

// Steps apart, seconds of game time.
constexpr float STEP_SECONDS = 0.1f;

} // namespace

void MaterialProperty::Start() {
    for (const Engine::Ref<Engine::GameObject>& part : _girlParts) {
        Engine::MeshRenderer* renderer = part ? part->GetComponent<Engine::MeshRenderer>() : nullptr;
        if (!renderer) {
            Engine::Debug::LogError("MaterialProperty on '" + Path() +
                                    "': a part has no MeshRenderer; it is left out.");
            continue;
        }
        _materials.emplace_back(renderer->material());
    }
}

void MaterialProperty::ChangeProperty() {
    // Each call starts its own run from 0; overlapping runs write to the same materials.
    StartCoroutine(ChangePropertyRoutine());
}

Engine::Routine MaterialProperty::ChangePropertyRoutine() {
    float value = 0.0f;
    // The value that reaches 1 is never shown.
    while (value < 1.0f) {
        co_await Engine::WaitForSeconds{STEP_SECONDS};
        for (const Engine::Ref<Engine::Material>& material : _materials)
            if (material)
                material->SetFloat(Engine::Material::DISSOLVE_PARAMETER, value);
        // Adds the current frame's delta, not the 0.1 second wait: at speed 0.5 and a 0.02 second
        // frame a step adds 0.01. The speed has to be positive for the loop to end.
        value += _changeSpeed * Engine::Time::deltaTime();
    }
}

void MaterialProperty::Describe(Engine::TypeBuilder<MaterialProperty>& type) {
    type.Field("_girlParts", &MaterialProperty::_girlParts)
        .Field("_changeSpeed", &MaterialProperty::_changeSpeed)
        .Method("ChangeProperty", &MaterialProperty::ChangeProperty);
}
