#include "platform/scene/ScenePlan.h"

#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/scene/SceneReader.h"

namespace engine {

ScenePlan::~ScenePlan() = default;

std::unique_ptr<ScenePlan> ScenePlan::Capture(const SceneReader& reader) {
    if (reader.reachedResourceTemplates()) return nullptr;
    auto plan = std::unique_ptr<ScenePlan>(new ScenePlan());
    for (const GameObject* root : reader.builtRoots()) plan->Add(reader, *root, -1);
    plan->Index();
    return plan;
}

void ScenePlan::Index() {
    std::unordered_map<std::string, size_t> groups;
    for (ObjectStep& step : objects_) {
        if (!step.isTemplate) step.nameGroup = groups.try_emplace(step.name, groups.size()).first->second;
        sources_.AddObject(step.built, step.built);
    }
    nameGroups_ = groups.size();
    for (const ComponentStep& step : components_) sources_.AddComponent(step.built, step.built);
    sources_.Index();
    for (ObjectStep& step : objects_) step.place = sources_.ObjectPlace(step.built);
    for (ComponentStep& step : components_) step.place = sources_.ComponentPlace(step.built);
}

// Parents before children, children in order, each object's components before its children:
// the order the reader made them in.
void ScenePlan::Add(const SceneReader& reader, const GameObject& object, int parent) {
    const Transform& transform = object.transform();
    objects_.push_back({object.name(), parent, object.isTemplate(), object.activeSelf(), object.layer(), object.tag(),
                        transform.localPosition(), transform.localRotation(), transform.localScale(), object.id(),
                        components_.size(), object.components().size(), transform.children().size()});
    const CloneMap unchanged;
    for (const auto& component : object.components()) {
        ComponentStep step{&component->type(), component->enabled(), component->id(), nullptr, {}};
        if (const auto* loaded = reader.LoadedFieldsOf(*component); loaded && !loaded->empty()) {
            step.loaded = *loaded;
            step.fields = step.type->Create();
            for (const FieldInfo* field : step.loaded) field->copy(*component, *step.fields, unchanged);
        }
        components_.push_back(std::move(step));
    }
    const int index = int(objects_.size()) - 1;
    for (const Transform* child : transform.children()) Add(reader, child->gameObject(), index);
}

void ScenePlan::Make(Engine& engine) const {
    // The captured ids are all different, so each has a place of its own.
    CloneMap built = sources_;
    std::vector<GameObject*> made;
    made.reserve(objects_.size());
    std::vector<Component*> madeComponents;
    madeComponents.reserve(components_.size());
    // The index by name gives every object of a name the same list: looked up once per name.
    std::vector<Namesakes*> namesakes(nameGroups_, nullptr);
    // The calls the reader makes for an object, in its order (an object's keys come sorted).
    for (const ObjectStep& step : objects_) {
        Transform* parent = step.parent < 0 ? nullptr : &made[size_t(step.parent)]->transform();
        Namesakes* sameName = nullptr;
        if (!step.isTemplate) {
            Namesakes*& group = namesakes[step.nameGroup];
            if (!group) group = &engine.NamesakesOf(step.name);
            sameName = group;
        }
        // CreateObject or CreateTemplateObject, then SetActive.
        GameObject& object = engine.MakePlannedObject(step.name, parent, step.isTemplate, step.active, sameName);
        built.SetObjectCopyAt(step.place, object.id());
        made.push_back(&object);
        object.ReserveComponents(step.componentCount);
        object.ReserveChildren(step.childCount);
        for (size_t i = step.firstComponent; i < step.firstComponent + step.componentCount; ++i) {
            // Its type made a component in the captured build.
            Component& component = engine.AddComponentOfType(object, *components_[i].type);
            component.SetEnabled(components_[i].enabled);
            built.SetComponentCopyAt(components_[i].place, component.id());
            madeComponents.push_back(&component);
        }
        object.SetLayer(step.layer);
        Transform& transform = object.transform();
        transform.SetLocalPosition(step.position);
        transform.SetLocalRotation(step.rotation);
        transform.SetLocalScale(step.scale);
        // A tag equal to the one the object has would leave it as it is.
        if (object.tag() != step.tag) object.SetTag(step.tag);
    }
    // Then the fields, as the reader's second pass sets them.
    for (size_t i = 0; i < components_.size(); ++i) {
        const ComponentStep& step = components_[i];
        for (const FieldInfo* field : step.loaded) field->copy(*step.fields, *madeComponents[i], built);
    }
}

}  // namespace engine
