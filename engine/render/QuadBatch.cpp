/*
 * Gathers tinted, textured rectangles as triangles and draws them to the window in the order they
 * were added. A run of rectangles with the same picture goes out as one draw: Add flushes when the
 * picture changes, and End flushes the rest. Only a pointer to the current picture is kept, so a
 * texture must live until the flush that draws it. The framebuffer, blending and program set in
 * Begin must still be in place at each flush.
 */
#include "render/QuadBatch.h"

#include "render/ShaderProgram.h"
#include "render/Texture.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace Engine {

namespace {

// Maps pixels to clip space with y up: on a screen 800 wide, x = 200 becomes 200 / 800 * 2 - 1 =
// -0.5.
constexpr const char* QUAD_VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A coverage picture has its red channel moved to alpha over plain white, so the tint alone gives
// the colour: red 0.5 under a tint alpha of 0.8 gives 0.4.
constexpr const char* QUAD_FRAGMENT_SHADER = R"(
uniform sampler2D uPicture;
uniform bool uCoverage;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 picture = texture(uPicture, vUv);
    if (uCoverage)
        picture = vec4(1.0, 1.0, 1.0, picture.r);
    vec4 color = vColor * picture;
    fragColor = vec4(LinearToDisplay(color.rgb), color.a);
}
)";

} // namespace

std::unique_ptr<QuadBatch> QuadBatch::Create(std::string& error) {
    const std::string fragment =
        "#version 330 core\n" + std::string(ShaderProgram::DISPLAY_ENCODING) + QUAD_FRAGMENT_SHADER;
    auto program = ShaderProgram::Build("interface", QUAD_VERTEX_SHADER, fragment, error);
    return program ? std::unique_ptr<QuadBatch>(new QuadBatch(std::move(program))) : nullptr;
}

QuadBatch::QuadBatch(std::unique_ptr<ShaderProgram> program) : _program(std::move(program)) {
    _screenSizeLocation = _program->Location("uScreenSize");
    _coverageLocation = _program->Location("uCoverage");
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    // Must be bound before the attribute calls below, since each of them records the current
    // buffer in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void QuadBatch::Begin(const glm::ivec2& screenSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenSize.x, screenSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The window's own alpha stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    _program->Use();
    ShaderProgram::Set(_screenSizeLocation, glm::vec2(screenSize));
    ShaderProgram::Set(_program->Location("uPicture"), 0);
    _drawCalls = 0;
    _texture = nullptr;
    _vertices.clear();
}

void QuadBatch::Add(const Rect& rect, const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color,
                    const Texture& texture) {
    // Pictures are compared by address, so adding A, B, A costs three draws. The flush comes
    // before the pointer changes because it binds the old picture.
    if (_texture != &texture)
        Flush();
    _texture = &texture;
    const Vertex lowerLeft{rect.min(), uvMin, color};
    const Vertex upperRight{rect.max(), uvMax, color};
    const Vertex lowerRight{{rect.xMax(), rect.yMin()}, {uvMax.x, uvMin.y}, color};
    const Vertex upperLeft{{rect.xMin(), rect.yMax()}, {uvMin.x, uvMax.y}, color};
    // Two triangles that share the diagonal from lower left to upper right.
    _vertices.insert(_vertices.end(), {lowerLeft, lowerRight, upperRight, lowerLeft, upperRight, upperLeft});
}

void QuadBatch::End() {
    Flush();
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void QuadBatch::Flush() {
    if (_vertices.empty() || !_texture)
        return;
    _texture->Bind(0);
    ShaderProgram::Set(_coverageLocation, _texture->format() == Texture::Format::Red8 ? 1 : 0);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Gives the buffer a new store at each flush, so data of earlier draws is not overwritten.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    ++_drawCalls;
    _vertices.clear();
}

} // namespace Engine
