#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/FieldCodec.h"

namespace engine {

class Engine;
class GameObject;
class Reflected;
class Transform;
struct FieldInfo;

// Reads the scene file format (docs/scene-format.md) for scene files, template files and data
// asset files. Objects are built in two passes: Build* makes every object and component, then
// SetFields sets the components' fields, so references may point at objects described later.
// Every problem throws one SceneError naming the file, the object path and the field.
class SceneReader : public LoadContext {
public:
    // Objects may be nested this deep (a root is at depth 1); deeper is an error.
    static constexpr int kMaxObjectDepth = 128;

    // `fileName` is how errors name the file. Without an engine only LoadFields works.
    SceneReader(Engine* engine, std::string fileName);

    // Pass one. A scene root; plain paths in its fields resolve among the scene roots.
    GameObject& BuildSceneObject(const nlohmann::json& description);
    // Pass one. A template root, which {"template": name} references find; plain paths in its
    // fields resolve inside it. A description without a name gets `defaultName`.
    GameObject& BuildTemplate(const nlohmann::json& description, const std::string& defaultName = {});
    // Pass two, for everything built so far.
    void SetFields();
    // Sets the fields of one object at once ({"name": value, ...}); `where` names it in errors.
    void LoadFields(Reflected& target, const nlohmann::json& fields, const std::string& where);

    // Removes at once every object built so far (for loads outside a scene load, which the
    // engine does not roll back).
    void DestroyBuilt();

    // An error about the file as a whole, or about `where` in it.
    [[noreturn]] void FailAt(const std::string& where, const std::string& reason);

    // What the reader has made, for keeping a build to make again (ScenePlan): the roots in the
    // order they were made (templates and scene objects alike), and the fields each component
    // was given, in the order they were set.
    const std::vector<GameObject*>& builtRoots() const { return builtRoots_; }
    const std::vector<const FieldInfo*>* LoadedFieldsOf(const Component& component) const;
    // A reference reached a template outside the file (a resource), which a later build would
    // look up again.
    bool reachedResourceTemplates() const { return reachedResourceTemplates_; }

    GameObject* ResolveObject(const nlohmann::json& reference) override;
    Component* ResolveComponent(const nlohmann::json& reference, const TypeInfo& type) override;
    DataAsset* ResolveAsset(const nlohmann::json& reference, const TypeInfo& type) override;

protected:
    void Throw(const std::string& reason) override;

private:
    // Where plain paths resolve: the scene roots, or one template root.
    struct PathScope {
        std::vector<GameObject*> roots;
        std::string label;  // "" for the scene, "template " for a template, in error paths
        // Paths already resolved: the objects are all made before any field refers to one, and
        // the same paths come up again and again (the player, the level roots).
        mutable std::unordered_map<std::string, GameObject*> resolved;
    };
    // Errors name the object by its path, worked out from `object` only when there is an error.
    struct PendingFields {
        Reflected* target;
        const nlohmann::json* fields;
        const PathScope* scope;
        const GameObject* object;  // null for LoadFields, which names its target by `where`
        std::string where;
    };

    GameObject& BuildObject(const nlohmann::json& description, Transform* parent, PathScope& scope,
                            const std::string& fallbackName, bool isTemplate, bool nameOptional);
    void ApplyObjectKey(GameObject& object, const std::string& key, const nlohmann::json& value, PathScope& scope);
    void AddComponents(GameObject& object, const nlohmann::json& list, const PathScope& scope);
    void LoadPendingFields(const PendingFields& pending);
    std::string PathOf(const GameObject& object) const;
    GameObject* FindPath(const std::vector<GameObject*>& roots, const std::string& path, const std::string& where);
    GameObject* ChildNamed(const GameObject& parent, std::string_view name, const std::string& path, size_t start);
    GameObject* FindTemplatePath(const std::string& path);
    GameObject* ResolveTarget(const nlohmann::json& reference, const TypeInfo** type);
    const TypeInfo* TypeNamed(const std::string& name);

    Engine* engine_;
    std::string fileName_;
    std::deque<PathScope> scopes_;  // [0] is the scene
    std::map<std::string, GameObject*, std::less<>> templates_;
    std::unordered_map<std::string, GameObject*> resolvedInTemplates_;  // "Name/a/path", once found
    // The children of each object paths went through, by name (null where two share one): field
    // loads set members and load resources, which never rename, add or move the objects built
    // here, so a parent's children stay as they were when first looked at.
    struct ChildIndex {
        unsigned lookups = 0;
        std::unordered_map<std::string_view, GameObject*> byName;
    };
    std::unordered_map<const GameObject*, ChildIndex> childrenByName_;
    // Resources found by name and type, while the store and its generation stand (a name finds
    // the same resource until the generation changes).
    struct FoundAsset {
        const TypeInfo* type;
        DataAsset* asset;
    };
    std::unordered_map<std::string, std::vector<FoundAsset>> foundAssets_;
    uint64_t foundAssetsStore_ = 0, foundAssetsGeneration_ = 0;
    std::unordered_map<std::string, const TypeInfo*> typesByName_;
    int typesKnownAt_ = -1;  // the type count typesByName_ holds for
    std::vector<PendingFields> pending_;
    std::vector<GameObject*> builtRoots_;
    std::unordered_map<const Reflected*, std::vector<const FieldInfo*>> loadedFields_;
    bool reachedResourceTemplates_ = false;
    const PathScope* currentScope_ = nullptr;
    std::string currentObject_;
    const GameObject* currentPending_ = nullptr;  // the object whose fields are loading
    int depth_ = 0;                               // of the object being built
};

}  // namespace engine
