/*
 * Looks up nodes and animations by name with linear scans that stop at the first match, so a later
 * duplicate is not found.
 */
#include "data/ModelAsset.h"

namespace Engine {

int ModelAsset::FindNode(std::string_view name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const ModelAnimation* ModelAsset::FindAnimation(std::string_view name) const {
    for (const ModelAnimation& animation : animations)
        if (animation.name == name)
            return &animation;
    return nullptr;
}

} // namespace Engine
