#pragma once
#include "platform/core/Component.h"

// Marks the key's scene object; it has no behaviour of its own.
class Key : public engine::Component {
    ENGINE_TYPE(Key, engine::Component)
};
