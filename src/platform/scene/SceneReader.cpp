/*
 * Builds game objects from parsed JSON in two passes and reports problems with the file, object
 * path and field. The first pass makes objects and components and queues component fields as
 * pointers into the document, so the document must outlive the second pass, which sets them.
 * Object paths resolve within a scope, one for the scene and one per template, that holds the root
 * objects and the paths already resolved. The current scope, object and field path are shared
 * state: the passes set them, and the resolvers and error messages read them.
 */
#include "platform/scene/SceneReader.h"

#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/MathCodecs.h"
#include "platform/scene/SceneError.h"

namespace engine {
namespace {

using nlohmann::json;

// The result has at least one part, so front() is valid even for an empty path; "a//b" gives "a",
// "" and "b".
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        // Without a further slash, npos - start is still longer than the rest of the path, and
        // substr stops at the end.
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

SceneReader::SceneReader(Engine* engine, std::string fileName) : engine_(engine), fileName_(std::move(fileName)) {
    // The first scope is the scene's own, with an empty label; BuildSceneObject takes it from the
    // front, and templates append theirs behind it. Queued fields hold pointers to scopes, so
    // adding one must not move the others.
    scopes_.push_back({{}, "", {}});
}

// ---------------------------------------------------------------- errors

void SceneReader::Throw(const std::string& reason) {
    std::string message = fileName_ + ": ";
    // While the fields of a scene or template object are being set, its path is worked out here,
    // only when an error needs it. Otherwise currentObject_ already holds the text to show.
    if (currentPending_) {
        message += (currentScope_ ? currentScope_->label : "") + PathOf(*currentPending_) + ": ";
    } else if (!currentObject_.empty()) {
        message += currentObject_ + ": ";
    }
    if (const std::string field = fieldPath(); !field.empty()) message += field + ": ";
    throw SceneError(message + reason);
}

void SceneReader::FailAt(const std::string& where, const std::string& reason) {
    currentObject_ = where;
    // Throw prefers the pending object's path, so that has to be cleared for `where` to appear in
    // the message.
    currentPending_ = nullptr;
    Fail(reason);
}

// ---------------------------------------------------------------- pass one: objects

GameObject& SceneReader::BuildSceneObject(const json& description) {
    PathScope& scene = scopes_.front();
    currentObject_ = scene.label;
    // The number of roots made so far equals the position in the list, since a failed entry ends
    // the build: a third entry without a name is reported as objects[2].
    const std::string fallback = "objects[" + std::to_string(scene.roots.size()) + "]";
    return BuildObject(description, nullptr, scene, fallback, false, false);
}

// Each template gets a scope of its own, so a plain path inside it starts at its own root and
// cannot reach scene objects. A given defaultName makes the "name" key optional and stands in for
// it.
GameObject& SceneReader::BuildTemplate(const json& description, const std::string& defaultName) {
    PathScope& scope = scopes_.emplace_back(PathScope{{}, "template ", {}});
    const bool named = !defaultName.empty();
    const std::string fallback = named ? defaultName : "templates[" + std::to_string(templates_.size()) + "]";
    currentObject_ = scope.label;
    GameObject& root = BuildObject(description, nullptr, scope, fallback, true, named);
    // A duplicate is noticed only once the second template is built; its root is already in
    // scope.roots, where DestroyBuilt finds it.
    if (!templates_.emplace(root.name(), &root).second)
        FailAt("template " + root.name(), "two templates have this name");
    return root;
}

// currentObject_ comes in as the scope's label and the parent's path with a "/" (the label alone
// for a root): the object's name goes after it while the object is built, and is taken off after.
GameObject& SceneReader::BuildObject(const json& description, Transform* parent, PathScope& scope,
                                     const std::string& fallbackName, bool isTemplate, bool nameOptional) {
    // With "Level/" coming in, parentEnd is 6: a third child without a name is reported as
    // "Level/children[2]", and once its name is read the text becomes "Level/Door". Cutting back
    // to 6 on return leaves "Level/" for the next sibling.
    const size_t parentEnd = currentObject_.size();
    currentObject_ += fallbackName;
    if (!description.is_object()) Fail("expected an object {\"name\": ..., ...}");
    // Checked before anything is made, which bounds the recursion. A root has depth 0, so
    // kMaxObjectDepth levels fit.
    if (depth_ >= kMaxObjectDepth) Fail("objects are nested more than " + std::to_string(kMaxObjectDepth) + " deep");
    std::string name;
    if (auto found = description.find("name"); found != description.end()) {
        LoadContext::Scope at(*this, Name{"name"});
        if (!found->is_string() || found->get_ref<const std::string&>().empty()) Fail("expected a non-empty string");
        name = found->get_ref<const std::string&>();
        // FindPath splits at '/', so an object with one in its name could not be reached by a
        // path.
        if (name.find('/') != std::string::npos) Fail("object names cannot contain '/'");
    } else if (!nameOptional) {
        Fail("every object needs a \"name\"");
    } else {
        name = fallbackName;
    }
    currentObject_.resize(parentEnd);
    currentObject_ += name;
    GameObject& object = isTemplate ? engine_->CreateTemplateObject(std::move(name), parent)
                                    : engine_->CreateObject(std::move(name), parent);
    // Only roots are recorded: paths and ScenePlan::Capture reach the other objects through the
    // transforms.
    if (!parent) {
        scope.roots.push_back(&object);
        builtRoots_.push_back(&object);
    }
    // The JSON object iterates its keys sorted, whatever their order in the text, so "active" is
    // applied before "components" and "tag" comes last. ScenePlan::Make repeats these engine calls
    // in the same order; a key added or moved here needs the same change there.
    for (const auto& [key, value] : description.items()) {
        LoadContext::Scope at(*this, Name{key});
        ApplyObjectKey(object, key, value, scope);
    }
    // Children come after the object's own keys, so a parent's components are made before its
    // children's. ScenePlan::Add walks the tree in this order as well.
    if (auto children = description.find("children"); children != description.end()) {
        if (!children->is_array()) {
            LoadContext::Scope at(*this, "children");
            Fail("expected a list of objects");
        }
        ++depth_;
        currentObject_ += '/';
        for (size_t index = 0; index < children->size(); ++index) {
            BuildObject((*children)[index], &object.transform(), scope, "children[" + std::to_string(index) + "]",
                        isTemplate, false);
        }
        --depth_;
    }
    currentObject_.resize(parentEnd);
    return object;
}

void SceneReader::ApplyObjectKey(GameObject& object, const std::string& name, const json& value, PathScope& scope) {
    const std::string_view key = name;  // compared to words, length first
    Transform& transform = object.transform();
    // BuildObject handles both; they are passed over here so that they do not end up as unknown
    // keys.
    if (key == "name" || key == "children") return;
    if (key == "active") {
        if (!value.is_boolean()) Fail("expected true or false");
        object.SetActive(value.get<bool>());
    } else if (key == "tag") {
        if (!value.is_string()) Fail("expected a string");
        object.SetTag(value.get<std::string>());
    } else if (key == "layer") {
        object.SetLayer(LoadLayer(value, *this));
    } else if (key == "position" || key == "scale") {
        Vector3 vector;
        FieldCodec<Vector3>::Load(value, vector, *this);
        key == "position" ? transform.SetLocalPosition(vector) : transform.SetLocalScale(vector);
    } else if (key == "rotation") {
        Quaternion rotation;
        FieldCodec<Quaternion>::Load(value, rotation, *this);
        transform.SetLocalRotation(rotation);
    } else if (key == "components") {
        AddComponents(object, value, scope);
    } else {
        Fail("unknown key (an object has name, active, tag, layer, position, rotation, scale, components, children)");
    }
}

void SceneReader::AddComponents(GameObject& object, const json& list, const PathScope& scope) {
    if (!list.is_array()) Fail("expected a list of components");
    for (size_t index = 0; index < list.size(); ++index) {
        LoadContext::Scope at(*this, Index{index});
        const json& entry = list[index];
        if (!entry.is_object()) Fail("expected {\"type\": ..., \"fields\": {...}}");
        auto typeName = entry.find("type");
        if (typeName == entry.end() || !typeName->is_string()) Fail("every component needs a \"type\" name");
        // The lookup covers reflected types in general, so the result must still prove to be a
        // component, and one that can be created, before AddComponent gets it.
        const TypeInfo* type = TypeNamed(typeName->get_ref<const std::string&>());
        if (!type) {
            Fail("unknown component type " + Quoted(typeName->get<std::string>()) +
                 " (a type goes by its full name, or by its short name where that is unique)");
        }
        if (!type->IsA(Component::StaticType())) Fail(type->fullName() + " is not a component type");
        if (type->isAbstract()) Fail(type->fullName() + " is abstract and cannot be added");
        Component& component = object.AddComponent(*type);
        for (const auto& [name, value] : entry.items()) {
            LoadContext::Scope inEntry(*this, Name{name});
            const std::string_view key = name;
            // Already read above, because the component has to exist before its other keys can be
            // applied.
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean()) Fail("expected true or false");
                component.SetEnabled(value.get<bool>());
            } else if (key == "fields") {
                if (!value.is_object()) Fail("expected an object of fields {\"name\": value}");
                // Only queued: a value may refer to an object or component that is not made yet.
                // The entry points into the document and at the scope, which its plain paths will
                // be resolved in.
                pending_.push_back({&component, &value, &scope, &object, {}});
            } else {
                Fail("unknown key (a component has type, enabled, fields)");
            }
        }
    }
}

