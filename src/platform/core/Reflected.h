#pragma once

namespace engine {

class TypeInfo;

// Base of everything whose fields a scene or resource file can set: components and data assets.
class Reflected {
public:
    virtual ~Reflected() = default;
    virtual const TypeInfo& type() const = 0;
};

}  // namespace engine
