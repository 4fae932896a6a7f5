#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class SimJsonText;

// The active rig's weapon.
struct SimWeapon {
    bool held = false;               // without a held weapon gun, ammo and magazine show null
    std::optional<std::size_t> gun;  // the held weapon's place among the rig's weapons
    std::int32_t ammo = 0;
    std::int32_t magazine = 0;
    bool reloading = false;
};

// The played level's hostages.
struct SimHostages {
    int waiting = 0;
    int freed = 0;
};

// Where the first-person body stands and where its view looks, in the trace's rounding.
struct SimPose {
    std::array<double, 3> pos{};
    double yaw = 0;
    double pitch = 0;
    bool grounded = false;
};

// A named value whose shape the build decides (a saved field).
using SimNamedValue = std::pair<std::string_view, nlohmann::json>;

// Everything one trace line shows of a frame that has just run. The names it holds point into
// longer-lived owners (the watch list, the hub's fields).
struct SimFrame {
    int frame = 0;
    std::uint64_t reloads = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0;
    nlohmann::json level, levelNo;
    std::vector<SimNamedValue> flags;  // in name order
    std::int32_t coins = 0;
    bool banner = false;
    std::optional<std::string_view> showing;  // the advert on screen
    std::optional<SimWeapon> weapon;          // none without a rig
    int bullets = 0;
    int enemies = 0;
    SimHostages hostages;
    bool dead = false;
    std::optional<SimPose> pose;         // none while no body is active
    std::vector<SimNamedValue> watches;  // in name order, each name once
};

// The frame's line: {"ads", "bullets", "coins", "enemies", "fixedDeltaTime", "flags", "frame",
// "hostages", "level", "levelNo", "player", "reloads", "t", "timeScale", "watch", "weapon"}, every
// object's keys in sorted order, as the trace has always printed them.
void WriteSimFrame(SimJsonText& text, const SimFrame& frame);
