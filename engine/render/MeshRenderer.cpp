/*
 * Gives an object a shape, chosen by name, and a material. The name becomes a mesh lazily in
 * meshData(), which SetMesh and Awake also call so as to log a name that finds nothing. A private
 * material copy, once made, is drawn in place of the shared one until SetSharedMaterial drops it.
 */
#include "render/MeshRenderer.h"

#include "core/Debug.h"
#include "render/Material.h"
#include "render/PrimitiveMesh.h"

#include <fmt/format.h>

namespace Engine {

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::SetMesh(std::string name) {
    _mesh = std::move(name);
    if (!_mesh.empty() && !meshData())
        ReportUnknownMesh();
}

const Mesh* MeshRenderer::meshData() const {
    // Data files write the name directly, so the lookup follows whatever the field holds now.
    if (_resolvedName != _mesh) {
        // The name is kept even when the lookup finds nothing, so an unknown one is not searched
        // for again on each call.
        _resolvedName = _mesh;
        _resolved = PrimitiveMesh::Find(_mesh);
    }
    return _resolved;
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    _sharedMaterial = material;
    // References handed out earlier by material() dangle from here on.
    _ownMaterial.reset();
}

Material& MeshRenderer::material() {
    if (!_ownMaterial)
        _ownMaterial = _sharedMaterial ? _sharedMaterial->Clone() : std::make_unique<Material>();
    return *_ownMaterial;
}

const Material* MeshRenderer::drawnMaterial() const {
    return _ownMaterial ? _ownMaterial.get() : _sharedMaterial;
}

void MeshRenderer::Awake() {
    if (!_mesh.empty() && !meshData())
        ReportUnknownMesh();
}

void MeshRenderer::ReportUnknownMesh() const {
    Debug::LogError(fmt::format("MeshRenderer on '{}': no mesh called '{}'; use one of {}. Nothing is drawn.", Path(),
                                _mesh, fmt::join(PrimitiveMesh::Names(), ", ")));
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Base<Behaviour>()
        .Field("mesh", &MeshRenderer::_mesh)
        .Field("material", &MeshRenderer::_sharedMaterial)
        .Field("receiveShadows", &MeshRenderer::_receiveShadows);
}

} // namespace Engine
