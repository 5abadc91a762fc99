/*
 * Builds a program from a vertex and a fragment source, throwing GlError with the driver's log if
 * either fails to compile or the pair fails to link. A constructed object therefore holds a linked
 * program. The setters write to whichever program is current, so use() has to come before them.
 */
#include "platform/render/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Gl.h"
#include "platform/render/GlError.h"

namespace engine {

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one byte is reserved, so a length of 0 still gives a valid empty string; returning
    // through c_str() cuts the text at its terminator.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.c_str();
}

GLuint compile(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    // The header goes first because GLSL allows only comments and white space before #version.
    const char* parts[] = {kGlslHeader, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log is read before the shader is deleted, as it goes with the object.
        std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw GlError("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                      ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    // The vertex shader has no owner yet, so a failing fragment stage must release it here.
    try {
        fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // Deleting an attached shader only marks it; GL frees it when the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = infoLog(id_, true);
        // The destructor does not run when a constructor throws, so the program is deleted here.
        glDeleteProgram(id_);
        throw GlError("shader '" + name + "' does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

void GlProgram::use() const {
    glUseProgram(id_);
}

// Gives -1 for a name that is not an active uniform; GL silently ignores values set at -1.
int GlProgram::location(const char* uniform) const {
    return glGetUniformLocation(id_, uniform);
}

void GlProgram::set(int location, int value) {
    glUniform1i(location, value);
}
void GlProgram::set(int location, float value) {
    glUniform1f(location, value);
}
void GlProgram::set(int location, const glm::vec2& value) {
    glUniform2fv(location, 1, glm::value_ptr(value));
}
void GlProgram::set(int location, const glm::vec3& value) {
    glUniform3fv(location, 1, glm::value_ptr(value));
}
void GlProgram::set(int location, const glm::vec4& value) {
    glUniform4fv(location, 1, glm::value_ptr(value));
}
// No transpose: glm stores matrices by column, as GL expects.
void GlProgram::set(int location, const glm::mat3& value) {
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::set(int location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

// Fills `count` consecutive elements of a vec4 array uniform, so `values` must point to at least
// that many.
void GlProgram::set(int location, const glm::vec4* values, int count) {
    glUniform4fv(location, count, glm::value_ptr(values[0]));
}

}  // namespace engine
