#pragma once
#include <span>

namespace engine {

// Names of an enum's values 0, 1, 2, ... in declared order, for scene files. An enum gets them
// with ENGINE_ENUM_NAMES at global scope after its declaration:
//   ENGINE_ENUM_NAMES(TaskState, "Finding", "Computer", "Key");
template <class E>
struct EnumNames;

template <class E>
concept HasEnumNames = requires {
    EnumNames<E>::names();
};

}  // namespace engine

#define ENGINE_ENUM_NAMES(Type, ...)                          \
    template <>                                               \
    struct engine::EnumNames<Type> {                          \
        static std::span<const char* const> names() {         \
            static const char* const table[] = {__VA_ARGS__}; \
            return table;                                     \
        }                                                     \
    }
