#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "data/TypeRegistry.h"

#include <vector>

namespace Engine {
class GameObject;
class Material;
} // namespace Engine

/// Drives the dissolve parameter of a character's parts from 0 towards 1 when level events call ChangeProperty.
/// Each part gets its own material instance, so the other objects sharing the material are left alone.
class MaterialProperty : public Engine::MonoBehaviour {
public:
    void Start() override;

    void ChangeProperty();

    const std::vector<Engine::Ref<Engine::Material>>& materials() const { return _materials; }

    static void Describe(Engine::TypeBuilder<MaterialProperty>& type);

private:
    Engine::Routine ChangePropertyRoutine();

    std::vector<Engine::Ref<Engine::GameObject>> _girlParts;
    /// Growth of the parameter per second of frame time.
    float _changeSpeed = 0.0f;
    std::vector<Engine::Ref<Engine::Material>> _materials;
};
