/*
 * Generates the built-in meshes from formulas and hands them out by name. Each Make function fills
 * its own MeshBuilder with vertices, as flat grids or as rings around the Y axis, then joins them
 * by index into triangles and moves the result into a Mesh. The first Find builds the whole
 * library at once; later calls only look up in the same map. Shapes are put together without
 * regard to winding, because the builder corrects it for each triangle.
 */
#include "render/PrimitiveMesh.h"

#include <glm/gtc/constants.hpp>

#include <map>
#include <memory>
#include <string>

namespace Engine {

namespace {

constexpr int SEGMENTS = 24; // around the Y axis
// With 16 rings the equator is ring 8, a whole number, which MakeCapsule relies on when it doubles
// that row.
constexpr int RINGS = 16;    // pole to pole; even, so that a capsule splits at its equator
constexpr float RADIUS = 0.5f;

// Gathers one mesh. Vertices go in first and triangles refer to them by index, so an index is
// valid only for the builder that returned it.
class MeshBuilder {
public:
    // The normal may have any length but zero, since it is normalised here. Returns the new
    // vertex's index.
    std::uint32_t Add(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        _vertices.push_back({position, glm::normalize(normal), uv});
        return static_cast<std::uint32_t>(_vertices.size() - 1);
    }

    // Triangles are given in any order and wound so that their front faces the way their normals point;
    // the slivers at the poles of round shapes have no area and are left out.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 face =
            glm::cross(_vertices[b].position - _vertices[a].position, _vertices[c].position - _vertices[a].position);
        // The squared length of the cross product is four times the squared area. A tolerance is
        // used rather than zero because sin(pi) in floats is not exactly 0, so points at a pole
        // differ slightly.
        if (glm::dot(face, face) < 1e-14f)
            return;
        // The sum of the three normals stands for the outward side; a negative dot product means
        // the winding runs the other way, and swapping two corners reverses it.
        const glm::vec3 outward = _vertices[a].normal + _vertices[b].normal + _vertices[c].normal;
        if (glm::dot(face, outward) < 0.0f)
            std::swap(b, c);
        _indices.insert(_indices.end(), {a, b, c});
    }

    // The corners must go around the edge in order, either way, as the quad is split along the
    // diagonal from a to c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    /// Consecutive rows of equal length, joined into a band of quads.
    void JoinRows(std::uint32_t first, int rows, int columns) {
        for (int row = 0; row + 1 < rows; ++row)
            for (int column = 0; column + 1 < columns; ++column) {
                // Vertices must have been added row after row without gaps: with 25 columns, row
                // 2, column 3 is first + 53.
                const auto at = [&](int r, int c) { return first + static_cast<std::uint32_t>(r * columns + c); };
                Quad(at(row, column), at(row, column + 1), at(row + 1, column + 1), at(row + 1, column));
            }
    }

    std::uint32_t next() const { return static_cast<std::uint32_t>(_vertices.size()); }

