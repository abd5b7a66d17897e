#pragma once

#include <memory>
#include <string>

namespace Engine {

class Camera;
class ShaderProgram;

/// Draws the frame's DebugLines over the world picture from `camera`, one pixel wide, without depth test. Needs the
/// window's context current; its graphics objects are made at the first frame with lines and kept for the run.
class DebugLinePass {
public:
    /// The renderer's hook, called after the world is drawn; nothing happens without lines.
    static void DrawFrameLines(const Camera& camera, float aspect);

    ~DebugLinePass();
    DebugLinePass(const DebugLinePass&) = delete;
    DebugLinePass& operator=(const DebugLinePass&) = delete;

private:
    explicit DebugLinePass(std::unique_ptr<ShaderProgram> program);
    static std::unique_ptr<DebugLinePass> Create(std::string& error);
    void Draw(const Camera& camera, float aspect);

    std::unique_ptr<ShaderProgram> _program;
    int _viewProjectionLocation = -1;
    unsigned int _vertexArray = 0;
    unsigned int _vertexBuffer = 0;
};

} // namespace Engine
