#pragma once
#include "platform/scene/EnumNames.h"

namespace ORVANE::Ads {

// The kind of advert a control shows.
enum class AdTypes { Interstitial = 0, Rewarded = 1, Banner = 2 };

}  // namespace ORVANE::Ads

ENGINE_ENUM_NAMES(ORVANE::Ads::AdTypes, "Interstitial", "Rewarded", "Banner");
