/*
 * Compiles a vertex and a fragment stage, links them into one OpenGL program and gives access to
 * its uniforms. Build runs these steps in order and hands back an object that owns the program, or
 * null with a message once the GL objects made so far are deleted. The setters are static and
 * write to whichever program is in use, so Use has to come before them, with locations looked up
 * from that same program.
 */
#include "render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {

namespace {

// The length GL reports counts the closing null. The buffer is at least one character long, and
// returning through c_str() ends the text at the first null, so no padding reaches the message.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.c_str();
}

// Returns a shader the caller must delete, or 0 with the compiler's log in `error`.
GLuint Compile(GLenum stage, std::string_view source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const GLchar* text = source.data();
    // A string_view need not end in a null, so the length is passed along with the text.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

} // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                                                    std::string_view fragmentSource, std::string& error) {
    std::string reason;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, reason);
    if (!vertex) {
        error = fmt::format("shader '{}': the vertex stage does not compile: {}", name, reason);
        return nullptr;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, reason);
    if (!fragment) {
        // The vertex stage did compile and no program holds it yet, so it is deleted here.
        glDeleteShader(vertex);
        error = fmt::format("shader '{}': the fragment stage does not compile: {}", name, reason);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Detached, the compiled stages are freed now rather than with the program: the driver keeps what it linked.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // The log belongs to the program object and has to be read before that is deleted.
        error = fmt::format("shader '{}' does not link: {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(_program);
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

int ShaderProgram::Location(const char* uniform) const {
    return glGetUniformLocation(_program, uniform);
}

void ShaderProgram::BindUniformBlock(const char* block, int binding) const {
    const GLuint index = glGetUniformBlockIndex(_program, block);
    if (index != GL_INVALID_INDEX)
        glUniformBlockBinding(_program, index, static_cast<GLuint>(binding));
}

// Also sets samplers, whose value is the number of a texture unit.
void ShaderProgram::Set(int location, int value) {
    glUniform1i(location, value);
}
void ShaderProgram::Set(int location, float value) {
    glUniform1f(location, value);
}
void ShaderProgram::Set(int location, const glm::vec2& value) {
    glUniform2fv(location, 1, glm::value_ptr(value));
}
void ShaderProgram::Set(int location, const glm::vec3& value) {
    glUniform3fv(location, 1, glm::value_ptr(value));
}
void ShaderProgram::Set(int location, const glm::vec4& value) {
    glUniform4fv(location, 1, glm::value_ptr(value));
}
// GLM stores matrices by column as GL expects, hence no transposing.
void ShaderProgram::Set(int location, const glm::mat3& value) {
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(int location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
// `count` is in elements, not floats. With none, values[0] must not be touched, as the pointer may
// lead nowhere.
void ShaderProgram::SetArray(int location, const glm::vec4* values, int count) {
    if (count > 0)
        glUniform4fv(location, count, glm::value_ptr(values[0]));
}
void ShaderProgram::SetArray(int location, const glm::vec2* values, int count) {
    if (count > 0)
        glUniform2fv(location, count, glm::value_ptr(values[0]));
}
void ShaderProgram::SetArray(int location, const glm::mat4* values, int count) {
    if (count > 0)
        glUniformMatrix4fv(location, count, GL_FALSE, glm::value_ptr(values[0]));
}
void ShaderProgram::SetArray(int location, const float* values, int count) {
    if (count > 0)
        glUniform1fv(location, count, values);
}

} // namespace Engine