// The same few type names come up for thousands of components: each is looked up once while no
// type is added (types are only ever added, so the directory answers alike while its count stands).
const TypeInfo* SceneReader::TypeNamed(const std::string& name) {
    // A changed count drops the whole cache, since a new type can make a short name that was
    // unique ambiguous.
    if (typesKnownAt_ != TypeInfo::TypeCount()) {
        typesByName_.clear();
        typesKnownAt_ = TypeInfo::TypeCount();
    }
    if (auto found = typesByName_.find(name); found != typesByName_.end()) return found->second;
    const TypeInfo* type = TypeInfo::FindByName(name);
    // A failed lookup is not kept, so the name is looked up again if it is asked for once more.
    if (type) typesByName_.emplace(name, type);
    return type;
}

// Takes back what the reader built, scene objects and templates alike. The lookup tables are
// cleared with them because they hold pointers to the destroyed objects and components; the type
// and asset caches stay, as they refer to nothing built here.
void SceneReader::DestroyBuilt() {
    for (PathScope& scope : scopes_) {
        for (GameObject* root : scope.roots) engine_->DestroyImmediate(*root);
        scope.roots.clear();
        scope.resolved.clear();
    }
    templates_.clear();
    resolvedInTemplates_.clear();
    childrenByName_.clear();
    pending_.clear();
    builtRoots_.clear();
    loadedFields_.clear();
}

