#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine {

/// A skeleton for skinned primitives: the joint nodes and, for each, the matrix that takes a vertex from the
/// mesh's bind space into the joint's space.
struct ModelSkin {
    /// The most joints one skin may have: the renderer's joint palette holds this many.
    static constexpr std::size_t MAX_JOINTS = 64;

    std::string name;
    /// Node indices, in the order the primitives' joint indices count them.
    std::vector<int> joints;
    /// One per joint (identity when the file gives none).
    std::vector<glm::mat4> inverseBindMatrices;
    /// The node whose space the skeleton hangs in, -1 when the file does not say.
    int skeleton = -1;
};

} // namespace Engine
