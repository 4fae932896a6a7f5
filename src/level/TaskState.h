#pragma once
#include <cstdint>

#include "platform/scene/EnumNames.h"

// The kind of a level's objective marker.
enum class TaskState : int32_t { Finding = 0, Computer = 1, Key = 2 };

ENGINE_ENUM_NAMES(TaskState, "Finding", "Computer", "Key");
