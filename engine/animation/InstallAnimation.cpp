/*
 * Creates the animation module, gives the world ownership and returns the installed system.
 */
#include "animation/InstallAnimation.h"

#include "animation/AnimationSystem.h"
#include "core/World.h"

namespace Engine {

AnimationSystem& InstallAnimation(World& world) {
    return world.Install(std::make_unique<AnimationSystem>());
}

} // namespace Engine
