#pragma once
#include <cstdint>

namespace engine {

struct Mat4;

// A linked vertex + fragment shader pair. Throws std::runtime_error with the compiler's log when
// a stage does not build.
class ShaderProgram {
public:
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    void Set(const char* name, const Mat4& value) const;
    void Set(const char* name, float x, float y, float z, float w) const;
    void Set(const char* name, float x, float y, float z) const;
    void Set(const char* name, float x, float y) const;
    void Set(const char* name, float value) const;

private:
    int Location(const char* name) const;
    uint32_t program_ = 0;
};

}  // namespace engine
