#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Engine {

class RenderTarget;
class ShaderProgram;

/// Puts the linear world picture onto the whole window, stretched to its size and turned into display values —
/// by its own shader, or by the window when `windowEncodes` (an sRGB window with encoding switched on). Needs the
/// window's context current.
class PresentPass {
public:
    static std::unique_ptr<PresentPass> Create(std::string& error);
    ~PresentPass();
    PresentPass(const PresentPass&) = delete;
    PresentPass& operator=(const PresentPass&) = delete;

    void Draw(const RenderTarget& picture, const glm::ivec2& windowSize, bool windowEncodes);

private:
    explicit PresentPass(std::unique_ptr<ShaderProgram> program);

    std::unique_ptr<ShaderProgram> _program;
    int _pictureLocation = -1;
    int _windowEncodesLocation = -1;
    // The core profile draws nothing without one, even when the shader makes its own corners.
    unsigned int _emptyVertexArray = 0;
};

} // namespace Engine
