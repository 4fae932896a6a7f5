#pragma once
// A whole level scene (tests/level/data/level_flow.json) in a headless engine with a private
// preference store that survives scene reloads, as the device's store does, and a private
// resources folder with the scene's sound clips.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ai/AIController.h"
#include "level/GameHandler.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneFile.h"
#include "support/TempFolder.h"

namespace level_testing {

inline std::filesystem::path FixtureScene() {
    return std::filesystem::path(STILLSHOT_TEST_DATA_DIR).parent_path() / "level" / "data" / "level_flow.json";
}

class LevelRun {
public:
    static constexpr int kLevelTotal = 24;

    explicit LevelRun(uint32_t seed = 7) : engine_(seed) { engine_.SetPreferenceStore(store_.get()); }

    // Saved values are written before the scene loads, as a previous run left them.
    void Save(std::string_view key, int value) { engine::Prefs::SetInt(key, value); }
    int Saved(std::string_view key) const { return engine::Prefs::GetInt(key); }
    bool HasSaved(std::string_view key) const { return engine::Prefs::HasKey(key); }

    void Load() { engine::LoadSceneFile(engine_, FixtureScene()); }
    void Frames(int count) { engine_.RunFrames(count); }
    void Frame() { engine_.Step(); }
    // Frames until `seconds` of real time have passed (headless frames are 1/30 s).
    void RealSeconds(double seconds) {
        const double end = engine_.clock().unscaledTimeExact() + seconds - 1e-6;
        while (engine_.clock().unscaledTimeExact() < end) engine_.Step();
    }

    engine::Engine& engine() { return engine_; }
    GameHandler& hub() {
        GameHandler* hub = GameHandler::Instance.get();
        if (!hub) throw std::logic_error("no level hub in the scene");
        return *hub;
    }

    // An object by its path from a root, active or not.
    engine::GameObject& At(std::string_view path) {
        const size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (engine::Transform* root : engine_.rootObjects()) {
            if (root->gameObject().name() != rootName) continue;
            if (slash == std::string_view::npos) return root->gameObject();
            if (engine::Transform* found = root->Find(path.substr(slash + 1))) return found->gameObject();
        }
        throw std::logic_error("no object at " + std::string(path));
    }
    template <class T>
    T& Get(std::string_view path) {
        T* component = At(path).GetComponent<T>();
        if (!component) throw std::logic_error("no such component at " + std::string(path));
        return *component;
    }
    bool Active(std::string_view path) { return At(path).activeInHierarchy(); }

    // The first level has five enemies, every other one.
    static int EnemiesOf(int level) { return level == 0 ? 5 : 1; }
    void KillEnemy(int level, int enemy) {
        Get<AIController>(LevelPath(level) + "/Enemy " + std::to_string(enemy)).Die({0, 0, 1});
    }
    // Every enemy of the level this load plays.
    void KillEnemies() {
        const int level = hub().LevelCount;
        for (int enemy = 0; enemy < EnemiesOf(level); ++enemy) KillEnemy(level, enemy);
    }

    static std::string LevelPath(int index) {
        return std::string("Levels/Level ") + (index < 10 ? "0" : "") + std::to_string(index);
    }
    // The index of the one active level root, or -1 when not exactly one is active.
    int ActiveLevel() {
        int found = -1;
        for (int i = 0; i < kLevelTotal; ++i) {
            if (!Active(LevelPath(i))) continue;
            if (found != -1) return -1;
            found = i;
        }
        return found;
    }

private:
    // Resources come from a private folder while the run lives, and go after the engine.
    class ResourceFolder {
    public:
        ResourceFolder() {
            engine::Resources::Clear();
            engine::Resources::SetRoot(folder_.path());
            for (const char* clip : {"Win", "Door", "Short", "Loop"}) WriteClip(clip, 0.5f);
            for (const auto& file : std::filesystem::directory_iterator(FixtureScene().parent_path() / "resources")) {
                std::filesystem::copy_file(file.path(), folder_.path() / file.path().filename());
            }
        }
        ~ResourceFolder() {
            engine::Resources::Clear();
            engine::Resources::SetRoot(savedRoot_);
        }
        ResourceFolder(const ResourceFolder&) = delete;
        ResourceFolder& operator=(const ResourceFolder&) = delete;

    private:
        // A WAV file whose header says it holds `seconds` of sound at 1000 bytes a second.
        void WriteClip(const std::string& name, float seconds) {
            auto le = [](uint32_t value) {
                std::string bytes;
                for (int i = 0; i < 4; ++i) bytes += char((value >> (8 * i)) & 0xFF);
                return bytes;
            };
            const auto size = uint32_t(seconds * 1000);
            std::string wave = "RIFF" + le(36 + size) + "WAVEfmt " + le(16);
            wave += std::string("\x01\x00\x01\x00", 4) + le(1000) + le(1000) + std::string("\x01\x00\x08\x00", 4);
            wave += "data" + le(size) + std::string(size, '\x80');
            folder_.Write(name + ".wav", wave);
        }

        engine::testing::TempFolder folder_;
        std::filesystem::path savedRoot_ = engine::Resources::root();
    };

    ResourceFolder resources_;
    std::unique_ptr<engine::PreferenceStore> store_ = engine::PreferenceStore::InMemory();
    engine::Engine engine_;
};

}  // namespace level_testing
