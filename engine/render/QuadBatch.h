#pragma once

#include "ui/Rect.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ShaderProgram;
class Texture;

/// Flat rectangles drawn straight onto the window in screen pixels (y up), gathered and sent in as few draws as
/// their pictures allow: the interface's painter. Colours are linear and written as display values; a coverage
/// picture (glyphs) shapes the colour's alpha. Needs the window's context current; destroy it before the window.
class QuadBatch {
public:
    static std::unique_ptr<QuadBatch> Create(std::string& error);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    /// Starts drawing onto the whole window of `screenSize` pixels, blended over what is there.
    void Begin(const glm::ivec2& screenSize);
    /// `uvMin` and `uvMax` are the picture's coordinates at the rectangle's lower-left and upper-right corners.
    void Add(const Rect& rect, const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color,
             const Texture& texture);
    /// Sends what is left.
    void End();

    /// Draws sent since Begin.
    int drawCalls() const { return _drawCalls; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    explicit QuadBatch(std::unique_ptr<ShaderProgram> program);
    void Flush();

    std::unique_ptr<ShaderProgram> _program;
    int _screenSizeLocation = -1;
    int _coverageLocation = -1;
    unsigned int _vertexArray = 0;
    unsigned int _vertexBuffer = 0;
    std::vector<Vertex> _vertices;
    const Texture* _texture = nullptr;
    int _drawCalls = 0;
};

} // namespace Engine
