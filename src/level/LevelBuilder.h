#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "level/LevelLayout.h"

// Makes a level root's scene description from its layout: the floor, walls, cover and lintels as
// static boxes merged over runs of tiles, then the rig, the door, the objective's props, the
// enemies and their patrol, hostages, coin stacks and weapon places, each copied from one of the
// scene's parts and placed on its tile (docs/shipped-scene.md lists the parts and what is filled
// in). The part holds every component field; the layout says where and which.
class LevelBuilder {
public:
    // `root` is the description to build on (name, position, ...), `rootPath` the level root's path
    // in the scene, for the references inside it. Throws std::runtime_error when a part is missing.
    static nlohmann::json Build(const LevelLayout& layout, const nlohmann::json& parts, nlohmann::json root,
                                const std::string& rootPath);

private:
    LevelBuilder(const LevelLayout& layout, const nlohmann::json& parts, std::string rootPath);

    void AddStructure();
    void AddBoxes(Tile tile, const char* part, const char* prefix, float bottom, float height);
    void AddRig();
    void AddObjective();
    void AddFind();
    void AddComputers();
    void AddKey();
    void AddCameras();
    void AddHostages();
    void AddEnemies();
    void AddExtras();

    // A copy of `part` named `name`, at `spot` facing `facing`, its placeholders filled in; the
    // part's own position is an offset in the placed object's frame.
    nlohmann::json Placed(const char* part, const std::string& name, const std::string& parentPath,
                          const TileSpot& spot, Facing facing) const;
    // An empty marker object at a tile.
    nlohmann::json Marker(const std::string& name, const TileSpot& spot, float height = 0) const;
    const nlohmann::json& Part(const char* name) const;
    void Fill(nlohmann::json& value, const std::string& self) const;
    void FillText(nlohmann::json& value, const std::string& self) const;
    Facing AwayFromWall(const TileSpot& spot) const;
    std::string Child(const std::string& name) const { return rootPath_ + "/" + name; }

    const LevelLayout& layout_;
    const nlohmann::json& parts_;
    std::string rootPath_;
    nlohmann::json children_ = nlohmann::json::array();
    // Whole-value placeholders: "{list:item}" and the like, "{is:cameras}", "{transfer:UploadData}".
    std::map<std::string, nlohmann::json> values_;
};
