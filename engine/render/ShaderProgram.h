#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// A linked pair of GLSL 3.30 shaders. Needs the window's context current; destroy it before the window.
class ShaderProgram {
public:
    /// GLSL shared by the shaders that write display values: `vec3 LinearToDisplay(vec3)` (the sRGB curve).
    static constexpr std::string_view DISPLAY_ENCODING = R"(
vec3 LinearToDisplay(vec3 linear) {
    linear = clamp(linear, 0.0, 1.0);
    vec3 low = linear * 12.92;
    vec3 high = 1.055 * pow(linear, vec3(1.0 / 2.4)) - 0.055;
    return mix(low, high, step(vec3(0.0031308), linear));
}
)";

    /// Null with `error` set (naming the program and the compiler's words) when a stage does not compile or link.
    static std::unique_ptr<ShaderProgram> Build(std::string_view name, std::string_view vertexSource,
                                                std::string_view fragmentSource, std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    /// -1 for a uniform the program does not have (or that the compiler dropped); setting it does nothing.
    int Location(const char* uniform) const;
    /// Makes the uniform block of that name read from a buffer binding point; nothing when there is no such block.
    void BindUniformBlock(const char* block, int binding) const;

    static void Set(int location, int value);
    static void Set(int location, float value);
    static void Set(int location, const glm::vec2& value);
    static void Set(int location, const glm::vec3& value);
    static void Set(int location, const glm::vec4& value);
    static void Set(int location, const glm::mat3& value);
    static void Set(int location, const glm::mat4& value);
    static void SetArray(int location, const glm::vec2* values, int count);
    static void SetArray(int location, const glm::vec4* values, int count);
    static void SetArray(int location, const glm::mat4* values, int count);
    static void SetArray(int location, const float* values, int count);

private:
    explicit ShaderProgram(unsigned int program) : _program(program) {}

    unsigned int _program = 0;
};

} // namespace Engine
