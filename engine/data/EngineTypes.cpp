/*
 * Makes the engine's own types known by name in the type registry and ties ModelAsset to the
 * loader that builds it.
 */
#include "data/EngineTypes.h"

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "data/AssetDatabase.h"
#include "data/GltfLoader.h"
#include "data/ModelAsset.h"
#include "data/ModelMeshFilter.h"
#include "data/ModelNodes.h"
#include "data/Template.h"
#include "data/TypeRegistry.h"

#include <typeindex>

namespace Engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Register<GameObject>("GameObject").Method("SetActive", &GameObject::SetActive);
    registry.Register<Component>("Component");
    // FindMethodFor consults this entry for every Behaviour target, so derived types can be called
    // with SetEnabled without registering it again.
    registry.Register<Behaviour>("Behaviour").Base<Component>().Method("SetEnabled", &Behaviour::SetEnabled);
    registry.Register<Transform>("Transform").Base<Component>();
    registry.Register<Template>("Template");
    registry.Register<ModelAsset>("ModelAsset");
    registry.Register<ModelNodes>("ModelNodes").Base<Component>();
    registry.Register<ModelMeshFilter>("ModelMeshFilter").Base<Component>();
    // Keyed by the C++ type, not by the registered name.
    AssetDatabase::RegisterLoader(std::type_index(typeid(ModelAsset)), &GltfLoader::Load);
}

} // namespace Engine