// ---------------------------------------------------------------- pass two: fields

void SceneReader::SetFields() {
    // Loading a field may load resources that add more; take what is there now.
    std::vector<PendingFields> pending;
    // The swap leaves pending_ empty, so entries queued meanwhile wait for a later call instead of
    // invalidating the loop below.
    pending.swap(pending_);
    for (const PendingFields& entry : pending) LoadPendingFields(entry);
}

void SceneReader::LoadFields(Reflected& target, const json& fields, const std::string& where) {
    if (!fields.is_object()) FailAt(where, "expected an object of fields {\"name\": value}");
    // Loaded at once rather than queued. With no scope, a plain object path is refused and only
    // template references work; with no object, errors name `where` instead of an object path.
    LoadPendingFields({&target, &fields, nullptr, nullptr, where});
}

void SceneReader::LoadPendingFields(const PendingFields& pending) {
    // ResolveTarget and Throw read these three, so they must be set before the first field loads.
    // They describe one entry at a time, and the scope and object are reset at the end.
    currentScope_ = pending.scope;
    currentPending_ = pending.object;
    currentObject_ = pending.where;
    const TypeInfo& type = pending.target->type();
    LoadContext::Scope inType(*this, Name{type.shortName()});
    // Remembers which fields the document set, in the order they were loaded. ScenePlan copies
    // just these, so fields the document left out keep the values the component was created with.
    std::vector<const FieldInfo*>& loaded = loadedFields_[pending.target];
    loaded.reserve(loaded.size() + pending.fields->size());
    for (const auto& [key, value] : pending.fields->items()) {
        LoadContext::Scope inField(*this, Name{key});
        const FieldInfo* field = type.FindField(key);
        if (!field) Fail(type.shortName() + " has no field of this name");
        loaded.push_back(field);
        // The field's scope is opened outside the try block, so its name is still part of the
        // message when the JSON library's exception is turned into a SceneError.
        try {
            field->load(*pending.target, value, *this);
        } catch (const json::exception& error) {
            Fail(error.what());  // a codec that did not check the value's kind
        }
    }
    currentScope_ = nullptr;
    currentPending_ = nullptr;
}

std::string SceneReader::PathOf(const GameObject& object) const {
    std::vector<const GameObject*> chain;
    // Collected from the object up to its root and then joined in reverse: Door, Level becomes
    // "Level/Door".
    for (const Transform* at = &object.transform(); at; at = at->parent()) chain.push_back(&at->gameObject());
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += (path.empty() ? "" : "/") + (*it)->name();
    return path;
}

