#pragma once

namespace Engine {

class Mesh;

/// A Mesh uploaded for drawing (position at attribute 0, normal at 1, texture coordinate at 2). Needs the window's
/// context current; destroy it before the window.
class GpuMesh {
public:
    explicit GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Draw() const;

private:
    unsigned int _vertexArray = 0;
    unsigned int _vertexBuffer = 0;
    unsigned int _indexBuffer = 0;
    int _indexCount = 0;
};

} // namespace Engine
