#pragma once

#include "data/ModelMesh.h"

#include <glm/glm.hpp>

#include <span>

namespace Engine {

/// One primitive of a model uploaded for drawing: position at attribute 0, normal at 1, texture coordinate at 2
/// (turned so that (0, 0) is the picture's lower-left corner, as everywhere in drawing), tangent at 3, four joint
/// indices at 4 (integers) and their weights at 5. Needs the window's context current; destroy it before the
/// window.
class GpuModelPrimitive {
public:
    /// `jointBindPositions`: where each joint of the primitive's skin stands in the mesh's bind pose (empty for a
    /// rigid primitive), for skinReach().
    GpuModelPrimitive(const ModelMesh::Primitive& primitive, std::span<const glm::vec3> jointBindPositions);
    ~GpuModelPrimitive();
    GpuModelPrimitive(const GpuModelPrimitive&) = delete;
    GpuModelPrimitive& operator=(const GpuModelPrimitive&) = delete;

    void Draw() const;

    /// The box around every vertex in the bind pose, in the mesh's own space (metres).
    const glm::vec3& boundsMin() const { return _boundsMin; }
    const glm::vec3& boundsMax() const { return _boundsMax; }
    /// Metres: how far a vertex lies from its most weighted joint in the bind pose, at most. A posed skin stays
    /// within this distance of its joints, which is what its view test uses.
    float skinReach() const { return _skinReach; }
    int material() const { return _material; }
    /// Whether its vertices carry joints and weights.
    bool skinned() const { return _skinned; }

private:
    unsigned int _vertexArray = 0;
    unsigned int _vertexBuffer = 0;
    unsigned int _indexBuffer = 0;
    int _indexCount = 0;
    int _material = -1;
    glm::vec3 _boundsMin{0.0f};
    glm::vec3 _boundsMax{0.0f};
    float _skinReach = 0.0f;
    bool _skinned = false;
};

} // namespace Engine