// Null means that no fields were loaded for the component, for instance because its entry has no
// "fields" key.
const std::vector<const FieldInfo*>* SceneReader::LoadedFieldsOf(const Component& component) const {
    auto found = loadedFields_.find(&component);
    return found == loadedFields_.end() ? nullptr : &found->second;
}

// ---------------------------------------------------------------- references

GameObject* SceneReader::FindPath(const std::vector<GameObject*>& roots, const std::string& path,
                                  const std::string& where) {
    // Null until the first part has matched a root; from then on each part is looked up among the
    // children of the last match. For "Level/Door" the parts start at 0 and 6.
    GameObject* at = nullptr;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string_view part = std::string_view(path).substr(start, slash - start);
        // Catches a leading, doubled or trailing slash: "Level/" leaves an empty second part.
        if (part.empty()) Fail("bad path " + Quoted(path) + " (empty name)");
        GameObject* match = nullptr;
        if (at) {
            match = ChildNamed(*at, part, path, start);
        } else {
            // The scan goes on after a match, so that a second root of the same name is an error
            // instead of the first one silently winning.
            for (GameObject* root : roots) {
                if (root->name() != part) continue;
                if (match) {
                    Fail("path " + Quoted(path) + " is ambiguous: more than one object named " +
                         Quoted(std::string(part)) + " at the top" + where);
                }
                match = root;
            }
        }
        if (!match) Fail("no object at " + Quoted(path) + where);
        at = match;
        if (slash == std::string::npos) return at;
        start = slash + 1;
    }
}

// The child of `parent` named `name` (the part of `path` from `start`), or null when none is. A
// parent with many children that paths go through again and again gets an index by name.
GameObject* SceneReader::ChildNamed(const GameObject& parent, std::string_view name, const std::string& path,
                                    size_t start) {
    constexpr size_t kIndexedFrom = 16;  // children
    constexpr unsigned kIndexedAfter = 4;  // lookups through the parent
    const auto ambiguous = [&] {
        // Cuts the path just before the slash that precedes this part: in "Level/Door/Key" the
        // last part starts at 11, so the first 10 characters, "Level/Door", are named as the
        // parent.
        const std::string walked = path.substr(0, start > 0 ? start - 1 : 0);
        Fail("path " + Quoted(path) + " is ambiguous: more than one object named " + Quoted(std::string(name)) +
             " under " + Quoted(walked));
    };
    const auto& children = parent.transform().children();
    ChildIndex* index = nullptr;
    if (children.size() >= kIndexedFrom) {
        index = &childrenByName_[&parent];
        // The first three lookups through a large parent scan its children, and the fourth builds
        // the index. Once it is filled, the count no longer matters. The index is not refreshed,
        // so children and their names must stay as they are while paths are being resolved.
        if (index->byName.empty() && ++index->lookups < kIndexedAfter) index = nullptr;
    }
    if (!index) {
        GameObject* match = nullptr;
        for (Transform* child : children) {
            if (child->gameObject().name() != name) continue;
            if (match) ambiguous();
            match = &child->gameObject();
        }
        return match;
    }
    auto& byName = index->byName;
    if (byName.empty()) {
        byName.reserve(children.size());
        for (Transform* child : children) {
            auto [entry, first] = byName.try_emplace(child->gameObject().name(), &child->gameObject());
            // Null marks a name that several children share. It becomes an error only when a path
            // asks for that name, just as in the scan above.
            if (!first) entry->second = nullptr;
        }
    }
    auto found = byName.find(name);
    if (found == byName.end()) return nullptr;
    if (!found->second) ambiguous();
    return found->second;
}

GameObject* SceneReader::FindTemplatePath(const std::string& path) {
    // Keyed by the whole path including the template's name, so "Door/Handle" and "Door/Lock" are
    // separate entries.
    if (auto found = resolvedInTemplates_.find(path); found != resolvedInTemplates_.end()) return found->second;
    const std::string name = SplitPath(path).front();
    GameObject* root = nullptr;
    // Templates built by this reader come before those in the resources, which are asked only when
    // the name is not found here.
    if (auto found = templates_.find(name); found != templates_.end()) {
        root = found->second;
    } else {
        std::string error;
        root = Resources::LoadTemplate(name, error);
        if (!root) Fail(error);
        // Makes ScenePlan::Capture return null, so a scene that uses such a template is built from
        // its document on each reload.
        reachedResourceTemplates_ = true;
    }
    // The template's root is the only starting point and its name is the first part of the path,
    // so "Door/Handle" must match a root called Door and then its child.
    GameObject* target = FindPath({root}, path, " in template " + Quoted(name));
    resolvedInTemplates_.emplace(path, target);
    return target;
}

