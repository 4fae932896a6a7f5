#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/resources/DataAsset.h"

namespace engine {

class GameObject;

// Resources loaded by name from the game's resources folder (data/resources by default).
// Names never reach outside that folder. Loaded resources stay for the life of the process
// (templates: of the engine), across scene reloads.
class Resources {
public:
    static void SetRoot(std::filesystem::path folder);
    static const std::filesystem::path& root();

    // A data asset of `type` (or a subtype) by name; null when there is none.
    static DataAsset* LoadAsset(std::string_view name, const TypeInfo& type);
    template <class T> static T* Load(std::string_view name) {
        return static_cast<T*>(LoadAsset(name, T::StaticType()));
    }
    // A template object tree by name, for Instantiate; null when there is none.
    static GameObject* LoadTemplate(std::string_view name);

    // Make an asset or a template loadable by name without a file (tests, generated data).
    static void Add(std::string name, std::unique_ptr<DataAsset> asset);
    static void AddTemplate(std::string name, GameObject& templateRoot);
    // Forgets everything loaded or added (tests).
    static void Clear();
};

}  // namespace engine
