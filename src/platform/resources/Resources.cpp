/*
 * Finds assets and templates by name, in memory first and then in files under the root folder.
 * FindAsset and FindTemplate return a Loaded, which the public methods pass through Reported to
 * log a failure or through WithError to hand its text to the caller. All of them work on the Store
 * that TheStore returns, where loaded assets stay until they are replaced or cleared. Reading a
 * template from a file also needs a running engine to hold its objects.
 */
#include "platform/resources/Resources.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/PrintableText.h"
#include "platform/core/Ref.h"
#include "platform/resources/AudioClip.h"
#include "platform/resources/ResourceName.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneReader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

uint64_t NextStoreId() {
    static uint64_t id = 0;
    return ++id;
}

// One engine's resources (or the host's, while no engine runs). An engine's store starts with
// the host's root and assets; templates belong to the engine that built them.
struct Store {
    Store() = default;
    // Copies the root and the asset table only, so both stores share ownership of the same asset
    // objects. The other members use their default initialisers, which gives the copy its own id,
    // no templates and generation 0.
    Store(const Store& host) : root(host.root), assets(host.assets) {}
    Store& operator=(const Store&) = delete;

    const uint64_t id = NextStoreId();
    fs::path root = fs::path(STILLSHOT_DATA_DIR) / "resources";
    // A name may hold assets of unrelated types (a picture and a settings file).
    std::map<std::string, std::vector<std::shared_ptr<DataAsset>>, std::less<>> assets;
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
    std::set<std::string, std::less<>> assetsBeingRead;  // to refuse files that refer to themselves
    // Goes up when the root changes and on Add, AddTemplate and Clear. Loading from a file and
    // Keep leave it alone.
    uint64_t generation = 0;
};

Store& TheStore() { return EngineLocal<Store>(); }

// The outcome of a load: the thing, or why not. `missing` when simply nothing has the name.
template <class T>
struct Loaded {
    // Both constructors are implicit, so a lookup can simply return a pointer, or {nullptr, why}
    // on failure.
    Loaded(T* found) : item(found) {}
    Loaded(std::nullptr_t, std::string why, bool none = false) : error(std::move(why)), missing(none) {}
    T* item = nullptr;
    std::string error;
    bool missing = false;
};

// Checks the document's shape and type before creating the asset, then names it and loads its
// fields. The code after each check depends on FailAt not returning: typeName, for one, is
// dereferenced right after its check.
std::unique_ptr<DataAsset> ReadDataAssetFile(const fs::path& file, std::string_view name, const TypeInfo& wanted) {
    const json document = ReadJsonFile(file);
    SceneReader reader(nullptr, file.string());
    if (!document.is_object()) reader.FailAt("", "expected {\"type\": ..., \"fields\": {...}}");
    if (document.contains("template")) reader.FailAt("", "this is a template, not a data asset");
    for (const auto& [key, value] : document.items()) {
        if (key != "type" && key != "fields") reader.FailAt(key, "unknown key (a data asset has type, fields)");
    }
    auto typeName = document.find("type");
    if (typeName == document.end() || !typeName->is_string()) reader.FailAt("type", "expected a type name");
    const TypeInfo* type = TypeInfo::FindByName(typeName->get<std::string>());
    if (!type || !type->IsA(DataAsset::StaticType())) {
        reader.FailAt("type", "unknown data asset type \"" + typeName->get<std::string>() + "\"");
    }
    if (!type->IsA(wanted)) reader.FailAt("type", "holds a " + type->fullName() + ", not a " + wanted.fullName());
    if (type->isAbstract()) reader.FailAt("type", type->fullName() + " cannot be made from a resource file");
    std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(type->Create().release()));
    asset->SetName(std::string(name));
    if (auto fields = document.find("fields"); fields != document.end()) reader.LoadFields(*asset, *fields, "");
    return asset;
}

// How each kind of file becomes a resource.
struct FileKind {
    const TypeInfo& type;
    const char* extension;
    // Returns null with the error text set on failure. The type argument is the one asked for;
    // only the JSON reader uses it.
    std::function<std::unique_ptr<DataAsset>(const fs::path&, std::string_view, const TypeInfo&, std::string&)> read;
};

