/*
 * Builds an OpenGL program from two shader sources and sets its uniforms by name. The constructor
 * compiles both stages through Compile, links them and keeps only the program. Use must come
 * before Set, because the glUniform calls write to whichever program is current.
 */
#include "platform/window/ShaderProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

#include "platform/window/GlMath.h"

namespace engine {
namespace {

// Returns a shader object that the caller must delete. On failure the log is read before the
// shader is deleted, since the log goes with it.
GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // A shader still attached to a program is only marked for deletion here; GL frees it once the
    // program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        // The destructor does not run when a constructor throws, so the program is deleted here.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shaders do not link: ") + log);
    }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

void ShaderProgram::Use() const { glUseProgram(program_); }

// Gives -1 for a name that is not an active uniform, including one the linker dropped as unused.
// GL silently ignores writes to -1, so a misspelt name raises no error.
int ShaderProgram::Location(const char* name) const { return glGetUniformLocation(program_, name); }

void ShaderProgram::Set(const char* name, const Mat4& value) const {
    // GL_FALSE means no transposing: the matrix values must already be in column-major order.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, value.m);
}
void ShaderProgram::Set(const char* name, float x, float y, float z, float w) const {
    glUniform4f(Location(name), x, y, z, w);
}
void ShaderProgram::Set(const char* name, float x, float y, float z) const { glUniform3f(Location(name), x, y, z); }
void ShaderProgram::Set(const char* name, float x, float y) const { glUniform2f(Location(name), x, y); }
void ShaderProgram::Set(const char* name, float value) const { glUniform1f(Location(name), value); }

}  // namespace engine
