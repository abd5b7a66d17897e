/*
 * Copies a mesh's vertices and indices into GPU buffers once and draws them as indexed triangles.
 * The constructor records the buffers and the attribute layout in a vertex array, so Draw binds
 * just that. The shader and the rest of the drawing state are the caller's to set first.
 */
#include "render/GpuMesh.h"

#include "render/Mesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace Engine {

GpuMesh::GpuMesh(const Mesh& mesh) : _indexCount(static_cast<int>(mesh.indices().size())) {
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Mesh::Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glGenBuffers(1, &_indexBuffer);
    // The vertex array remembers this binding, so it has to be bound already; Draw's null pointer
    // then means offset 0 in this buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Mesh::Vertex));
    glEnableVertexAttribArray(0);
    // Each attribute also remembers the buffer bound to GL_ARRAY_BUFFER at this call.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Mesh::Vertex, uv)));
    // Unbound so that a later index buffer binding elsewhere does not replace this mesh's.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GpuMesh::Draw() const {
    glBindVertexArray(_vertexArray);
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
}

} // namespace Engine