// The order is the order of precedence: when a name has both a .wav and a .ogg file, the .wav is
// tried first.
const std::vector<FileKind>& FileKinds() {
    static const std::vector<FileKind> kinds = {
        {Sprite::StaticType(), ".png",
         [](const fs::path& file, std::string_view, const TypeInfo&, std::string& error) {
             return std::unique_ptr<DataAsset>(Sprite::FromFile(file, error));
         }},
        {AudioClip::StaticType(), ".wav",
         [](const fs::path& file, std::string_view, const TypeInfo&, std::string& error) {
             return std::unique_ptr<DataAsset>(AudioClip::FromFile(file, error));
         }},
        {AudioClip::StaticType(), ".ogg",
         [](const fs::path& file, std::string_view, const TypeInfo&, std::string& error) {
             return std::unique_ptr<DataAsset>(AudioClip::FromFile(file, error));
         }},
        {DataAsset::StaticType(), ".json",
         [](const fs::path& file, std::string_view name, const TypeInfo& wanted, std::string& error) {
             try {
                 return ReadDataAssetFile(file, name, wanted);
             } catch (const SceneError& failure) {
                 error = failure.what();
                 return std::unique_ptr<DataAsset>();
             }
         }},
    };
    return kinds;
}

// Returns the first held asset that fits the type, in the order of storing. The result points into
// the store's vector, so it must be used before the entries under that name change.
const std::shared_ptr<DataAsset>* FindHeld(std::string_view name, const TypeInfo& type) {
    auto& assets = TheStore().assets;
    auto found = assets.find(name);
    if (found == assets.end()) return nullptr;
    for (auto& asset : found->second) {
        if (asset->type().IsA(type)) return &asset;
    }
    return nullptr;
}

DataAsset* FindInMemory(std::string_view name, const TypeInfo& type) {
    const auto* held = FindHeld(name, type);
    return held ? held->get() : nullptr;
}

Loaded<DataAsset> ReadAssetFromFiles(std::string_view name, const TypeInfo& type) {
    Store& store = TheStore();
    for (const FileKind& kind : FileKinds()) {
        // The test runs both ways because the request may be wider or narrower than the kind: an
        // AudioClip request tries .wav, .ogg and then .json, whose kind is the base type
        // DataAsset.
        if (!kind.type.IsA(type) && !type.IsA(kind.type)) continue;
        std::string error;
        const fs::path file = FindResourceFile(store.root, name, kind.extension, error);
        if (!error.empty()) return {nullptr, error};
        if (file.empty()) continue;
        // Finding the name here means that loading its file has asked for it again. An asset
        // enters the store only after its read has finished, so without this check the recursion
        // would not end.
        if (store.assetsBeingRead.count(name)) return {nullptr, file.string() + ": refers back to itself"};
        store.assetsBeingRead.emplace(name);
        std::unique_ptr<DataAsset> asset = kind.read(file, name, type, error);
        store.assetsBeingRead.erase(store.assetsBeingRead.find(name));
        // A reader's message may already start with the file path, so the path is added only when
        // it is absent.
        if (!asset) return {nullptr, error.find(file.string()) == 0 ? error : file.string() + ": " + error};
        if (!asset->type().IsA(type)) continue;  // a picture where a sound was asked for, say
        asset->SetName(std::string(name));
        DataAsset* kept = asset.get();
        store.assets[std::string(name)].push_back(std::move(asset));
        return kept;
    }
    return {nullptr,
            "no " + type.shortName() + " resource named \"" + Printable(name) + "\" in " + store.root.string(), true};
}

// The name is checked before memory is searched, so a malformed name fails even if Add stored an
// asset under it.
Loaded<DataAsset> FindAsset(std::string_view name, const TypeInfo& type) {
    if (std::string problem = ResourceNameProblem(name); !problem.empty()) {
        return {nullptr, "resource \"" + Printable(name) + "\": " + problem};
    }
    if (DataAsset* asset = FindInMemory(name, type)) return asset;
    return ReadAssetFromFiles(name, type);
}

