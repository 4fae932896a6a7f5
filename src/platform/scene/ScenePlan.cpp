#include "platform/scene/ScenePlan.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneReader.h"

namespace engine {

ScenePlan::~ScenePlan() = default;

std::unique_ptr<ScenePlan> ScenePlan::Capture(const SceneReader& reader) {
    if (reader.reachedResourceTemplates()) return nullptr;
    auto plan = std::unique_ptr<ScenePlan>(new ScenePlan());
    for (const GameObject* root : reader.builtRoots()) plan->Add(reader, *root, -1);
    return plan;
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
    CloneMap built;
    built.Reserve(objects_.size(), components_.size());
    std::vector<GameObject*> made;
    made.reserve(objects_.size());
    std::vector<Component*> madeComponents;
    madeComponents.reserve(components_.size());
    // The calls the reader makes for an object, in its order (an object's keys come sorted).
    for (const ObjectStep& step : objects_) {
        Transform* parent = step.parent < 0 ? nullptr : &made[size_t(step.parent)]->transform();
        GameObject& object =
            step.isTemplate ? engine.CreateTemplateObject(step.name, parent) : engine.CreateObject(step.name, parent);
        built.AddObject(step.built, object.id());
        made.push_back(&object);
        object.SetActive(step.active);
        object.ReserveComponents(step.componentCount);
        object.ReserveChildren(step.childCount);
        for (size_t i = step.firstComponent; i < step.firstComponent + step.componentCount; ++i) {
            Component& component = object.AddComponent(*components_[i].type);
            component.SetEnabled(components_[i].enabled);
            built.AddComponent(components_[i].built, component.id());
            madeComponents.push_back(&component);
        }
        object.SetLayer(step.layer);
        Transform& transform = object.transform();
        transform.SetLocalPosition(step.position);
        transform.SetLocalRotation(step.rotation);
        transform.SetLocalScale(step.scale);
        object.SetTag(step.tag);
    }
    // Then the fields, as the reader's second pass sets them.
    for (size_t i = 0; i < components_.size(); ++i) {
        const ComponentStep& step = components_[i];
        for (const FieldInfo* field : step.loaded) field->copy(*step.fields, *madeComponents[i], built);
    }
}

}  // namespace engine
