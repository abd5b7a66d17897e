#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// One mesh of a model: primitives that share a node, each with its own material. Positions are metres in the
/// node's own space, already in this world's axes (glTF's X is mirrored on load, so front faces wind clockwise).
struct ModelMesh {
    struct Primitive {
        std::vector<glm::vec3> positions;
        /// Unit length; empty when the file has none.
        std::vector<glm::vec3> normals;
        /// The first texture coordinate set; empty when the file has none.
        std::vector<glm::vec2> uvs;
        /// xyz along +u, w the handedness of the bitangent (±1); empty when the file has none.
        std::vector<glm::vec4> tangents;
        /// Four joints a vertex, indices into the skin's joint list; empty for a rigid primitive.
        std::vector<glm::u16vec4> joints;
        /// The weights of `joints`, summing to 1.
        std::vector<glm::vec4> weights;
        /// Three per triangle (a primitive without indices gets 0, 1, 2, ...).
        std::vector<std::uint32_t> indices;
        /// Index into ModelAsset::materials, -1 for the default material.
        int material = -1;

        bool isSkinned() const { return !joints.empty(); }
    };

    std::string name;
    std::vector<Primitive> primitives;
};

} // namespace Engine
