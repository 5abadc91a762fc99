#pragma once

#include <string>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// A linked vertex + fragment shader pair (GLSL 330 core). Needs a current GL context.
class GlProgram {
public:
    /// Throws GlError with the driver's log, naming `name`, when a stage fails to compile or link.
    GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const;
    /// -1 when the program has no such active uniform; setting -1 is a no-op in GL.
    int location(const char* uniform) const;

    static void set(int location, int value);
    static void set(int location, float value);
    static void set(int location, const glm::vec2& value);
    static void set(int location, const glm::vec3& value);
    static void set(int location, const glm::vec4& value);
    static void set(int location, const glm::mat3& value);
    static void set(int location, const glm::mat4& value);
    /// A uniform array of `count` vectors from its first element's location.
    static void set(int location, const glm::vec4* values, int count);

private:
    unsigned id_ = 0;
};

}  // namespace engine