// Works in two passes, first the object tree and then its field values, with the root registered
// in between. If either pass throws, the registration is withdrawn and the built objects are
// destroyed, so a half-filled template cannot be found later.
GameObject* ReadTemplateFile(const fs::path& file, std::string_view name, Engine& engine) {
    const json document = ReadJsonFile(file);
    SceneReader reader(&engine, file.string());
    if (!document.is_object() || document.size() != 1 || !document.contains("template")) {
        reader.FailAt("", "expected {\"template\": {object tree}}");
    }
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so "box" stays whole while
    // "props/box" becomes "box".
    const std::string lastPart(name.substr(name.rfind('/') + 1));
    try {
        GameObject& root = reader.BuildTemplate(document["template"], lastPart);
        engine.KeepAcrossScenes(root);
        // Known before its fields are set, so templates may refer to each other.
        TheStore().templates[std::string(name)] = root;
        reader.SetFields();
        return &root;
    } catch (...) {
        TheStore().templates.erase(std::string(name));
        reader.DestroyBuilt();
        throw;
    }
}

Loaded<GameObject> FindTemplate(std::string_view name) {
    if (std::string problem = ResourceNameProblem(name); !problem.empty()) {
        return {nullptr, "template \"" + Printable(name) + "\": " + problem};
    }
    Store& store = TheStore();
    // An entry whose Ref is empty counts as absent, and the file is read again.
    if (auto found = store.templates.find(name); found != store.templates.end() && found->second) {
        return found->second.get();
    }
    std::string error;
    const fs::path file = FindResourceFile(store.root, name, ".json", error);
    if (!error.empty()) return {nullptr, error};
    if (file.empty())
        return {nullptr, "no template named \"" + Printable(name) + "\" in " + store.root.string(), true};
    Engine* engine = Engine::currentOrNull();
    if (!engine) return {nullptr, file.string() + ": no engine is running to hold the template"};
    try {
        return ReadTemplateFile(file, name, *engine);
    } catch (const SceneError& failure) {
        return {nullptr, failure.what()};
    }
}

template <class T>
T* Reported(const Loaded<T>& loaded) {
    // A name that matches nothing gives a silent null; other failures, such as a malformed name or
    // a damaged file, are logged.
    if (!loaded.item && !loaded.missing) Debug::LogError(loaded.error);
    return loaded.item;
}

template <class T>
T* WithError(const Loaded<T>& loaded, std::string& error) {
    // Overwrites the caller's text in every case, so it is empty after a success.
    error = loaded.error;
    return loaded.item;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path folder) {
    // Assets already in memory stay under their names and still win over files in the new folder.
    TheStore().root = std::move(folder);
    ++TheStore().generation;
}

const std::filesystem::path& Resources::root() { return TheStore().root; }

DataAsset* Resources::LoadAsset(std::string_view name, const TypeInfo& type) { return Reported(FindAsset(name, type)); }

DataAsset* Resources::LoadAsset(std::string_view name, const TypeInfo& type, std::string& error) {
    return WithError(FindAsset(name, type), error);
}

GameObject* Resources::LoadTemplate(std::string_view name) { return Reported(FindTemplate(name)); }

GameObject* Resources::LoadTemplate(std::string_view name, std::string& error) {
    return WithError(FindTemplate(name), error);
}

std::shared_ptr<DataAsset> Resources::LoadShared(std::string_view name, const TypeInfo& type) {
    if (!LoadAsset(name, type)) return nullptr;
    // The dereference relies on LoadAsset having just found or stored a fitting asset. The
    // returned pointer shares ownership, so the asset outlives a later Clear.
    return *FindHeld(name, type);
}

void Resources::Add(std::string name, std::unique_ptr<DataAsset> asset) {
    asset->SetName(name);
    ++TheStore().generation;
    auto& entries = TheStore().assets[std::move(name)];
    // Drops every asset under the name, whatever its type. Raw pointers from earlier loads then
    // stay valid only while something else shares ownership.
    entries.clear();
    entries.push_back(std::move(asset));
}

void Resources::Keep(std::string name, std::shared_ptr<DataAsset> asset) {
    asset->SetName(name);
    // Appends, unlike Add, so an earlier asset of a fitting type is still the one found.
    TheStore().assets[std::move(name)].push_back(std::move(asset));
}

uint64_t Resources::storeId() { return TheStore().id; }

uint64_t Resources::generation() { return TheStore().generation; }

void Resources::AddTemplate(std::string name, GameObject& templateRoot) {
    TheStore().templates[std::move(name)] = templateRoot;
    ++TheStore().generation;
}

void Resources::Clear() {
    ++TheStore().generation;
    TheStore().assets.clear();
    TheStore().templates.clear();
}

}  // namespace engine
