/*
 * Turns one primitive of a model into buffers on the graphics card and draws it. Construction
 * merges the separate attribute arrays into one vertex list, fills in missing normals and
 * tangents, measures bounds and skin reach from that list, and then uploads it with the indices.
 * The vertex list is dropped afterwards, so anything that needs positions has to be computed
 * before the constructor ends. Creating, drawing and destroying all need a current OpenGL context.
 */
#include "render/GpuModelPrimitive.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

namespace {

// The vertex as the buffer holds it; Attribute takes its stride from this type, so a new field
// also needs its own call in the constructor. The defaults stand in for what a file leaves out:
// normal up, tangent along +x, and zero weights for a primitive without a skin.
struct ModelVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 tangent{1.0f, 0.0f, 0.0f, 1.0f};
    glm::u16vec4 joints{0};
    glm::vec4 weights{0.0f};
};

// Where the file gives no normals: each vertex takes the area-weighted average of its triangles' faces.
void SmoothNormals(const std::vector<std::uint32_t>& indices, std::vector<ModelVertex>& vertices) {
    // Summing unnormalised cross products does the weighting: a triangle of area 2 adds a vector
    // of length 4, one of area 1 a vector of length 2.
    std::vector<glm::vec3> sums(vertices.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3& a = vertices[indices[i]].position;
        const glm::vec3& b = vertices[indices[i + 1]].position;
        const glm::vec3& c = vertices[indices[i + 2]].position;
        // With clockwise fronts in this left-handed world, (b - a) × (c - a) points out of the surface; its
        // length is twice the triangle's area.
        const glm::vec3 face = glm::cross(b - a, c - a);
        for (std::size_t k = 0; k < 3; ++k)
            sums[indices[i + k]] += face;
    }
    // A vertex in no triangle, or one whose faces cancel out, keeps the normal it had, as
    // normalising a zero vector would give NaN.
    for (std::size_t v = 0; v < vertices.size(); ++v)
        if (glm::length(sums[v]) > 1e-12f)
            vertices[v].normal = glm::normalize(sums[v]);
}

// Where a normal map comes without tangents: each vertex's +u direction from its triangles' texture coordinates.
void DeriveTangents(const std::vector<std::uint32_t>& indices, std::vector<ModelVertex>& vertices) {
    std::vector<glm::vec3> alongU(vertices.size(), glm::vec3(0.0f));
    std::vector<glm::vec3> alongV(vertices.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const ModelVertex& a = vertices[indices[i]];
        const ModelVertex& b = vertices[indices[i + 1]];
        const ModelVertex& c = vertices[indices[i + 2]];
        const glm::vec3 e1 = b.position - a.position, e2 = c.position - a.position;
        const glm::vec2 d1 = b.uv - a.uv, d2 = c.uv - a.uv;
        // Twice the signed area of the triangle in texture space. Near zero the texture
        // coordinates give no direction and the divisions below would blow up, so such a triangle
        // adds nothing.
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (std::abs(det) < 1e-12f)
            continue;
        // Solves e1 = d1.x * u + d1.y * v and e2 = d2.x * u + d2.y * v. With d1 = (1, 0) and d2 =
        // (0, 1), u is simply e1 and v is e2.
        const glm::vec3 u = (e1 * d2.y - e2 * d1.y) / det;
        const glm::vec3 v = (e2 * d1.x - e1 * d2.x) / det;
        for (std::size_t k = 0; k < 3; ++k) {
            alongU[indices[i + k]] += u;
            alongV[indices[i + k]] += v;
        }
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3 n = vertices[i].normal;
        // Removes the part along the normal, so that the tangent lies in the surface; this counts
        // on unit normals. If nothing is left, the vertex keeps the tangent it had.
        const glm::vec3 t = alongU[i] - n * glm::dot(n, alongU[i]);
        if (glm::length(t) < 1e-12f)
            continue;
        // The bitangent, cross(normal, tangent) × handedness, points the way glTF's v grows (down the picture,
        // against this world's v), which is the way a normal map's green channel is made for.
        const float handedness = glm::dot(glm::cross(n, t), alongV[i]) < 0.0f ? 1.0f : -1.0f;
        // With normal (0, 1, 0), tangent (1, 0, 0) and v growing along (0, 0, 1), the cross
        // product is (0, 0, -1), the dot product -1 and the handedness 1, so the bitangent runs
        // against v.
        vertices[i].tangent = glm::vec4(glm::normalize(t), handedness);
    }
}

