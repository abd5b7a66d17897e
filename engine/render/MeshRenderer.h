#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

#include <memory>
#include <string>

namespace Engine {

class Material;
class Mesh;

/// Draws one of the built-in shapes (see PrimitiveMesh) on its object, lit, fogged and with its material.
/// Drawn while enabled on an active object and inside the camera's view.
class MeshRenderer final : public Behaviour {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    /// The shape's name ("box", "plane", "quad", "sphere", "cylinder", "capsule").
    const std::string& mesh() const { return _mesh; }
    /// An unknown name is a logged error; nothing is drawn until a known one is set.
    void SetMesh(std::string name);
    /// The shape, or null for an unknown or empty name.
    const Mesh* meshData() const;

    /// The material shared with other objects (an asset), or null for the plain default look.
    Material* sharedMaterial() const { return _sharedMaterial; }
    /// Also forgets this object's own copy.
    void SetSharedMaterial(Material* material);
    /// This object's own copy of its material, made on first use, so that changing it changes only this object.
    Material& material();
    /// What is drawn: the own copy once made, otherwise the shared material (null: the default look).
    const Material* drawnMaterial() const;

    /// Whether the casting lights' shadows fall on this object (true). A level can leave it off where nothing ever
    /// stands between a lamp and the surface, such as a ceiling over a hanging lamp: each shadow test costs a
    /// software renderer dearly on every pixel.
    bool receiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool receive) { _receiveShadows = receive; }

    void Awake() override;

    static void Describe(TypeBuilder<MeshRenderer>& type);

private:
    void ReportUnknownMesh() const;

    std::string _mesh;
    Material* _sharedMaterial = nullptr;
    bool _receiveShadows = true;
    std::unique_ptr<Material> _ownMaterial;
    mutable std::string _resolvedName;
    mutable const Mesh* _resolved = nullptr;
};

} // namespace Engine
