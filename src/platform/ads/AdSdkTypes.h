#pragma once
#include <string>

namespace engine {

// The kinds of advert the SDK is initialised for, one kind per initialisation.
enum class AdUnit { RewardedVideo = 0, Banner = 1, Interstitial = 2 };

enum class BannerSize { Banner = 0 };  // the standard banner, 320 x 50
enum class BannerPosition { Top = 0, Bottom = 1 };

// What the device reports about its connection.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string description;
};

// The placement a rewarded video was watched for, with its reward.
struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

}  // namespace engine
