#pragma once
#include <stdexcept>

namespace engine {

// A scene, template or resource file that cannot be loaded. The message names the file, the
// object path and the field where relevant, and the reason:
//   "data/scenes/main.json: Level/Door: GameHandler.LevelNo: expected an integer"
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
