#pragma once
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

namespace ORVANE::Utilities::Extentions {

class Vector3Extentions {
public:
    Vector3Extentions() = delete;
    // How far `hitPoint` lies beyond the face of `bound` that `original` points at, along
    // that axis only. `original` must be exactly one of the six unit directions; any other
    // direction gives zero.
    static engine::Vector3 FindOffset(engine::Vector3 original, engine::Vector3 hitPoint, const engine::Bounds& bound);
};

}  // namespace ORVANE::Utilities::Extentions
