#include "level/LevelCheck.h"

#include <algorithm>

#include "level/LevelFileError.h"
#include "level/LevelFileParser.h"
#include "level/LevelReachability.h"
#include "level/LevelRules.h"
#include "level/LevelThings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

engine::Vector3 TileCentre(const LevelLayout& layout, int row, int col) {
    return {kTileSize * (float(col) + 0.5f), 0, kTileSize * (float(layout.rows() - 1 - row) + 0.5f)};
}

LevelProblems LevelCheck::CheckFile(const std::filesystem::path& file) const {
    LevelLayout layout;
    try {
        layout = LevelFileParser::ParseFile(file);
    } catch (const LevelFileError& error) {
        return {{error.file(), {error.line(), error.column()}, error.reason()}};
    }
    return CheckLayout(layout);
}

LevelProblems LevelCheck::CheckLayout(const LevelLayout& layout) const {
    LevelProblems found = LevelRules(enemyIcons_).Check(layout);
    LevelProblems reach = CheckReach(layout);
    found.insert(found.end(), reach.begin(), reach.end());
    std::stable_sort(found.begin(), found.end(), [](const LevelProblem& a, const LevelProblem& b) {
        return a.place.line != b.place.line ? a.place.line < b.place.line : a.place.column < b.place.column;
    });
    return found;
}

LevelProblems LevelCheck::CheckReach(const LevelLayout& layout) const {
    LevelProblems found;
    if (!layout.start) return found;  // LevelRules has said so
    engine::Engine engine{0};
    engine::GameObject* level = nullptr;  // TODO build
    if (!level) return found;
    const engine::Transform& root = level->transform();
    const auto at = [&](const TileSpot& spot) { return root.TransformPoint(TileCentre(layout, spot.row, spot.col)); };
    const LevelReachability reach(LevelReachability::BakeActiveLevel(engine), at(*layout.start));
    if (!reach.startOnMesh()) {
        found.push_back({layout.file, layout.start->place, "the start '@' is off the nav mesh"});
    }
    for (const LevelThing& thing : LevelThings(layout)) {
        const Reach result = reach.Check(at(thing.spot), thing.mustReach);
        if (result == Reach::OffMesh) {
            found.push_back({layout.file, thing.spot.place, thing.what + " is off the nav mesh"});
        } else if (result == Reach::OutOfReach && reach.startOnMesh()) {
            found.push_back({layout.file, thing.spot.place, thing.what + " cannot be reached from the start '@'"});
        }
    }
    return found;
}
