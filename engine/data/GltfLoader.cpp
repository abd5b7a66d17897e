/*
 * Loads a glTF model file into a ModelAsset. GltfLoader::Load has ParseFile run tinygltf over the
 * file, then a Reader copies the parsed model into the asset, section by section, and checks
 * indices and sizes on the way. Array data comes in through ReadAccessor, which locates and
 * converts the values, and positions, directions and rotations go through the Mirror functions to
 * change handedness. The first failure leaves a text in the reader, ends the read and discards the
 * half-filled asset; content that can be skipped only causes a warning.
 */
#include "data/GltfLoader.h"

#include "core/Debug.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <type_traits>

namespace Engine {

namespace {

// glTF is right-handed and this world left-handed: mirroring X maps one onto the other.
glm::vec3 Mirror(glm::vec3 v) {
    return {-v.x, v.y, v.z};
}
glm::quat MirrorRotation(float x, float y, float z, float w) {
    // Mirroring X keeps the x part of a rotation and negates y and z. glm's constructor takes w
    // first, while glTF stores it last. A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0,
    // -0.707, 0, 0.707), the same turn the other way round.
    return glm::quat(w, x, -y, -z);
}
glm::mat4 MirrorMatrix(const glm::mat4& m) {
    // One flip converts the input space and the other the output space. A translation gets its x
    // negated, while a pure scale comes out unchanged because the two flips cancel.
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
    return flip * m * flip;
}

// Parser messages can span lines and end in a newline; "a\nb\n" becomes "a b", which fits a single
// log entry.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Keeps images encoded: decoding is the renderer's business, and it would make every load slow.
bool KeepEncodedImage(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                      const unsigned char* bytes, int size, void*) {
    // The bytes are copied because the asset needs them after this call. No decoding means no
    // known size, hence the -1, and returning true tells tinygltf that the image was accepted.
    image->image.assign(bytes, bytes + size);
    image->width = image->height = -1;
    return true;
}

/// One model read from tinygltf's form into ours; the first problem found ends the read with `error` set.
class Reader {
public:
    // The model and the asset are held by reference and must outlive the reader. The asset has to
    // start empty, because glTF indices are used directly as positions in its lists.
    Reader(const tinygltf::Model& model, ModelAsset& asset, std::string assetPath)
        : _model(model), _asset(asset), _assetPath(std::move(assetPath)) {}

    // The order is a chain of dependencies: materials look up images, meshes look up materials,
    // nodes look up meshes, and skins and animations look up nodes. The && stops at the first
    // failure, so a later step can rely on the earlier lists being complete.
    bool Read() {
        return ReadImages() && ReadMaterials() && ReadMeshes() && ReadNodes() && ReadSkins() && ReadAnimations() &&
               CheckSkinnedMeshes();
    }
    const std::string& error() const { return _error; }

private:
    bool Fail(const std::string& reason) {
        _error = reason;
        return false;
    }
    // For content that is left out or simplified; unlike Fail it does not end the read.
    void Warn(const std::string& what) { Debug::LogWarning(fmt::format("{}: {}", _assetPath, what)); }

