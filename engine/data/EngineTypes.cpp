#include "data/EngineTypes.h"

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "data/Template.h"
#include "data/TypeRegistry.h"

namespace Engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Register<GameObject>("GameObject").Method("SetActive", &GameObject::SetActive);
    registry.Register<Component>("Component");
    registry.Register<Behaviour>("Behaviour").Base<Component>().Method("SetEnabled", &Behaviour::SetEnabled);
    registry.Register<Transform>("Transform").Base<Component>();
    registry.Register<Template>("Template");
}

} // namespace Engine
