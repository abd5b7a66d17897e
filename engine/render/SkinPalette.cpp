/*
 * Combines each joint's world matrix with its inverse bind matrix and the inverse of the mesh's
 * world matrix.
 */
#include "render/SkinPalette.h"

namespace Engine {

void SkinPalette::Compute(const glm::mat4& meshWorld, std::span<const glm::mat4> jointWorlds,
                          std::span<const glm::mat4> inverseBinds, std::vector<glm::mat4>& palette) {
    const glm::mat4 worldToMesh = glm::inverse(meshWorld);
    palette.resize(jointWorlds.size());
    for (std::size_t i = 0; i < jointWorlds.size(); ++i) {
        const glm::mat4 inverseBind = i < inverseBinds.size() ? inverseBinds[i] : glm::mat4(1.0f);
        // Read right to left: mesh bind pose to joint space, joint space to world, world to mesh.
        palette[i] = worldToMesh * jointWorlds[i] * inverseBind;
    }
}

} // namespace Engine
