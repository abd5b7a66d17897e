#pragma once

#include "render/Mesh.h"

#include <string_view>
#include <vector>

namespace Engine {

/// The built-in shapes that data names in a MeshRenderer's "mesh" field, all centred on the origin:
/// - "box": 1 m cube;
/// - "plane": 10 × 10 m floor in X and Z, facing up (+Y);
/// - "quad": 1 × 1 m in X and Y, facing the viewer of an unturned camera (-Z);
/// - "sphere": 1 m across;
/// - "cylinder": 2 m high (Y), 1 m across, with caps;
/// - "capsule": 2 m high (Y) from end to end, 1 m across.
/// Built on first use and kept for the run, so the pointers never go stale.
class PrimitiveMesh {
public:
    /// Null for a name that is none of the above.
    static const Mesh* Find(std::string_view name);
    static const std::vector<std::string_view>& Names();
};

} // namespace Engine
