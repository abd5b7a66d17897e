#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace Engine {

/// A node of a model's hierarchy: a local pose relative to its parent node, and what hangs on it.
struct ModelNode {
    /// As in the file; a node without a name is called "Node<index>".
    std::string name;
    /// Metres, in this world's axes.
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    /// Index into ModelAsset::meshes, -1 for none.
    int mesh = -1;
    /// Index into ModelAsset::skins, -1 for none.
    int skin = -1;
    /// Node indices.
    std::vector<int> children;
    /// Node index, -1 at the top.
    int parent = -1;
};

} // namespace Engine
