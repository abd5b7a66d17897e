/*
 * Registers each rendering type with the type registry under a fixed name. Data files refer to the
 * types by these strings, so changing one breaks the files that use it, and a new rendering type
 * needs its own line here.
 */
#include "render/RenderTypes.h"

#include "data/TypeRegistry.h"
#include "render/Camera.h"
#include "render/CameraBrain.h"
#include "render/Light.h"
#include "render/LightFlicker.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "render/SpriteRenderer.h"
#include "render/VirtualCamera.h"

namespace Engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Register<Material>("Material");
    registry.Register<Camera>("Camera");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<Light>("Light");
    registry.Register<LightFlicker>("LightFlicker");
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<CameraBrain>("CameraBrain");
}

} // namespace Engine
