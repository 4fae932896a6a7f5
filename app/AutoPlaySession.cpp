/*
 * Plays one level in a fresh engine with in-memory preferences and measures the run from outside.
 * AutoPlayLevel repeats three steps in a fixed order: the bot sets its input, the engine advances
 * one frame, and the counter reads the result. The counter finds kills, hits and shots by
 * comparing the scene with what it saw on the frame before, so it has to be called after every
 * frame.
 */
#include "AutoPlaySession.h"

#include "AutoPlayer.h"
#include "BakedNavMeshes.h"
#include "SimFrameLoop.h"
#include "level/GameHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneFile.h"
#include "ai/AIController.h"
#include "weapons/BulletHandler.h"

namespace {

constexpr float kPlayerBulletSpeed = 50;  // the player's bullets fly at 60, the enemies' at 40

// The index fills the upper 32 bits and the revision the lower, so handles that differ in either
// give different keys: index 3, revision 2 becomes 0x300000002.
uint64_t Key(engine::Handle id) { return (uint64_t(id.index) << 32) | id.revision; }

}  // namespace

void AutoPlayCounter::AfterFrame(engine::Engine& engine, double frameSeconds) {
    tally_.realSeconds += frameSeconds;
    tally_.gameSeconds += engine.clock().deltaTime();
    const GameHandler* level = GameHandler::Instance.get();
    const int enemies = int(engine.FindObjectsOfType<AIController>().size());
    // A new scene sets a new baseline; otherwise enemies that went with the old scene would count
    // as kills.
    if (engine.sceneLoadCount() != loads_) {
        loads_ = engine.sceneLoadCount();
        enemies_ = enemies;
        lost_ = false;
        bullets_.clear();
    }
    // A drop from 5 to 3 adds two kills, while a rise only lifts the baseline.
    if (enemies < enemies_) tally_.kills += enemies_ - enemies;
    enemies_ = enemies;
    const bool lost = level && level->GameOver;
    // Only the change to lost counts, since GameOver may stay set for many frames.
    if (lost && !lost_) ++tally_.hitsTaken;
    lost_ = lost;
    tally_.won = tally_.won || (level && level->LevelCompleted);
    tally_.lost = tally_.lost || lost;
    CountShots(engine);
}

void AutoPlayCounter::CountShots(engine::Engine& engine) {
    std::unordered_set<uint64_t> flying;
    for (const BulletHandler* bullet : engine.FindObjectsOfType<BulletHandler>()) {
        if (bullet->Speed < kPlayerBulletSpeed) continue;
        const uint64_t key = Key(bullet->gameObject().id());
        if (!bullets_.contains(key)) ++tally_.shots;
        flying.insert(key);
    }
    // Replaced, not merged, so a bullet counts once however long it flies and the keys of vanished
    // ones are dropped.
    bullets_ = std::move(flying);
}

void ChooseLevel(engine::PreferenceStore& store, int level) {
    store.SetInt("LevelCount", GameHandler::kFixedLevels);
    store.SetInt("LastLevelStatus", 0);
    store.SetInt("LastPlayedLevel", level);
}

AutoPlayTally AutoPlayLevel(const std::filesystem::path& scene, int level, uint32_t seed, const AutoPlayBudget& budget) {
    // Declared before the engine, which gets a raw pointer to it, so that it is destroyed after
    // the engine. The level must be chosen before the scene loads.
    auto store = engine::PreferenceStore::InMemory();
    ChooseLevel(*store, level);
    engine::Engine engine(seed);
    engine.SetPreferenceStore(store.get());
    UseBakedNavMeshes(engine, scene);
    engine::LoadSceneFile(engine, scene);
    AutoPlayer bot(engine, /*goOn=*/false);
    AutoPlayCounter counter;
    constexpr double kFrame = 1.0 / kSimFramesPerSecond;
    while (true) {
        const AutoPlayTally& tally = counter.tally();
        // Real seconds here are simulated frames times kFrame, not time on the wall. They have a
        // limit of their own because game time advances more slowly when the world is slowed.
        if (tally.won || tally.lost || tally.gameSeconds > budget.gameSeconds || tally.realSeconds > budget.realSeconds) break;
        bot.Act();
        engine.Step(kFrame);
        counter.AfterFrame(engine, kFrame);
    }
    return counter.tally();
}

int CountLevels(const std::filesystem::path& scene) {
    auto store = engine::PreferenceStore::InMemory();
    engine::Engine engine(0);
    engine.SetPreferenceStore(store.get());
    engine::LoadSceneFile(engine, scene);
    // Read straight after loading, with no frame stepped; a scene without a handler counts as 0
    // levels.
    const GameHandler* level = GameHandler::Instance.get();
    return level ? int(level->Levels.size()) : 0;
}
