#pragma once
#include <cstdint>
#include <filesystem>
#include <unordered_set>

namespace engine {
class Engine;
class PreferenceStore;
}  // namespace engine

// How one level went for the bot.
struct AutoPlayTally {
    bool won = false;
    bool lost = false;
    double gameSeconds = 0;
    double realSeconds = 0;
    int shots = 0;      // bullets the player fired (a shotgun's pellets count one each)
    int hitsTaken = 0;  // enemy bullets that struck the player (one is enough to lose)
    int kills = 0;
};

// Counts, frame by frame, what the tally shows of a run. It only looks at the scene.
class AutoPlayCounter {
public:
    void AfterFrame(engine::Engine& engine, double frameSeconds);
    const AutoPlayTally& tally() const { return tally_; }

private:
    void CountShots(engine::Engine& engine);

    AutoPlayTally tally_;
    uint64_t loads_ = 0;
    int enemies_ = -1;
    bool lost_ = false;
    std::unordered_set<uint64_t> bullets_;  // the player's bullets in flight, by id
};

// The most a level may take before the bot counts as having failed it.
struct AutoPlayBudget {
    double gameSeconds = 90;
    double realSeconds = 400;
};

// Makes the store choose level `level` (0-based) at the next scene load, as saved progress past
// the fixed levels does after that level was last played and not won.
void ChooseLevel(engine::PreferenceStore& store, int level);

// Plays level `level` of `scene` from a fresh install with the bot until it is won or lost or
// the budget is spent. Throws what loading the scene throws.
AutoPlayTally AutoPlayLevel(const std::filesystem::path& scene, int level, uint32_t seed, const AutoPlayBudget& budget);

// How many levels the scene holds.
int CountLevels(const std::filesystem::path& scene);
