/*
 * Draws the collected DebugLines segments with a small OpenGL pass of its own. DrawFrameLines is
 * the way in: it makes the single shared pass when there is first something to draw, then hands
 * each frame to Draw. Draw copies the segments into a vertex buffer, renders them blended over the
 * picture, and puts the depth test and blend switches back as it found them. The line list is only
 * read here; clearing it is left to others.
 */
#include "render/DebugLinePass.h"

#include "core/Debug.h"
#include "render/Camera.h"
#include "render/DebugLines.h"
#include "render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

namespace Engine {

namespace {

constexpr const char* DEBUG_LINE_VERTEX_SHADER = R"(#version 330 core
uniform mat4 uViewProjection;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() {
    // Colours are picked as they look; the world picture is linear light.
    vColor = vec4(pow(aColor.rgb, vec3(2.2)), aColor.a);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* DEBUG_LINE_FRAGMENT_SHADER = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// One end of a line as the vertex buffer stores it. The constructor takes stride and offsets from
// this type, and the attribute numbers there must match the locations in the vertex shader.
struct LineVertex {
    glm::vec3 position;
    glm::vec4 color;
};

} // namespace

void DebugLinePass::DrawFrameLines(const Camera& camera, float aspect) {
    if (DebugLines::Lines().empty())
        return;
    static std::unique_ptr<DebugLinePass> pass;
    // Remembers a failed build, so the shaders are not compiled again and the error is not logged
    // again on each later frame.
    static bool failed = false;
    if (!pass && !failed) {
        std::string error;
        pass = Create(error);
        failed = !pass;
        if (failed)
            Debug::LogError("The debug lines cannot be drawn: " + error);
    }
    if (pass)
        pass->Draw(camera, aspect);
}

std::unique_ptr<DebugLinePass> DebugLinePass::Create(std::string& error) {
    auto program = ShaderProgram::Build("debug lines", DEBUG_LINE_VERTEX_SHADER, DEBUG_LINE_FRAGMENT_SHADER, error);
    // The constructor is private, which std::make_unique could not reach. On failure `error` is
    // left for the caller to report.
    return program ? std::unique_ptr<DebugLinePass>(new DebugLinePass(std::move(program))) : nullptr;
}

// The uniform's location is read through the member, since the parameter has been moved from by
// then; this relies on _program being declared first.
DebugLinePass::DebugLinePass(std::unique_ptr<ShaderProgram> program)
    : _program(std::move(program)), _viewProjectionLocation(_program->Location("uViewProjection")) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    // Each attribute pointer below records the buffer bound at that moment, so the binding must
    // come first. Draw later refills this same buffer object, which keeps the recorded layout
    // valid.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);
}

DebugLinePass::~DebugLinePass() {
    // Kept for the run: at exit the window's context may already be gone, and its objects with it.
}

void DebugLinePass::Draw(const Camera& camera, float aspect) {
    const std::vector<DebugLines::Line>& lines = DebugLines::Lines();
    std::vector<LineVertex> vertices;
    vertices.reserve(lines.size() * 2);
    // GL_LINES takes vertices in pairs, so each segment gives two, both with its colour: 3 lines
    // become 6 vertices.
    for (const DebugLines::Line& line : lines) {
        vertices.push_back({line.from, line.color});
        vertices.push_back({line.to, line.color});
    }
    // The passes after this one find the depth test as the world's pass left it.
    const bool depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    const bool blend = glIsEnabled(GL_BLEND) == GL_TRUE;
    // With the depth test off OpenGL writes no depth either, so the lines leave the world's depth
    // values untouched.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _program->Use();
    ShaderProgram::Set(_viewProjectionLocation, camera.viewProjectionMatrix(aspect));
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Gives the buffer new storage each frame, so the number of lines may grow or shrink freely.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    if (!blend)
        glDisable(GL_BLEND);
}

} // namespace Engine
