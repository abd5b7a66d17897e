#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <span>
#include <vector>

namespace Engine {

/// The joint matrices a skinned mesh is drawn with: for each joint, the matrix that takes a vertex from the mesh's
/// bind pose to where the joint's bone has moved it, in the space of the object that carries the mesh (so the
/// mesh's own transform is applied after it, as for a rigid mesh). With every bone at its bind pose each matrix
/// is the identity.
class SkinPalette {
public:
    /// `meshWorld`: the mesh object's local-to-world matrix; `jointWorlds`: each joint bone's local-to-world matrix
    /// (in the skin's joint order); `inverseBinds`: the skin's inverse bind matrices, one per joint. Fills `palette`
    /// with one matrix per joint; a joint without an inverse bind matrix takes the identity.
    static void Compute(const glm::mat4& meshWorld, std::span<const glm::mat4> jointWorlds,
                        std::span<const glm::mat4> inverseBinds, std::vector<glm::mat4>& palette);
};

} // namespace Engine
