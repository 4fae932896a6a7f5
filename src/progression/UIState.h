#pragma once
#include "platform/scene/EnumNames.h"

// The page the selection screen shows.
enum class UIState { GunState = 0, SkinState = 1 };

ENGINE_ENUM_NAMES(UIState, "GunState", "SkinState");
