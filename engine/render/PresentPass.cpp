/*
 * Copies a linear picture onto the window with a single triangle, encoding it for display in the
 * shader unless the window does so itself. Create builds the program and reports failure as null;
 * Draw then sets the state it needs itself and leaves depth testing, culling and blending off for
 * whatever draws next.
 */
#include "render/PresentPass.h"

#include "render/RenderTarget.h"
#include "render/ShaderProgram.h"

#include <epoxy/gl.h>

namespace Engine {

namespace {

// One triangle larger than the screen covers it without a seam.
constexpr const char* PRESENT_VERTEX_SHADER = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Has no #version line of its own: Create puts that first, as GLSL requires, then the source that
// supplies LinearToDisplay.
constexpr const char* PRESENT_FRAGMENT_SHADER = R"(
uniform sampler2D uPicture;
uniform bool uWindowEncodes;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec3 linear = texture(uPicture, vUv).rgb;
    fragColor = vec4(uWindowEncodes ? linear : LinearToDisplay(linear), 1.0);
}
)";

} // namespace

std::unique_ptr<PresentPass> PresentPass::Create(std::string& error) {
    const std::string fragment =
        "#version 330 core\n" + std::string(ShaderProgram::DISPLAY_ENCODING) + PRESENT_FRAGMENT_SHADER;
    auto program = ShaderProgram::Build("present", PRESENT_VERTEX_SHADER, fragment, error);
    // Plain new, because make_unique cannot reach the private constructor.
    return program ? std::unique_ptr<PresentPass>(new PresentPass(std::move(program))) : nullptr;
}

PresentPass::PresentPass(std::unique_ptr<ShaderProgram> program)
    : _program(std::move(program)), _pictureLocation(_program->Location("uPicture")),
      _windowEncodesLocation(_program->Location("uWindowEncodes")) {
    glGenVertexArrays(1, &_emptyVertexArray);
}

PresentPass::~PresentPass() {
    glDeleteVertexArrays(1, &_emptyVertexArray);
}

void PresentPass::Draw(const RenderTarget& picture, const glm::ivec2& windowSize, bool windowEncodes) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize.x, windowSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    _program->Use();
    ShaderProgram::Set(_pictureLocation, 0);
    ShaderProgram::Set(_windowEncodesLocation, windowEncodes ? 1 : 0);
    picture.BindColor(0);
    glBindVertexArray(_emptyVertexArray);
    // Vertex numbers 0, 1 and 2 become the clip-space corners (-1, -1), (3, -1) and (-1, 3), which
    // enclose the whole window.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace Engine