    std::unique_ptr<Mesh> Build(std::string name) {
        return std::make_unique<Mesh>(std::move(name), std::move(_vertices), std::move(_indices));
    }

private:
    std::vector<Mesh::Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

/// A square of cells×cells quads facing `normal`, spanning ±halfSize along `across` and `up`, moved out by `offset`.
void AddGrid(MeshBuilder& builder, const glm::vec3& normal, const glm::vec3& across, const glm::vec3& up,
             float halfSize, int cells, float offset) {
    // Taken before adding anything, so that several grids can share one builder, as the box's
    // faces do.
    const std::uint32_t first = builder.next();
    for (int row = 0; row <= cells; ++row)
        for (int column = 0; column <= cells; ++column) {
            // A grid of n cells has n + 1 points a side, so uv reaches exactly 0 and 1 at the
            // edges; 0..1 is then stretched to -1..1 for the position.
            const glm::vec2 uv(static_cast<float>(column) / cells, static_cast<float>(row) / cells);
            const glm::vec3 position =
                normal * offset + (across * (uv.x * 2.0f - 1.0f) + up * (uv.y * 2.0f - 1.0f)) * halfSize;
            builder.Add(position, normal, uv);
        }
    builder.JoinRows(first, cells + 1, cells + 1);
}

// Each face gets four vertices of its own, 24 in all, because a corner shared between faces could
// not hold three different normals.
std::unique_ptr<Mesh> MakeBox() {
    MeshBuilder builder;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    AddGrid(builder, x, z, y, 0.5f, 1, 0.5f);
    AddGrid(builder, -x, -z, y, 0.5f, 1, 0.5f);
    AddGrid(builder, y, x, z, 0.5f, 1, 0.5f);
    AddGrid(builder, -y, x, -z, 0.5f, 1, 0.5f);
    AddGrid(builder, z, -x, y, 0.5f, 1, 0.5f);
    AddGrid(builder, -z, x, y, 0.5f, 1, 0.5f);
    return builder.Build("box");
}

std::unique_ptr<Mesh> MakeFlat(const char* name, const glm::vec3& normal, const glm::vec3& across, const glm::vec3& up,
                               float halfSize, int cells) {
    MeshBuilder builder;
    AddGrid(builder, normal, across, up, halfSize, cells, 0.0f);
    return builder.Build(name);
}

// Unit vector for polar angle theta, measured from +Y, and phi around the axis: theta 0 gives (0,
// 1, 0), half pi lies on the equator. It serves as both direction and normal.
glm::vec3 RoundPoint(float theta, float phi) {
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

/// A row of points around the Y axis at polar angle `theta`, lifted by `lift`; the seam repeats its first point
/// so that the texture wraps once.
void AddRing(MeshBuilder& builder, float theta, float lift, float v) {
    // Adds SEGMENTS + 1 points, so rows of rings are joined with that many columns. The last point
    // repeats the first position but has u = 1 instead of 0.
    for (int segment = 0; segment <= SEGMENTS; ++segment) {
        const float phi = glm::two_pi<float>() * segment / SEGMENTS;
        const glm::vec3 direction = RoundPoint(theta, phi);
        builder.Add(direction * RADIUS + glm::vec3(0, lift, 0), direction, {static_cast<float>(segment) / SEGMENTS, v});
    }
}

std::unique_ptr<Mesh> MakeSphere() {
    MeshBuilder builder;
    for (int ring = 0; ring <= RINGS; ++ring)
        AddRing(builder, glm::pi<float>() * ring / RINGS, 0.0f, 1.0f - static_cast<float>(ring) / RINGS);
    builder.JoinRows(0, RINGS + 1, SEGMENTS + 1);
    return builder.Build("sphere");
}

std::unique_ptr<Mesh> MakeCapsule() {
    MeshBuilder builder;
    // The upper half-sphere sits 0.5 m up, the lower one 0.5 m down; the two equator rows bound the straight part.
    for (int ring = 0; ring <= RINGS + 1; ++ring) {
        // Ring 8 is the upper equator and ring 9 repeats its angle with the lower lift; from there
        // on the angle lags one ring behind, so ring 17 ends at the lower pole.
        const int angleRing = ring <= RINGS / 2 ? ring : ring - 1;
        const float lift = ring <= RINGS / 2 ? 0.5f : -0.5f;
        // The texture follows height, not angle: v is 1 at the top (y = 1), 0.75 and 0.25 at the
        // equators (y = ±0.5) and 0 at the bottom.
        const float height = lift + std::cos(glm::pi<float>() * angleRing / RINGS) * RADIUS;
        AddRing(builder, glm::pi<float>() * angleRing / RINGS, lift, (height + 1.0f) * 0.5f);
    }
    builder.JoinRows(0, RINGS + 2, SEGMENTS + 1);
    return builder.Build("capsule");
}

// The rim is added anew rather than shared with the side, whose normals point outward instead of
// along Y; this keeps the edge sharp.
void AddCap(MeshBuilder& builder, float y) {
    const glm::vec3 normal(0, y > 0 ? 1.0f : -1.0f, 0);
    const std::uint32_t centre = builder.Add({0, y, 0}, normal, {0.5f, 0.5f});
    const std::uint32_t first = builder.next();
    for (int segment = 0; segment <= SEGMENTS; ++segment) {
        const float phi = glm::two_pi<float>() * segment / SEGMENTS;
        const glm::vec2 around(std::cos(phi), std::sin(phi));
        builder.Add({around.x * RADIUS, y, around.y * RADIUS}, normal, around * 0.5f + 0.5f);
    }
    for (std::uint32_t segment = 0; segment < SEGMENTS; ++segment)
        builder.Triangle(centre, first + segment, first + segment + 1);
}

std::unique_ptr<Mesh> MakeCylinder() {
    MeshBuilder builder;
    AddRing(builder, glm::half_pi<float>(), 1.0f, 1.0f);
    AddRing(builder, glm::half_pi<float>(), -1.0f, 0.0f);
    // Starts at index 0, so the two side rings must be the first vertices in the builder.
    builder.JoinRows(0, 2, SEGMENTS + 1);
    AddCap(builder, 1.0f);
    AddCap(builder, -1.0f);
    return builder.Build("cylinder");
}

using Library = std::map<std::string, std::unique_ptr<Mesh>, std::less<>>;

Library BuildLibrary() {
    Library library;
    // The key is the mesh's own name, and emplace keeps the first entry if a name occurs twice.
    const auto keep = [&](std::unique_ptr<Mesh> mesh) { library.emplace(mesh->name(), std::move(mesh)); };
    keep(MakeBox());
    keep(MakeFlat("plane", {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 5.0f, 10));
    keep(MakeFlat("quad", {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 0.5f, 1));
    keep(MakeSphere());
    keep(MakeCylinder());
    keep(MakeCapsule());
    return library;
}

const Library& TheLibrary() {
    static const Library library = BuildLibrary();
    return library;
}

} // namespace

// The map's std::less<> lets a string_view be looked up without making a string. The library keeps
// ownership of the mesh.
const Mesh* PrimitiveMesh::Find(std::string_view name) {
    const Library& library = TheLibrary();
    auto found = library.find(name);
    return found == library.end() ? nullptr : found->second.get();
}

const std::vector<std::string_view>& PrimitiveMesh::Names() {
    // Kept by hand beside BuildLibrary: a shape added there has to be listed here as well.
    static const std::vector<std::string_view> names = {"box", "plane", "quad", "sphere", "cylinder", "capsule"};
    return names;
}

} // namespace Engine
