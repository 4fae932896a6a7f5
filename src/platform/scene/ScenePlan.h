#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class Engine;
class GameObject;
class Reflected;
class SceneReader;
class TypeInfo;
struct FieldInfo;

// One build of a scene document, kept so that a reload of the same document makes it again
// without reading the document: the objects in the order the reader made them, with what the
// document gave them (active, layer, place, tag, components), and a copy of every component's
// fields as the document set them, before any hook ran. Making it again makes the same objects
// and components in the same order, in the state the reader's engine calls would leave them, and
// sets the same fields to the same values (references into the build remapped to the new
// objects), so hooks, lookups and ids come out as a build from the document would give them.
class ScenePlan {
public:
    // Right after `reader` set the fields and before the hooks. Null when a later build could
    // differ though the document did not (a reference reached a resource template, which the
    // build would look up again).
    static std::unique_ptr<ScenePlan> Capture(const SceneReader& reader);
    ~ScenePlan();

    // Inside a scene load, in place of the reader's two passes.
    void Make(Engine& engine) const;

    size_t objectCount() const { return objects_.size(); }

private:
    struct ComponentStep {
        const TypeInfo* type;
        bool enabled;
        Handle built;                          // the captured build's id
        std::unique_ptr<Reflected> fields;     // detached: the values the document gave
        std::vector<const FieldInfo*> loaded;  // the fields the document set, in that order
        size_t place = 0;                      // of `built` in sources_
    };
    struct ObjectStep {
        std::string name;
        int parent;  // index in objects_, -1 for a root
        bool isTemplate;
        bool active;
        int layer;
        std::string tag;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Handle built;
        size_t firstComponent;
        size_t componentCount;
        size_t childCount;
        size_t nameGroup = 0;  // objects of one name share one; not for templates
        size_t place = 0;      // of `built` in sources_
    };

    void Add(const SceneReader& reader, const GameObject& object, int parent);
    void Index();

    std::vector<ObjectStep> objects_;
    std::vector<ComponentStep> components_;
    size_t nameGroups_ = 0;
    // Every captured id, indexed once: a making copies it and sets the new ids in their places.
    CloneMap sources_;
};

}  // namespace engine
