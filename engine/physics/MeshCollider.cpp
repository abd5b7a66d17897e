/*
 * Supplies triangle meshes as collision shapes, either from the collider's own lists or from a
 * shared built-in primitive. The shape carries pointers rather than copies, so the lists behind
 * them must outlive its use.
 */
#include "physics/MeshCollider.h"

#include "core/Debug.h"
#include "data/TypeRegistry.h"

#include <fmt/format.h>

namespace Engine {

namespace {

struct Primitive {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
};

// Eight corners and twelve triangles, wound counter-clockwise seen from outside. Being static, the
// one copy serves every collider and stays valid for the pointers that shape() hands out.
const Primitive& BoxPrimitive() {
    static const Primitive box{
        {{-0.5f, -0.5f, -0.5f},
         {0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, -0.5f},
         {-0.5f, 0.5f, -0.5f},
         {-0.5f, -0.5f, 0.5f},
         {0.5f, -0.5f, 0.5f},
         {0.5f, 0.5f, 0.5f},
         {-0.5f, 0.5f, 0.5f}},
        {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5}};
    return box;
}

// Both triangles are wound so that their normals point to +Y; swapping two indices of one would
// turn it face down.
const Primitive& PlanePrimitive() {
    static const Primitive plane{{{-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, {-5.0f, 0.0f, 5.0f}},
                                 {0, 3, 2, 0, 2, 1}};
    return plane;
}

} // namespace

// Takes over the lists and reports a change each time, without comparing them as the other setters
// do. While a primitive is named, shape() goes on using that instead.
void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles) {
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::SetPrimitive(std::string_view primitive) {
    if (_primitive == primitive)
        return;
    _primitive = primitive;
    ShapeChanged();
}

// A named primitive takes precedence over the collider's own lists, which are used only when the
// name is empty. An unknown name gives kind None with null mesh pointers, so check the kind before
// following them.
ColliderShape MeshCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    const Primitive* primitive = nullptr;
    if (_primitive == "Box")
        primitive = &BoxPrimitive();
    else if (_primitive == "Plane")
        primitive = &PlanePrimitive();
    else if (!_primitive.empty()) {
        Debug::LogError(fmt::format("MeshCollider on '{}': unknown primitive '{}' (Box, Plane, or none for the "
                                    "collider's own vertices and triangles); the collider is left out",
                                    Path(), _primitive));
        shape.kind = ColliderShape::Kind::None;
        return shape;
    }
    shape.vertices = primitive ? &primitive->vertices : &_vertices;
    shape.indices = primitive ? &primitive->triangles : &_triangles;
    return shape;
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>()
        .Field("vertices", &MeshCollider::_vertices)
        .Field("triangles", &MeshCollider::_triangles)
        .Field("primitive", &MeshCollider::_primitive);
}

} // namespace Engine
