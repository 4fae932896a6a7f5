#pragma once
#include <string>

#include "platform/core/Reflected.h"
#include "platform/core/TypeBuilder.h"

namespace engine {

// A data object stored with the game (tuning values, settings) rather than in a scene.
// Its type declares fields like a component's; resource files set them.
class DataAsset : public Reflected {
public:
    using Super = void;
    static const TypeInfo& StaticType();
    const TypeInfo& type() const override { return StaticType(); }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace engine
