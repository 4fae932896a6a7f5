#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/resources/DataAsset.h"

namespace engine {

class GameObject;

// Resources loaded by name from the game's resources folder (data/resources by default):
//   <Name>.png                      a Sprite
//   <Name>.wav, <Name>.ogg          an AudioClip
//   <Name>.json {"type": T, "fields": {...}}    a data asset of type T (GameSettings, Material)
//   <Name>.json {"template": {object tree}}     a template for Instantiate
// Names may have folders ("Skins/Red") but never reach outside the folder. What is added in
// memory comes first. Each engine has its own store, which starts with what was loaded or added
// while no engine ran; loaded assets and templates stay for the life of their engine and
// survive scene reloads. A template first loaded while a scene file loads belongs to that scene
// and is read again after it unloads.
class Resources {
public:
    static void SetRoot(std::filesystem::path folder);
    static const std::filesystem::path& root();

    // A data asset of `type` (or a subtype) by name; null when there is none. A bad name or a
    // bad file is reported on the debug console.
    static DataAsset* LoadAsset(std::string_view name, const TypeInfo& type);
    template <class T>
    static T* Load(std::string_view name) {
        return static_cast<T*>(LoadAsset(name, T::StaticType()));
    }
    // A template object tree by name, for Instantiate; null when there is none. Problems are
    // reported as for assets.
    static GameObject* LoadTemplate(std::string_view name);

    // The same, but on failure `error` says why (also when there is simply none) instead of
    // the console: for loaders that report errors their own way.
    static DataAsset* LoadAsset(std::string_view name, const TypeInfo& type, std::string& error);
    static GameObject* LoadTemplate(std::string_view name, std::string& error);

    // The same as a share of the store's own: held as a std::weak_ptr it reads as empty once the
    // store lets the asset go (cleared, or its engine gone).
    static std::shared_ptr<DataAsset> LoadShared(std::string_view name, const TypeInfo& type);
    template <class T>
    static std::shared_ptr<T> LoadShared(std::string_view name) {
        return std::static_pointer_cast<T>(LoadShared(name, T::StaticType()));
    }

    // Make an asset or a template loadable by name without a file (tests, generated data).
    // Add replaces whatever the name held; Keep puts the asset beside it.
    static void Add(std::string name, std::unique_ptr<DataAsset> asset);
    static void Keep(std::string name, std::shared_ptr<DataAsset> asset);
    static void AddTemplate(std::string name, GameObject& templateRoot);
    // Forgets everything loaded or added (tests).
    static void Clear();
    // The store these calls reach now; never the same number for two stores.
    static uint64_t storeId();
    // Changes whenever a name may find another asset or template than it found before (Add,
    // AddTemplate, Clear, SetRoot); loading more, or Keep beside what a name holds, leaves it.
    static uint64_t generation();
};

}  // namespace engine
