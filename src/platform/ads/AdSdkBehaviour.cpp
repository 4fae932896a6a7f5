/*
 * Converts the simulated SDK's behaviour to and from JSON. Apply walks the given keys, has a
 * helper check and convert each value, and stores the result only when all have passed. The
 * helpers put the key in their error text, and ToJson writes the same keys and names that Apply
 * reads.
 */
#include "platform/ads/AdSdkBehaviour.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Indexed by the RewardTiming value in both directions, so the order and number of names must
// match the enum and the loop in Timing.
constexpr const char* kTimingNames[] = {"beforeClose", "afterClose", "laterFrame"};

bool Flag(const std::string& key, const nlohmann::json& value) {
    if (!value.is_boolean()) throw std::invalid_argument("\"" + key + "\" should be true or false");
    return value.get<bool>();
}

float Seconds(const std::string& key, const nlohmann::json& value) {
    // The type is tested first because the library's own exception would otherwise escape for a
    // string. Whole numbers pass, as do both ends, 0 and 3600.
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 3600) {
        throw std::invalid_argument("\"" + key + "\" should be a number of seconds from 0 to 3600");
    }
    return value.get<float>();
}

RewardTiming Timing(const std::string& key, const nlohmann::json& value) {
    if (value.is_string()) {
        for (int i = 0; i < 3; ++i) {
            if (value.get<std::string>() == kTimingNames[i]) return RewardTiming(i);
        }
    }
    throw std::invalid_argument("\"" + key + "\" should be \"beforeClose\", \"afterClose\" or \"laterFrame\"");
}

}  // namespace

void AdSdkBehaviour::Apply(const nlohmann::json& settings) {
    if (!settings.is_object()) throw std::invalid_argument("advert settings should be an object");
    // With {"loadSeconds": 1, "reward": "soon"} the reward throws and the load time stays as it
    // was too.
    AdSdkBehaviour changed = *this;  // all or nothing
    for (const auto& [key, value] : settings.items()) {
        if (key == "network")
            changed.network = Flag(key, value);
        else if (key == "loadSeconds")
            changed.loadSeconds = Seconds(key, value);
        else if (key == "loadFails")
            changed.loadFails = Flag(key, value);
        else if (key == "rewardedAvailable")
            changed.rewardedAvailable = Flag(key, value);
        else if (key == "reward")
            changed.reward = Timing(key, value);
        else if (key == "earlyClose")
            changed.earlyClose = Flag(key, value);
        else if (key == "playSeconds")
            changed.playSeconds = Seconds(key, value);
        else if (key == "callbackThread")
            changed.callbackThread = Flag(key, value);
        else
            throw std::invalid_argument("\"" + key + "\" is not an advert setting");
    }
    *this = changed;
}

// Apply takes this output back as long as both times lie in its 0 to 3600 range; reward must hold
// a named value, as it indexes the table.
nlohmann::json AdSdkBehaviour::ToJson() const {
    return {{"network", network},
            {"loadSeconds", loadSeconds},
            {"loadFails", loadFails},
            {"rewardedAvailable", rewardedAvailable},
            {"reward", kTimingNames[int(reward)]},
            {"earlyClose", earlyClose},
            {"playSeconds", playSeconds},
            {"callbackThread", callbackThread}};
}

}  // namespace engine
