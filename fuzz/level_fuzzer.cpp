// Level files: any bytes parse into a layout or fail with one LevelFileError, and every layout that
// parses builds into a level description.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "level/LevelBuilder.h"
#include "level/LevelFileError.h"
#include "level/LevelFileParser.h"

namespace {

const nlohmann::json& Parts() {
    static const nlohmann::json parts = [] {
        nlohmann::json made = nlohmann::json::object();
        for (const char* name : {"Floor", "Wall", "Cover", "Lintel"}) {
            made[name] = {{"components", {{{"type", "BoxCollider"}}}}};
        }
        for (const char* name : {"Player", "Door", "Item", "Computers", "Computer", "Key", "Locker", "Camera", "Coins",
                                 "Soldier", "Agent", "Boss", "Patrol", "Hostage", "Caged Hostage", "Cage"}) {
            made[name] = {{"position", {0, 1, -0.5}}, {"label", "{self} {level} {list:item} {is:boss}"}};
        }
        return made;
    }();
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LevelLayout layout;
    try {
        layout = LevelFileParser::ParseText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.level");
    } catch (const LevelFileError&) {
        return 0;  // the one way a bad file may fail
    }
    LevelBuilder::Build(layout, Parts(), {{"name", "Level"}}, "Level");
    return 0;
}