    // Accessors: `out` gets count × components values, integer kinds scaled to 0..1 (or -1..1) when normalised.
    template <typename T>
    bool ReadAccessor(int index, int components, bool forceNormalise, std::vector<T>& out, const std::string& what) {
        if (index < 0 || index >= static_cast<int>(_model.accessors.size()))
            return Fail(fmt::format("{}: accessor {} does not exist", what, index));
        const tinygltf::Accessor& accessor = _model.accessors[index];
        // A sparse accessor stores replacements for some elements apart from the base array, so
        // reading the base alone would give wrong values without notice.
        if (accessor.sparse.isSparse)
            return Fail(fmt::format("{}: sparse accessor {} is not supported", what, index));
        // Callers step through the result in groups of this many values, so an accessor of another
        // shape would shift every value after the first element.
        if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != components)
            return Fail(fmt::format("{}: accessor {} has {} components a value, expected {}", what, index,
                                    tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)),
                                    components));
        const std::uint8_t* data = nullptr;
        std::size_t stride = 0;
        if (!LocateAccessor(accessor, index, what, data, stride))
            return false;
        out.resize(accessor.count * static_cast<std::size_t>(components));
        // Forcing covers weights and rotations stored as integers without the normalized flag.
        // Float data is not affected by it.
        const bool normalise = accessor.normalized || forceNormalise;
        // Elements are found by stride and not by their own size, so interleaved vertex data
        // works: with a stride of 32, element 2 starts at byte 64. The values pass through double,
        // which holds floats and integers of up to 32 bits exactly, before they narrow to T.
        for (std::size_t i = 0; i < accessor.count; ++i)
            for (int c = 0; c < components; ++c)
                out[i * components + c] =
                    static_cast<T>(ComponentAt(accessor.componentType, data + i * stride, c, normalise));
        return true;
    }

    // Finds the first element of an accessor and the distance between elements. It follows
    // accessor, buffer view and buffer in turn, and checks each index before using it.
    bool LocateAccessor(const tinygltf::Accessor& accessor, int index, const std::string& what,
                        const std::uint8_t*& data, std::size_t& stride) {
        // glTF lets an accessor leave its buffer view out to mean zeros; here that is an error.
        if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(_model.bufferViews.size()))
            return Fail(fmt::format("{}: accessor {} has no buffer view", what, index));
        const tinygltf::BufferView& view = _model.bufferViews[accessor.bufferView];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(_model.buffers.size()))
            return Fail(fmt::format("{}: buffer view {} names no buffer", what, accessor.bufferView));
        const tinygltf::Buffer& buffer = _model.buffers[view.buffer];
        const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
        // tinygltf returns the packed element size when the view states no stride, and -1 when the
        // layout is invalid.
        const int strideBytes = accessor.ByteStride(view);
        if (componentSize <= 0 || strideBytes <= 0)
            return Fail(fmt::format("{}: accessor {} has an unknown component type", what, index));
        const std::size_t elementSize = static_cast<std::size_t>(componentSize) *
                                        tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        stride = static_cast<std::size_t>(strideBytes);
        // Checked first, so the size below cannot overflow.
        if (accessor.count > view.byteLength || accessor.byteOffset > view.byteLength)
            return Fail(fmt::format("{}: accessor {} holds more than its buffer view", what, index));
        // The last element needs its own size only, not a full stride: 3 elements of 12 bytes at
        // stride 32 and offset 0 need 32 * 2 + 12 = 76 bytes. The separate case for an empty
        // accessor keeps count - 1 from wrapping around.
        const std::size_t needed =
            accessor.count == 0 ? 0 : accessor.byteOffset + stride * (accessor.count - 1) + elementSize;
        if (view.byteOffset + view.byteLength > buffer.data.size() || needed > view.byteLength)
            return Fail(fmt::format("{}: accessor {} reaches past the end of buffer {} ({} bytes)", what, index,
                                    view.buffer, buffer.data.size()));
        // This points into the model's own buffer, so it is valid only as long as the model is
        // alive and unchanged.
        data = buffer.data.data() + view.byteOffset + accessor.byteOffset;
        return true;
    }

    // Chooses the C++ type that matches the stored component type. Only the 8 and 16 bit integers
    // follow the normalise flag; floats and 32 bit unsigned integers come back as stored.
    static double ComponentAt(int type, const std::uint8_t* element, int component, bool normalise) {
        switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return Load<float>(element, component, false);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return Load<std::uint8_t>(element, component, normalise);
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return Load<std::int8_t>(element, component, normalise);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return Load<std::uint16_t>(element, component, normalise);
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return Load<std::int16_t>(element, component, normalise);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return Load<std::uint32_t>(element, component, false);
        default:
            return Load<double>(element, component, false);
        }
    }

    template <typename C> static double Load(const std::uint8_t* element, int component, bool normalise) {
        C value;
        // Copied bytewise because an element in the buffer need not be aligned for C.
        std::memcpy(&value, element + sizeof(C) * static_cast<std::size_t>(component), sizeof(C));
        // The largest value maps to 1, so an unsigned byte of 51 gives 51 / 255 = 0.2. Signed
        // kinds reach one step further down than up: -128 / 127 would be about -1.008 and is held
        // at -1.
        if constexpr (std::is_integral_v<C>)
            if (normalise)
                return std::max(-1.0, static_cast<double>(value) / std::numeric_limits<C>::max());
        return static_cast<double>(value);
    }

    // Images and materials.
    bool ReadImages() {
        // Every image gets an entry, whatever it holds, so an image index from the file is also
        // its index in the asset.
        for (const tinygltf::Image& image : _model.images) {
            ModelImage& out = _asset.images.emplace_back();
            out.name = image.name;
            // A "data:" URI is the image itself written as text, and its bytes are kept in
            // encoded, so only other URIs are stored. Searching backwards from position 0 tests
            // the start of the text alone.
            out.uri = image.uri.rfind("data:", 0) == 0 ? std::string() : image.uri;
            out.mimeType = image.mimeType;
            out.encoded.assign(image.image.begin(), image.image.end());
        }
        return true;
    }

    // A material names a texture and the texture names an image; only the image index and the UV
    // set are kept. A negative index means the material has no such texture, which succeeds and
    // leaves out at its defaults.
    bool Texture(int textureIndex, int texCoord, ModelMaterial::TextureRef& out, const std::string& where) {
        if (textureIndex < 0)
            return true;
        if (textureIndex >= static_cast<int>(_model.textures.size()))
            return Fail(fmt::format("{}: texture {} does not exist", where, textureIndex));
        const int image = _model.textures[textureIndex].source;
        // A texture without a source of its own has -1 here and fails the load.
        if (image < 0 || image >= static_cast<int>(_asset.images.size()))
            return Fail(fmt::format("{}: texture {} has no image", where, textureIndex));
        out.image = image;
        out.texCoord = texCoord;
        return true;
    }

    bool ReadMaterials() {
        for (std::size_t i = 0; i < _model.materials.size(); ++i) {
            const tinygltf::Material& material = _model.materials[i];
            const tinygltf::PbrMetallicRoughness& pbr = material.pbrMetallicRoughness;
            const std::string where = fmt::format("material {} '{}'", i, material.name);
            ModelMaterial& out = _asset.materials.emplace_back();
            out.name = material.name;
            // Stops at whichever is shorter, the color or the list in the file, so components the
            // file does not give keep the asset's defaults.
            for (std::size_t c = 0; c < 4 && c < pbr.baseColorFactor.size(); ++c)
                out.baseColorFactor[static_cast<int>(c)] = static_cast<float>(pbr.baseColorFactor[c]);
            for (std::size_t c = 0; c < 3 && c < material.emissiveFactor.size(); ++c)
                out.emissiveFactor[static_cast<int>(c)] = static_cast<float>(material.emissiveFactor[c]);
            out.metallicFactor = static_cast<float>(pbr.metallicFactor);
            out.roughnessFactor = static_cast<float>(pbr.roughnessFactor);
            out.normalScale = static_cast<float>(material.normalTexture.scale);
            out.doubleSided = material.doubleSided;
            // OPAQUE is glTF's own default, so readers of the asset do not have to handle an empty
            // mode.
            out.alphaMode = material.alphaMode.empty() ? "OPAQUE" : material.alphaMode;
            out.alphaCutoff = static_cast<float>(material.alphaCutoff);
            if (!Texture(pbr.baseColorTexture.index, pbr.baseColorTexture.texCoord, out.baseColorTexture, where) ||
                !Texture(pbr.metallicRoughnessTexture.index, pbr.metallicRoughnessTexture.texCoord,
                         out.metallicRoughnessTexture, where) ||
                !Texture(material.normalTexture.index, material.normalTexture.texCoord, out.normalTexture, where) ||
                !Texture(material.emissiveTexture.index, material.emissiveTexture.texCoord, out.emissiveTexture, where))
                return false;
        }
        return true;
    }

    // Meshes.
    bool ReadMeshes() {
        for (std::size_t m = 0; m < _model.meshes.size(); ++m) {
            const tinygltf::Mesh& mesh = _model.meshes[m];
            // Added even if all its primitives end up skipped, because nodes refer to meshes by
            // index.
            ModelMesh& out = _asset.meshes.emplace_back();
            out.name = mesh.name;
            for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
                const std::string where = fmt::format("mesh {} '{}' primitive {}", m, mesh.name, p);
                const tinygltf::Primitive& primitive = mesh.primitives[p];
                // An unset mode is -1, and glTF then means triangles. A skipped primitive leaves
                // no gap: if primitive 0 is a line list, primitive 1 of the file becomes primitive
                // 0 of the asset.
                if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) {
                    Warn(where + ": not a triangle list (mode " + std::to_string(primitive.mode) + "), left out");
                    continue;
                }
                // Only the morph targets are dropped; the base shape is still read.
                if (!primitive.targets.empty())
                    Warn(where + ": morph targets are not supported, left out");
                if (!ReadPrimitive(primitive, where, out.primitives.emplace_back()))
                    return false;
            }
        }
        return true;
    }

    bool ReadPrimitive(const tinygltf::Primitive& primitive, const std::string& where, ModelMesh::Primitive& out) {
        // Gives -1 for an absent attribute, which the optional readers below take as nothing to
        // read.
        const auto attribute = [&](const char* name) {
            const auto found = primitive.attributes.find(name);
            return found == primitive.attributes.end() ? -1 : found->second;
        };
        // Positions are required and come first, because their number is the vertex count that the
        // other attributes must match.
        const int position = attribute("POSITION");
        if (position < 0)
            return Fail(where + ": no POSITION attribute");
        std::vector<float> values;
        if (!ReadAccessor(position, 3, false, values, where + " POSITION"))
            return false;
        const std::size_t vertexCount = values.size() / 3;
        for (std::size_t i = 0; i < vertexCount; ++i)
            out.positions.push_back(Mirror({values[i * 3], values[i * 3 + 1], values[i * 3 + 2]}));
        // A negative material means that none is assigned and is stored as it is; only an index
        // past the end is an error.
        if (primitive.material >= static_cast<int>(_asset.materials.size()))
            return Fail(fmt::format("{}: material {} does not exist", where, primitive.material));
        out.material = primitive.material;
        return ReadNormals(attribute("NORMAL"), vertexCount, where, out) &&
               ReadUvs(attribute("TEXCOORD_0"), vertexCount, where, out) &&
               ReadTangents(attribute("TANGENT"), vertexCount, where, out) &&
               ReadJoints(attribute("JOINTS_0"), attribute("WEIGHTS_0"), vertexCount, where, out) &&
               ReadIndices(primitive.indices, vertexCount, where, out);
    }

    // Both counts are in elements, so callers divide the number of floats by the width first. The
    // loops that follow run to vertexCount and would read past the end of a shorter array.
    bool CheckCount(std::size_t found, std::size_t vertexCount, const std::string& what) {
        if (found == vertexCount)
            return true;
        return Fail(fmt::format("{}: {} values for {} vertices", what, found, vertexCount));
    }

    bool ReadNormals(int accessor, std::size_t vertexCount, const std::string& where, ModelMesh::Primitive& out) {
        std::vector<float> values;
        // A missing attribute is no error and leaves the list empty, so the asset has either no
        // normals or exactly one for each vertex.
        if (accessor < 0)
            return true;
        if (!ReadAccessor(accessor, 3, false, values, where + " NORMAL") ||
            !CheckCount(values.size() / 3, vertexCount, where + " NORMAL"))
            return false;
        for (std::size_t i = 0; i < vertexCount; ++i)
            out.normals.push_back(Mirror({values[i * 3], values[i * 3 + 1], values[i * 3 + 2]}));
        return true;
    }

    bool ReadUvs(int accessor, std::size_t vertexCount, const std::string& where, ModelMesh::Primitive& out) {
        std::vector<float> values;
        if (accessor < 0)
            return true;
        if (!ReadAccessor(accessor, 2, false, values, where + " TEXCOORD_0") ||
            !CheckCount(values.size() / 2, vertexCount, where + " TEXCOORD_0"))
            return false;
        // Texture coordinates lie on the surface and not in space, so the mirror does not touch
        // them and v is not flipped.
        for (std::size_t i = 0; i < vertexCount; ++i)
            out.uvs.emplace_back(values[i * 2], values[i * 2 + 1]);
        return true;
    }

    // A bitangent is the cross product of normal and tangent times the fourth component. Mirroring
    // both vectors makes that product point the opposite way, and negating the fourth component
    // makes up for it: (1, 0, 0, 1) becomes (-1, 0, 0, -1).
    bool ReadTangents(int accessor, std::size_t vertexCount, const std::string& where, ModelMesh::Primitive& out) {
        std::vector<float> values;
        if (accessor < 0)
            return true;
        if (!ReadAccessor(accessor, 4, false, values, where + " TANGENT") ||
            !CheckCount(values.size() / 4, vertexCount, where + " TANGENT"))
            return false;
        // The mirror turns the bitangent's handedness around as well.
        for (std::size_t i = 0; i < vertexCount; ++i)
            out.tangents.emplace_back(-values[i * 4], values[i * 4 + 1], values[i * 4 + 2], -values[i * 4 + 3]);
        return true;
    }

    bool ReadJoints(int jointsAccessor, int weightsAccessor, std::size_t vertexCount, const std::string& where,
                    ModelMesh::Primitive& out) {
        if (jointsAccessor < 0 && weightsAccessor < 0)
            return true;
        if (jointsAccessor < 0 || weightsAccessor < 0)
            return Fail(where + ": JOINTS_0 and WEIGHTS_0 come together");
        std::vector<std::uint32_t> joints;
        std::vector<float> weights;
        // Weights are forced to normalise, so a byte of 255 counts as 1.0 even without the flag.
        // Joints are numbers in a list and must stay as stored.
        if (!ReadAccessor(jointsAccessor, 4, false, joints, where + " JOINTS_0") ||
            !ReadAccessor(weightsAccessor, 4, true, weights, where + " WEIGHTS_0") ||
            !CheckCount(joints.size() / 4, vertexCount, where + " JOINTS_0") ||
            !CheckCount(weights.size() / 4, vertexCount, where + " WEIGHTS_0"))
            return false;
        for (std::size_t i = 0; i < vertexCount; ++i) {
            const std::uint32_t* j = &joints[i * 4];
            // Tested while the numbers still have 32 bits. The asset keeps 16 bit joints, where
            // 65536 would wrap to 0 and name a wrong joint.
            if (*std::max_element(j, j + 4) >= ModelSkin::MAX_JOINTS)
                return Fail(fmt::format("{}: vertex {} names joint {}; a skin has at most {}", where, i,
                                        *std::max_element(j, j + 4), ModelSkin::MAX_JOINTS));
            out.joints.emplace_back(j[0], j[1], j[2], j[3]);
            glm::vec4 weight(weights[i * 4], weights[i * 4 + 1], weights[i * 4 + 2], weights[i * 4 + 3]);
            // Weights are scaled to a sum of 1: (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). When
            // they are all zero the division would give NaN, so the vertex follows its first joint
            // alone.
            const float sum = weight.x + weight.y + weight.z + weight.w;
            out.weights.push_back(sum > 0.0f ? weight / sum : glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
        }
        return true;
    }

    bool ReadIndices(int accessor, std::size_t vertexCount, const std::string& where, ModelMesh::Primitive& out) {
        // Without indices, each three vertices in a row make a triangle and a remainder is
        // dropped: 8 vertices give the indices 0 to 5.
        if (accessor < 0) {
            out.indices.resize(vertexCount - vertexCount % 3);
            for (std::size_t i = 0; i < out.indices.size(); ++i)
                out.indices[i] = static_cast<std::uint32_t>(i);
            return true;
        }
        if (!ReadAccessor(accessor, 1, false, out.indices, where + " indices"))
            return false;
        if (out.indices.size() % 3 != 0)
            return Fail(fmt::format("{}: {} indices do not make whole triangles", where, out.indices.size()));
        // Afterwards each index of the primitive is known to name one of its vertices.
        for (std::uint32_t index : out.indices)
            if (index >= vertexCount)
                return Fail(fmt::format("{}: index {} past the last of {} vertices", where, index, vertexCount));
        return true;
    }

    // Nodes.
    bool ReadNodes() {
        for (std::size_t i = 0; i < _model.nodes.size(); ++i)
            if (!ReadNode(static_cast<int>(i), _asset.nodes.emplace_back()))
                return false;
        // Linking waits until all nodes exist, because a parent may come before its children in
        // the file. ReadRoots in turn needs the parents that LinkChildren sets.
        return LinkChildren() && ReadRoots();
    }

    bool ReadNode(int index, ModelNode& out) {
        const tinygltf::Node& node = _model.nodes[index];
        const std::string where = fmt::format("node {} '{}'", index, node.name);
        // Node 4 without a name becomes "Node4". Names that occur twice are left as they are.
        out.name = node.name.empty() ? fmt::format("Node{}", index) : node.name;
        if (node.mesh >= static_cast<int>(_asset.meshes.size()))
            return Fail(fmt::format("{}: mesh {} does not exist", where, node.mesh));
        // Compared with the model's skins and not the asset's, which are still empty at this
        // point. A negative mesh or skin means none.
        if (node.skin >= static_cast<int>(_model.skins.size()))
            return Fail(fmt::format("{}: skin {} does not exist", where, node.skin));
        out.mesh = node.mesh;
        out.skin = node.skin;
        out.children = node.children;
        // glTF gives a node either a matrix or separate parts, so a matrix settles the whole
        // transform and the parts are not looked at. Parts that are missing keep the defaults of
        // ModelNode.
        if (node.matrix.size() == 16)
            return Decompose(node.matrix, out);
        if (node.translation.size() == 3)
            out.translation = Mirror({static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                                      static_cast<float>(node.translation[2])});
        // Normalising removes rounding from the file; glm turns a quaternion of length zero into
        // the identity.
        if (node.rotation.size() == 4)
            out.rotation = glm::normalize(
                MirrorRotation(static_cast<float>(node.rotation[0]), static_cast<float>(node.rotation[1]),
                               static_cast<float>(node.rotation[2]), static_cast<float>(node.rotation[3])));
        // A scale along the axes is the same on both sides of the mirror, so it is copied without
        // a change of sign.
        if (node.scale.size() == 3)
            out.scale = {static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                         static_cast<float>(node.scale[2])};
        return true;
    }

    // A node given as a matrix becomes translation, rotation and scale (shear is not kept).
    bool Decompose(const std::vector<double>& matrix, ModelNode& out) {
        glm::mat4 m(1.0f);
        // glTF lists matrices column by column, as glm stores them: element 12 is column 3, row 0,
        // the x of the translation.
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                m[column][row] = static_cast<float>(matrix[static_cast<std::size_t>(column * 4 + row)]);
        m = MirrorMatrix(m);
        out.translation = glm::vec3(m[3]);
        // The length of a column is the scale along that axis. Dividing by it below leaves unit
        // columns for the rotation, which is why a length of zero has to be refused first.
        out.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
        if (out.scale.x <= 0.0f || out.scale.y <= 0.0f || out.scale.z <= 0.0f)
            return Fail("a node matrix with a zero scale");
        const glm::mat3 rotation{glm::vec3(m[0]) / out.scale.x, glm::vec3(m[1]) / out.scale.y,
                                 glm::vec3(m[2]) / out.scale.z};
        out.rotation = glm::normalize(glm::quat_cast(rotation));
        return true;
    }

    bool LinkChildren() {
        const int count = static_cast<int>(_asset.nodes.size());
        for (int parent = 0; parent < count; ++parent)
            for (int child : _asset.nodes[parent].children) {
                if (child < 0 || child >= count || child == parent)
                    return Fail(fmt::format("node {}: child {} does not exist", parent, child));
                // Also catches a child that is listed twice under the same parent. The test relies
                // on nodes starting out with a negative parent.
                if (_asset.nodes[child].parent >= 0)
                    return Fail(fmt::format("node {} is the child of two nodes", child));
                _asset.nodes[child].parent = parent;
            }
        // Walks up from each node to find loops, which would keep any walk along the parents from
        // ending. Without a loop there are fewer ancestors than nodes, so more than count steps
        // prove one: with 0 and 1 as each other's parent, the third step exceeds a count of 2.
        for (int node = 0; node < count; ++node) {
            int steps = 0;
            for (int up = _asset.nodes[node].parent; up >= 0; up = _asset.nodes[up].parent)
                if (++steps > count)
                    return Fail(fmt::format("node {} is its own ancestor", node));
        }
        return true;
    }

    bool ReadRoots() {
        // The first scene stands in when the file names no default.
        const int scene = _model.defaultScene >= 0 ? _model.defaultScene : 0;
        if (scene < static_cast<int>(_model.scenes.size())) {
            for (int node : _model.scenes[scene].nodes) {
                // A node with a parent is already reached through that parent, so listing it as a
                // root too would bring it in twice.
                if (node < 0 || node >= static_cast<int>(_asset.nodes.size()) || _asset.nodes[node].parent >= 0)
                    return Fail(fmt::format("scene {}: node {} cannot be a top node", scene, node));
                _asset.rootNodes.push_back(node);
            }
            return true;
        }
        // Reached when the chosen scene does not exist, as in a file without scenes: every node
        // without a parent then becomes a root. Nodes outside a chosen scene, by contrast, stay in
        // the list without being roots.
        for (std::size_t node = 0; node < _asset.nodes.size(); ++node)
            if (_asset.nodes[node].parent < 0)
                _asset.rootNodes.push_back(static_cast<int>(node));
        return true;
    }

    // Skins.
    bool ReadSkins() {
        for (std::size_t s = 0; s < _model.skins.size(); ++s) {
            const tinygltf::Skin& skin = _model.skins[s];
            const std::string where = fmt::format("skin {} '{}'", s, skin.name);
            if (skin.joints.size() > ModelSkin::MAX_JOINTS)
                return Fail(fmt::format("{}: {} joints, at most {} are supported", where, skin.joints.size(),
                                        ModelSkin::MAX_JOINTS));
            ModelSkin& out = _asset.skins.emplace_back();
            out.name = skin.name;
            out.skeleton = skin.skeleton;
            for (int joint : skin.joints)
                if (joint < 0 || joint >= static_cast<int>(_asset.nodes.size()))
                    return Fail(fmt::format("{}: joint node {} does not exist", where, joint));
            // The joint numbers of vertices are positions in this list, not node indices, so its
            // order must be kept.
            out.joints = skin.joints;
            if (!ReadBindMatrices(skin.inverseBindMatrices, where, out))
                return false;
        }
        return true;
    }

    bool ReadBindMatrices(int accessor, const std::string& where, ModelSkin& out) {
        // glTF defines missing matrices as identities, one for each joint.
        if (accessor < 0) {
            out.inverseBindMatrices.assign(out.joints.size(), glm::mat4(1.0f));
            return true;
        }
        std::vector<float> values;
        if (!ReadAccessor(accessor, 16, false, values, where + " inverse bind matrices"))
            return false;
        // Extra matrices are allowed and ignored; only too few is an error.
        if (values.size() / 16 < out.joints.size())
            return Fail(fmt::format("{}: {} inverse bind matrices for {} joints", where, values.size() / 16,
                                    out.joints.size()));
        for (std::size_t j = 0; j < out.joints.size(); ++j) {
            glm::mat4 m;
            std::memcpy(&m[0][0], &values[j * 16], sizeof(float) * 16);
            // The matrices take mesh space to joint space, and both the mesh and the nodes have
            // been mirrored, so these must be as well or skinned vertices would land in the wrong
            // place.
            out.inverseBindMatrices.push_back(MirrorMatrix(m));
        }
        return true;
    }

    // A mesh does not know its skin; only a node brings the two together, so the joint numbers can
    // be checked only once both have been read.
    bool CheckSkinnedMeshes() {
        for (const ModelNode& node : _asset.nodes) {
            if (node.mesh < 0)
                continue;
            // Without a skin the limit is 0, so a mesh with joint data on such a node is refused.
            const std::size_t joints = node.skin >= 0 ? _asset.skins[node.skin].joints.size() : 0;
            for (const ModelMesh::Primitive& primitive : _asset.meshes[node.mesh].primitives)
                for (const glm::u16vec4& j : primitive.joints)
                    if (std::max({j.x, j.y, j.z, j.w}) >= joints)
                        return Fail(fmt::format("node '{}': its mesh names joint {} of a skin with {}", node.name,
                                                std::max({j.x, j.y, j.z, j.w}), joints));
        }
        return true;
    }

    // Animations.
    bool ReadAnimations() {
        for (std::size_t a = 0; a < _model.animations.size(); ++a) {
            const tinygltf::Animation& animation = _model.animations[a];
            ModelAnimation& out = _asset.animations.emplace_back();
            out.name = animation.name.empty() ? fmt::format("Animation{}", a) : animation.name;
            const std::string where = fmt::format("animation {} '{}'", a, out.name);
            for (std::size_t c = 0; c < animation.channels.size(); ++c)
                if (!ReadChannel(animation, animation.channels[c], fmt::format("{} channel {}", where, c), out))
                    return false;
        }
        return true;
    }

    bool ReadChannel(const tinygltf::Animation& animation, const tinygltf::AnimationChannel& channel,
                     const std::string& where, ModelAnimation& out) {
        ModelAnimation::Channel read;
        if (channel.target_path == "translation")
            read.path = ModelAnimation::Path::Translation;
        else if (channel.target_path == "rotation")
            read.path = ModelAnimation::Path::Rotation;
        else if (channel.target_path == "scale")
            read.path = ModelAnimation::Path::Scale;
        else {
            // Leaves the channel out and goes on, so the asset can have fewer channels than the
            // file.
            Warn(where + ": '" + channel.target_path + "' channels are not supported, left out");
            return true;
        }
        if (channel.target_node < 0 || channel.target_node >= static_cast<int>(_asset.nodes.size()))
            return Fail(fmt::format("{}: target node {} does not exist", where, channel.target_node));
        if (channel.sampler < 0 || channel.sampler >= static_cast<int>(animation.samplers.size()))
            return Fail(fmt::format("{}: sampler {} does not exist", where, channel.sampler));
        read.node = channel.target_node;
        // Each channel gets a sampler of its own, because the conversion of the values depends on
        // the channel's path. Two channels that share a sampler in the file get one copy each, and
        // the file's sampler numbers do not hold in the asset. The index is taken before the new
        // entry is added.
        read.sampler = static_cast<int>(out.samplers.size());
        if (!ReadSampler(animation.samplers[channel.sampler], read.path, where, out.samplers.emplace_back()))
            return false;
        // ReadSampler has refused empty and unsorted times, so back() exists and is the latest
        // key. Channels ending at 1.5 and 2.0 give a duration of 2.0.
        out.duration = std::max(out.duration, out.samplers.back().times.back());
        out.channels.push_back(read);
        return true;
    }

    bool ReadSampler(const tinygltf::AnimationSampler& sampler, ModelAnimation::Path path, const std::string& where,
                     ModelAnimation::Sampler& out) {
        const bool cubic = sampler.interpolation == "CUBICSPLINE";
        // The tangents are dropped, so the motion still meets every key but runs straight between
        // them.
        if (cubic)
            Warn(where + ": CUBICSPLINE keys are read as linear ones");
        else if (sampler.interpolation != "LINEAR" && sampler.interpolation != "STEP")
            return Fail(where + ": unknown interpolation '" + sampler.interpolation + "'");
        out.interpolation = sampler.interpolation == "STEP" ? ModelAnimation::Interpolation::Step
                                                            : ModelAnimation::Interpolation::Linear;
        if (!ReadAccessor(sampler.input, 1, false, out.times, where + " times"))
            return false;
        if (out.times.empty())
            return Fail(where + ": no keyframes");
        // Equal neighbouring times pass; only a step backwards is refused.
        if (!std::is_sorted(out.times.begin(), out.times.end()))
            return Fail(where + ": keyframe times are not in order");
        return ReadKeyValues(sampler.output, path, cubic, where, out);
    }

    bool ReadKeyValues(int accessor, ModelAnimation::Path path, bool cubic, const std::string& where,
                       ModelAnimation::Sampler& out) {
        const bool rotation = path == ModelAnimation::Path::Rotation;
        const int width = rotation ? 4 : 3;
        std::vector<float> values;
        if (!ReadAccessor(accessor, width, rotation, values, where + " values"))
            return false;
        // A cubic key holds an in-tangent, the value and an out-tangent: the value is the middle one.
        const std::size_t perKey = cubic ? 3 : 1;
        // Counted in whole values: 5 cubic rotation keys need 15 values of 4 floats each.
        if (values.size() / width != out.times.size() * perKey)
            return Fail(fmt::format("{}: {} values for {} keyframes", where, values.size() / width, out.times.size()));
        for (std::size_t k = 0; k < out.times.size(); ++k) {
            // For key 2 of a translation, a cubic sampler reads from float (2 * 3 + 1) * 3 = 21
            // and a linear one from float 6.
            const float* v = &values[(k * perKey + (cubic ? 1 : 0)) * width];
            if (rotation) {
                const glm::quat q = glm::normalize(MirrorRotation(v[0], v[1], v[2], v[3]));
                // Stored with w last, unlike the order of glm's quaternion constructor.
                // Translations and scales fill the fourth place with 0.
                out.values.emplace_back(q.x, q.y, q.z, q.w);
            } else {
                // Only translations are mirrored; a scale has no side to change.
                const glm::vec3 value = path == ModelAnimation::Path::Translation ? Mirror({v[0], v[1], v[2]})
                                                                                  : glm::vec3(v[0], v[1], v[2]);
                out.values.emplace_back(value, 0.0f);
            }
        }
        return true;
    }

    const tinygltf::Model& _model;
    ModelAsset& _asset;
    std::string _assetPath;
    std::string _error;
};