// A reference is "a/path", {"path": "a/path"} or {"template": "Name/a/path"}; components may
// add "type" to pick a subtype.
GameObject* SceneReader::ResolveTarget(const json& reference, const TypeInfo** type) {
    const char* expected = "expected an object path, {\"path\": ...} or {\"template\": ...}";
    static const std::string none;
    const std::string* path = &none;  // the reference's own text: it outlives the lookup
    bool inTemplate = false;
    if (reference.is_string()) {
        path = &reference.get_ref<const std::string&>();
    } else if (reference.is_object()) {
        for (const auto& [name, value] : reference.items()) {
            const std::string_view key = name;
            if ((key != "path" && key != "template" && key != "type") || !value.is_string()) Fail(expected);
            if (key == "type") {
                // ResolveObject passes null here, because a type has no meaning for a reference to
                // a whole object.
                if (!type) Fail("an object reference has no \"type\"");
                *type = TypeInfo::FindByName(value.get_ref<const std::string&>());
                if (!*type) Fail("unknown component type " + Quoted(value.get<std::string>()));
            } else {
                // Refuses a reference that gives both "path" and "template", as the second of them
                // finds the path already filled.
                if (!path->empty()) Fail(expected);
                path = &value.get_ref<const std::string&>();
                inTemplate = key == "template";
            }
        }
    }
    // Covers an empty string, an empty object and an object with nothing but a "type".
    if (path->empty()) Fail(expected);
    if (inTemplate) return FindTemplatePath(*path);
    // There is no scope when fields are loaded through LoadFields, so a plain path has no roots to
    // start from.
    if (!currentScope_) Fail("a resource file can only refer to templates ({\"template\": name})");
    // Kept per scope, since the same path can mean one object in the scene and another in a
    // template.
    auto& resolved = currentScope_->resolved;
    if (auto found = resolved.find(*path); found != resolved.end()) return found->second;
    const std::string where =
        currentScope_->label.empty() ? "" : " in " + currentScope_->label + currentScope_->roots[0]->name();
    GameObject* target = FindPath(currentScope_->roots, *path, where);
    resolved.emplace(*path, target);
    return target;
}

GameObject* SceneReader::ResolveObject(const json& reference) { return ResolveTarget(reference, nullptr); }

Component* SceneReader::ResolveComponent(const json& reference, const TypeInfo& type) {
    // Starts as the type the caller asked for; a "type" in the reference replaces it.
    const TypeInfo* wanted = &type;
    GameObject* object = ResolveTarget(reference, &wanted);
    // A named type may narrow the request but not leave it, so the component found can be used as
    // the type the caller asked for.
    if (!wanted->IsA(type)) Fail(wanted->fullName() + " is not a " + type.fullName());
    Component* component = object->GetComponent(*wanted);
    if (!component) Fail(Quoted(object->name()) + " has no " + wanted->shortName() + " component");
    return component;
}

// The same names come up again and again (materials, sounds): each is asked of the store once
// while its generation stands, which promises the same answer.
DataAsset* SceneReader::ResolveAsset(const json& reference, const TypeInfo& type) {
    if (!reference.is_string()) Fail("expected a resource name");
    const std::string& name = reference.get_ref<const std::string&>();
    // If either the store or its generation has changed, the whole cache is dropped before it is
    // consulted, because its asset pointers belong to the earlier state.
    if (foundAssetsStore_ != Resources::storeId() || foundAssetsGeneration_ != Resources::generation()) {
        foundAssets_.clear();
        foundAssetsStore_ = Resources::storeId();
        foundAssetsGeneration_ = Resources::generation();
    }
    auto known = foundAssets_.find(name);
    if (known != foundAssets_.end()) {
        // One name can be asked for under several types, so each name holds a short list. The type
        // must be exactly the same one; a request for a related type goes to the store.
        for (const FoundAsset& found : known->second) {
            if (found.type == &type) return found.asset;
        }
    }
    std::string error;
    DataAsset* asset = Resources::LoadAsset(name, type, error);
    if (!asset) Fail(error);
    // Loading it may have read files that changed the store's generation.
    if (foundAssetsStore_ == Resources::storeId() && foundAssetsGeneration_ == Resources::generation()) {
        // If the generation has moved, the asset is still returned but not kept, and the next call
        // starts with an empty cache.
        foundAssets_[name].push_back({&type, asset});
    }
    return asset;
}

}  // namespace engine
