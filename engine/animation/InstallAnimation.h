#pragma once

namespace Engine {

class AnimationSystem;
class World;

/// Gives the world its animation module (animators, then rigs, in the frame's animation step). An application
/// calls it once, in its fixed order of modules, before loading the first scene.
AnimationSystem& InstallAnimation(World& world);

} // namespace Engine