bool ParseFile(const std::filesystem::path& file, tinygltf::Model& model, std::string& reason, std::string& warnings) {
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        reason = "no such file";
        return false;
    }
    tinygltf::TinyGLTF parser;
    // Must be set before loading, because tinygltf hands the images over while it parses.
    parser.SetImageLoader(&KeepEncodedImage, nullptr);
    // The comparison is case-sensitive, and any other extension is read as the text form.
    const bool binary = file.extension() == ".glb";
    try {
        return binary ? parser.LoadBinaryFromFile(&model, &reason, &warnings, file.string())
                      : parser.LoadASCIIFromFile(&model, &reason, &warnings, file.string());
    } catch (const std::exception& failure) {
        reason = failure.what();
        return false;
    }
}

} // namespace

std::unique_ptr<ModelAsset> GltfLoader::Load(const std::filesystem::path& file, const std::string& assetPath,
                                             std::string& error) {
    // The parsed model lives only for this call, so the asset must hold copies and no pointers
    // into it.
    tinygltf::Model model;
    std::string reason;
    std::string warnings;
    const bool parsed = ParseFile(file, model, reason, warnings);
    // Logged before the outcome is looked at, so warnings are not lost when parsing fails.
    if (!warnings.empty())
        Debug::LogWarning(fmt::format("{}: {}", assetPath, OneLine(warnings)));
    if (!parsed) {
        error = fmt::format("{}: not a readable glTF model: {}", assetPath,
                            reason.empty() ? std::string("unknown reason") : OneLine(reason));
        return nullptr;
    }
    auto asset = std::make_unique<ModelAsset>();
    asset->SetAssetPath(assetPath);
    Reader reader(model, *asset, assetPath);
    // An exception during the read, such as a failed allocation, becomes an error text like any
    // other failure. The asset is owned here until it is returned, so each failing path frees it.
    try {
        if (reader.Read())
            return asset;
        error = fmt::format("{}: {}", assetPath, reader.error());
    } catch (const std::exception& failure) {
        error = fmt::format("{}: {}", assetPath, failure.what());
    }
    return nullptr;
}

} // namespace Engine