// The positions decide the number of vertices. Every other array may be shorter or empty, and the
// vertices it does not reach keep their defaults.
std::vector<ModelVertex> Interleave(const ModelMesh::Primitive& primitive) {
    std::vector<ModelVertex> vertices(primitive.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        ModelVertex& vertex = vertices[i];
        vertex.position = primitive.positions[i];
        if (i < primitive.normals.size())
            vertex.normal = primitive.normals[i];
        // glTF counts v from the picture's top row, drawing from its bottom row.
        if (i < primitive.uvs.size())
            vertex.uv = {primitive.uvs[i].x, 1.0f - primitive.uvs[i].y};
        if (i < primitive.tangents.size())
            vertex.tangent = primitive.tangents[i];
        // Joints and weights are taken only as a pair, since either is meaningless without the
        // other.
        if (i < primitive.joints.size() && i < primitive.weights.size()) {
            vertex.joints = primitive.joints[i];
            vertex.weights = primitive.weights[i];
        }
    }
    // A normal array that is too short counts as missing: the computed normals also replace those
    // it did give, wherever the triangles yield one.
    if (primitive.normals.size() < vertices.size())
        SmoothNormals(primitive.indices, vertices);
    // Must follow the normals, which the tangents are made perpendicular to, and the turned v
    // coordinates, which decide the handedness.
    if (primitive.tangents.size() < vertices.size())
        DeriveTangents(primitive.indices, vertices);
    return vertices;
}

// The farthest any vertex lies, in the bind pose, from the joint that moves it most. Weights (0.2,
// 0.5, 0.3, 0) pick the second joint, and a tie goes to the earlier one. Vertices whose joint has
// no bind position are passed over.
float SkinReach(const std::vector<ModelVertex>& vertices, std::span<const glm::vec3> jointBindPositions) {
    float reach = 0.0f;
    for (const ModelVertex& vertex : vertices) {
        int heaviest = 0;
        for (int k = 1; k < 4; ++k)
            if (vertex.weights[k] > vertex.weights[heaviest])
                heaviest = k;
        const std::size_t joint = vertex.joints[heaviest];
        if (joint < jointBindPositions.size())
            reach = std::max(reach, glm::length(vertex.position - jointBindPositions[joint]));
    }
    return reach;
}

// Describes one field of ModelVertex to the vertex array and buffer bound at the time, so both
// must be bound first. Integer attributes need the separate call, or the shader would receive
// joint indices converted to floats.
void Attribute(GLuint index, GLint size, GLenum type, std::size_t offset, bool integer = false) {
    const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
    glEnableVertexAttribArray(index);
    if (integer)
        glVertexAttribIPointer(index, size, type, stride, reinterpret_cast<const void*>(offset));
    else
        glVertexAttribPointer(index, size, type, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

} // namespace

GpuModelPrimitive::GpuModelPrimitive(const ModelMesh::Primitive& primitive,
                                     std::span<const glm::vec3> jointBindPositions)
    : _indexCount(static_cast<int>(primitive.indices.size())), _material(primitive.material),
      _skinned(primitive.isSkinned()) {
    const std::vector<ModelVertex> vertices = Interleave(primitive);
    if (!vertices.empty()) {
        // Starting from a real vertex keeps the origin out of the box when the shape lies away
        // from it.
        _boundsMin = _boundsMax = vertices.front().position;
        for (const ModelVertex& vertex : vertices) {
            _boundsMin = glm::min(_boundsMin, vertex.position);
            _boundsMax = glm::max(_boundsMax, vertex.position);
        }
    }
    if (primitive.isSkinned())
        _skinReach = SkinReach(vertices, jointBindPositions);

    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ModelVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &_indexBuffer);
    // The vertex array remembers this binding, so it has to happen while the array is bound; Draw
    // then needs to bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(primitive.indices.size() * sizeof(std::uint32_t)),
                 primitive.indices.data(), GL_STATIC_DRAW);
    Attribute(0, 3, GL_FLOAT, offsetof(ModelVertex, position));
    Attribute(1, 3, GL_FLOAT, offsetof(ModelVertex, normal));
    Attribute(2, 2, GL_FLOAT, offsetof(ModelVertex, uv));
    Attribute(3, 4, GL_FLOAT, offsetof(ModelVertex, tangent));
    Attribute(4, 4, GL_UNSIGNED_SHORT, offsetof(ModelVertex, joints), true);
    Attribute(5, 4, GL_FLOAT, offsetof(ModelVertex, weights));
    // Unbinding keeps later index buffer bindings elsewhere from changing this vertex array.
    glBindVertexArray(0);
}

GpuModelPrimitive::~GpuModelPrimitive() {
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

// The caller sets shader, uniforms and material beforehand. The null pointer means offset 0 in the
// remembered index buffer, and the vertex array stays bound afterwards.
void GpuModelPrimitive::Draw() const {
    glBindVertexArray(_vertexArray);
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
}

} // namespace Engine
