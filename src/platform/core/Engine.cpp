#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>

#include "platform/core/Deadline.h"
#include "platform/core/Debug.h"
#include "platform/core/HierarchyChanges.h"
#include "platform/core/StructureChanges.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"

namespace engine {
namespace {

// Live engines, oldest first, with an engine pushed again while a Scope makes it current.
std::vector<Engine*>& CurrentStack() {
    static std::vector<Engine*> stack;
    return stack;
}

// Pre-order list of an object tree: parents before children, children in order.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectTree(child->gameObject(), out);
}

}  // namespace

Engine::Engine(uint32_t seed)
    : random_(seed),
      routines_(clock_),
      scheduledCalls_(clock_, [this](Handle owner,
                                     const TypeInfo::Operation& operation) { return CallOperation(owner, operation); }) {
    CurrentStack().push_back(this);
    FollowCurrentStack();
}

Engine::Scope::Scope(Engine& engine) : engine_(&engine) {
    CurrentStack().push_back(&engine);
    FollowCurrentStack();
}

Engine::Scope::~Scope() {
    // The newest entry of this engine: scopes may end out of order too.
    auto& stack = CurrentStack();
    const auto found = std::find(stack.rbegin(), stack.rend(), engine_);
    if (found != stack.rend()) stack.erase(std::next(found).base());
    FollowCurrentStack();
}

Engine::~Engine() {
    {
        // Teardown hooks that reach the current engine reach this one.
        Scope scope(*this);
        TearDownAll();
    }
    std::erase(CurrentStack(), this);
    FollowCurrentStack();
}

void Engine::TearDownAll() {
    UnloadScene();
    for (Transform* root : std::vector<Transform*>(templateRoots_)) DestroyImmediate(root->gameObject());
    CompactNames();
    deadComponents_.clear();
    deadObjects_.clear();
    // Services go after every object that might still talk to them, newest first.
    frameServices_.clear();
    while (!serviceOrder_.empty()) {
        // Out of the lists before it goes: a service's teardown may make another (a log, say).
        std::shared_ptr<void> instance = std::move(servicesByType_[serviceOrder_.back()]);
        serviceOrder_.pop_back();
        instance.reset();
    }
    if (prefs_ && Prefs::Current() == prefs_) Prefs::SetCurrent(nullptr);
}

void Engine::FollowCurrentStack() {
    const auto& stack = CurrentStack();
    current_ = stack.empty() ? nullptr : stack.back();
}

void Engine::NoEngineRunning() { throw std::logic_error("no engine is running"); }

size_t Engine::NewServiceIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

// ---------------------------------------------------------------- frame

template <class Call>
void Engine::ForEachService(const Call& call) {
    // By index, which AddService and RemoveService move along: a service made during the walk
    // joins it when its place is still ahead.
    size_t i = 0;
    serviceWalks_.push_back(&i);
    try {
        for (; i < frameServices_.size(); ++i) call(*frameServices_[i].service);
    } catch (...) {
        serviceWalks_.pop_back();
        throw;
    }
    serviceWalks_.pop_back();
}

namespace {
double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

void Engine::Step(double unscaledSeconds) {
    Scope scope(*this);
    const double started = Seconds();
    stepTimes_.physics = 0;
    clock_.BeginFrame(unscaledSeconds);
    ForEachService([&](engine::Service& service) { service.BeginFrame(); });
    RunStarts();
    RunFixedSteps();
    RunUpdates();
    ForEachService([&](engine::Service& service) { service.AfterUpdates(); });
    routines_.ResumeDue();
    scheduledCalls_.RunDue();
    RunLateUpdates();
    EndFrame();
    stepTimes_.step = Seconds() - started;  // drawing included: the render backend draws in EndFrame
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void Engine::SetPreferenceStore(PreferenceStore* store) {
    prefs_ = store;
    Prefs::SetCurrent(store);
}

void Engine::AddService(engine::Service& service, ServicePlace place) {
    const auto after = std::find_if(frameServices_.begin(), frameServices_.end(),
                                    [&](const FrameService& entry) { return entry.place > place; });
    const size_t at = size_t(after - frameServices_.begin());
    frameServices_.insert(after, {&service, place});
    for (size_t* walk : serviceWalks_) {
        if (at <= *walk) ++*walk;
    }
}

void Engine::RemoveService(engine::Service& service) {
    const auto found = std::find_if(frameServices_.begin(), frameServices_.end(),
                                    [&](const FrameService& entry) { return entry.service == &service; });
    if (found == frameServices_.end()) return;
    const size_t at = size_t(found - frameServices_.begin());
    frameServices_.erase(found);
    // A walk standing on it goes on with the one that took its place.
    for (size_t* walk : serviceWalks_) {
        if (at <= *walk) --*walk;
    }
}

void Engine::SendApplicationPause(bool paused) {
    Scope scope(*this);
    ActiveOfType(Component::StaticType()).Walk(nextCreationOrder_, [&](Component& component) {
        if (component.awoken_ && !component.destroyed_ && component.gameObject_->activeInHierarchy_) {
            component.OnApplicationPause(paused);
        }
    });
}

void Engine::RunStarts() {
    // Nothing became ready since the last pass: the waiting list (components awake but disabled)
    // would come out as it is, so it is not walked.
    if (!startsMayBeDue_) return;
    startsMayBeDue_ = false;
    // Components that become ready while these run wait for the next frame.
    std::vector<Component*> due;
    due.swap(pendingStart_);
    for (size_t i = 0; i < due.size(); ++i) {
        Component* component = due[i];
        if (component->destroyed_ || component->started_) continue;
        if (!component->enableNotified_) {
            pendingStart_.push_back(component);
            continue;
        }
        component->started_ = true;
        component->Start();
    }
}

void Engine::RunFixedSteps() {
    while (clock_.TakeFixedStep()) {
        runningFixed_.Walk(nextCreationOrder_, [](Component& component) {
            if (component.enableNotified_ && component.started_) component.FixedUpdate();
        });
        const double physicsStarted = Seconds();
        ForEachService([&](engine::Service& service) { service.FixedStep(clock_.fixedDeltaTime()); });
        stepTimes_.physics += Seconds() - physicsStarted;
    }
    clock_.EndFixedSteps();
}

// The walks visit only running components; one that starts running during a walk joins it in
// its place, and one made during the walk waits for the next frame.
void Engine::RunUpdates() {
    runningUpdate_.Walk(nextCreationOrder_, [](Component& component) {
        if (component.enableNotified_ && component.started_) component.Update();
    });
}

void Engine::RunLateUpdates() {
    runningLate_.Walk(nextCreationOrder_, [](Component& component) {
        if (component.enableNotified_ && component.started_) component.LateUpdate();
    });
}

void Engine::EndFrame() {
    ProcessDestroyQueue();
    if (reloadRequested_) {
        reloadRequested_ = false;
        UnloadScene();
        if (sceneBuilder_) LoadScene(sceneBuilder_);
    }
    CompactRegistries();
    ForEachService([&](engine::Service& service) { service.EndFrame(); });
    if (prefs_) prefs_->CommitFrame();
}

// ---------------------------------------------------------------- objects

GameObject& Engine::NewObject(std::string&& name, Transform* parent, bool isTemplate) {
    if (parent && parent->gameObject().isTemplate()) isTemplate = true;
    auto* object = new GameObject(*this, std::move(name), isTemplate);
    Enter(*object, parent, isTemplate ? nullptr : &objectsByName_[object->name_]);
    return *object;
}

void Engine::Enter(GameObject& object, Transform* parent, Namesakes* namesakes) {
    object.id_ = objects_.Add(&object);
    object.ownedByScene_ = loading_;
    if (parent) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
    } else {
        rootsFor(object).push_back(&object.transform_);
    }
    object.activeInHierarchy_ = object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (namesakes) {
        object.namesakes_ = namesakes;
        namesakes->objects.push_back(&object);
    }
}

// SetActive(false) on an object with no components or children yet changes only its flags, and
// tells the lookups' change count when it was active in the hierarchy: done here as it would be.
GameObject& Engine::MakePlannedObject(const std::string& name, Transform* parent, bool isTemplate, bool active,
                                      Namesakes* namesakes) {
    if (parent && parent->gameObject().isTemplate()) isTemplate = true;
    auto* object = new GameObject(*this, name, isTemplate);
    object->activeSelf_ = active;
    Enter(*object, parent, isTemplate ? nullptr : namesakes);
    if (!active && (!parent || parent->gameObject().activeInHierarchy_)) StructureChanges::Note();
    return *object;
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject& Engine::CreateTemplateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, true);
}

std::vector<Transform*>& Engine::rootsFor(const GameObject& object) {
    return object.isTemplate_ ? templateRoots_ : sceneRoots_;
}

void Engine::Rename(GameObject& object, std::string name) {
    if (!object.isTemplate_) {
        std::erase(object.namesakes_->objects, &object);
        object.namesakes_ = &objectsByName_[name];
        object.namesakes_->objects.push_back(&object);
    }
    object.name_ = std::move(name);
}

Component& Engine::AddComponentTo(GameObject& object, const TypeInfo& type) {
    if (!type.IsA(Component::StaticType())) throw std::logic_error(type.fullName() + " is not a component type");
    return AddComponentOfType(object, type);
}

Component& Engine::AddComponentOfType(GameObject& object, const TypeInfo& type) {
    std::unique_ptr<Reflected> made = type.Create();
    auto* component = static_cast<Component*>(made.release());
    component->engine_ = this;
    component->gameObject_ = &object;
    component->id_ = components_.Add(component);
    object.components_.emplace_back(component);
    StructureChanges::Note();
    if (object.isTemplate_) return *component;

    component->creationOrder_ = nextCreationOrder_++;
    if (object.activeInHierarchy_) ListActive(*component);
    if (object.activeInHierarchy_ && !hooksDeferred()) Awaken(*component);
    return *component;
}

void Engine::Awaken(Component& component) {
    if (component.awoken_ || component.destroyed_) return;
    component.awoken_ = true;
    pendingStart_.push_back(&component);
    component.Awake();
    SyncEnabled(component);
}

// A component is listed for the hooks its type has of its own; the others would do nothing.
template <class Call>
void Engine::ForEachRunningList(const Component& component, const Call& call) {
    const unsigned hooks = component.type().frameHooks();
    if (hooks & kFixedUpdateHook) call(runningFixed_);
    if (hooks & kUpdateHook) call(runningUpdate_);
    if (hooks & kLateUpdateHook) call(runningLate_);
}

void Engine::SyncEnabled(Component& component) {
    const bool wanted =
        component.awoken_ && component.enabled_ && !component.destroyed_ && component.gameObject_->activeInHierarchy_;
    if (wanted == component.enableNotified_) return;
    component.enableNotified_ = wanted;
    if (wanted) {
        ForEachRunningList(component, [&](CreationOrderList& list) { list.Join(component); });
        if (!component.started_) startsMayBeDue_ = true;
    } else {
        ForEachRunningList(component, [](CreationOrderList& list) { list.NoteLeft(); });
    }
    if (wanted) {
        component.OnEnable();
    } else {
        component.OnDisable();
    }
}

void Engine::RefreshActivation(GameObject& root) {
    Transform* parent = root.transform_.parent_;
    const bool wanted = root.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (wanted == root.activeInHierarchy_) return;

    // Flags first for the whole subtree, so hooks see a consistent hierarchy. No hook runs and no
    // list is read until the last flag is set, so the walk works in lists the engine keeps.
    std::vector<GameObject*>& changed = activationChanged_;
    std::vector<GameObject*>& pending = activationPending_;
    changed.clear();
    pending.assign(1, &root);
    const uint64_t pass = ++activationPasses_;
    bool anythingToUndo = false;  // going inactive: a component heard OnEnable or has routines
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        Transform* up = object->transform_.parent_;
        const bool active = object->activeSelf_ && (!up || up->gameObject().activeInHierarchy_);
        if (active == object->activeInHierarchy_) continue;
        object->activeInHierarchy_ = active;
        for (auto& component : object->components_) {
            if (active) {
                if (!object->isTemplate_) ListActive(*component);
                continue;
            }
            if (!object->isTemplate_) UnlistOnce(*component, pass);
            anythingToUndo = anythingToUndo || component->enableNotified_ || !component->routines_.empty();
        }
        changed.push_back(object);
        const auto& children = object->transform_.children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(&(*it)->gameObject());
    }
    StructureChanges::Note();
    if (root.isTemplate_ || hooksDeferred()) return;
    // A subtree going inactive in which no component heard OnEnable or runs a routine (a level no
    // one woke, hidden as the scene starts) has nothing to undo: ApplyActivation would run no hook
    // there, and with no hook nothing can change the hierarchy while it walks.
    if (!wanted && !anythingToUndo) return;
    // The hooks may activate or deactivate more, which comes back here: this walk keeps its own list.
    const std::vector<GameObject*> walk = std::move(changed);
    for (GameObject* object : walk) ApplyActivation(*object);
}

void Engine::ApplyActivation(GameObject& object) {
    if (TransformWatcher* watcher = object.transform_.watcher_; watcher && object.activeInHierarchy_) {
        watcher->PlacementChanged(TransformWatcher::Change::Activated);
    }
    // A hook may have changed the hierarchy again; follow the object's current state.
    const size_t count = object.components_.size();
    for (size_t i = 0; i < count && i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (object.activeInHierarchy_) {
            if (!component.awoken_) {
                Awaken(component);
            } else {
                SyncEnabled(component);
            }
        } else {
            SyncEnabled(component);
            component.StopAllCoroutines();
        }
    }
}

// ---------------------------------------------------------------- templates

GameObject& Engine::CopyTree(const GameObject& original, Transform* parent, CloneMap& map,
                             std::vector<std::pair<const Component*, Component*>>& copies) {
    GameObject& copy = NewObject(std::string(original.name_), parent, false);
    copy.layer_ = original.layer_;
    copy.tag_ = original.tag_;
    copy.activeSelf_ = original.activeSelf_;
    copy.activeInHierarchy_ = copy.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    map.AddObject(original.id_, copy.id_);
    for (const auto& component : original.components_) {
        if (component->destroyed_) continue;
        Component& made = AddComponentTo(copy, component->type());
        made.enabled_ = component->enabled_;
        map.AddComponent(component->id_, made.id_);
        copies.emplace_back(component.get(), &made);
    }
    for (Transform* child : original.transform_.children_) CopyTree(child->gameObject(), &copy.transform_, map, copies);
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
    return InstantiatePlaced(original, parent, nullptr);
}

GameObject& Engine::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    const Placement placement{position, rotation};
    return InstantiatePlaced(original, parent, &placement);
}

GameObject& Engine::InstantiatePlaced(const GameObject& original, Transform* parent, const Placement* placement) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> copies;
    // Hooks wait until the whole copy exists, is placed and has its fields set.
    ++deferHooks_;
    GameObject& copy = CopyTree(original, parent, map, copies);
    if (placement) copy.transform_.SetPositionAndRotation(placement->position, placement->rotation);
    Rename(copy, original.name_ + "(Clone)");
    for (auto& [source, target] : copies) {
        for (const FieldInfo* field : source->type().AllFields()) field->copy(*source, *target, map);
    }
    --deferHooks_;
    if (!hooksDeferred()) {
        std::vector<GameObject*> tree;
        CollectTree(copy, tree);
        for (GameObject* object : tree) {
            if (object->activeInHierarchy_) ApplyActivation(*object);
        }
    }
    return copy;
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(GameObject& object, float delay) {
    if (delay > 0) {
        pendingDestroys_.push_back({object.id_, true, Deadline::After(clock_.timeExact(), delay)});
        return;
    }
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingDestroys_.push_back({object.id_, true, -1});
}

void Engine::Destroy(Component& component, float delay) {
    if (delay > 0) {
        pendingDestroys_.push_back({component.id_, false, Deadline::After(clock_.timeExact(), delay)});
        return;
    }
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    pendingDestroys_.push_back({component.id_, false, -1});
}

void Engine::ProcessDestroyQueue() {
    // Hooks that run here may destroy more; those go in the same frame.
    while (!pendingDestroys_.empty()) {
        std::vector<PendingDestroy> due;
        auto notDue = std::stable_partition(
            pendingDestroys_.begin(), pendingDestroys_.end(),
            [&](const PendingDestroy& entry) { return !Deadline::IsReached(clock_.timeExact(), entry.dueTime); });
        due.assign(notDue, pendingDestroys_.end());
        pendingDestroys_.erase(notDue, pendingDestroys_.end());
        if (due.empty()) return;
        for (const PendingDestroy& entry : due) {
            if (entry.isObject) {
                if (GameObject* object = objects_.Find(entry.id)) DestroyTree(*object);
            } else if (Component* component = components_.Find(entry.id)) {
                DestroyComponentNow(*component);
            }
        }
    }
}

void Engine::DestroyTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    Transform& transform = root.transform_;
    std::erase(transform.siblings(), &transform);
    transform.parent_ = nullptr;
    HierarchyChanges::Note();
    transform.WorldChanged();
    TearDown(tree);
}

void Engine::TearDown(const std::vector<GameObject*>& objects, bool wholeScene) {
    // Every disable hook runs before any destroy hook, and none of them finds a dying object.
    for (GameObject* object : objects) {
        // Only a scene object active in the hierarchy has its components listed; one that went
        // inactive told its lists then, and a template's never were.
        const bool listed = !wholeScene && object->activeInHierarchy_ && !object->isTemplate_;
        object->destroyRequested_ = true;
        object->activeInHierarchy_ = false;
        for (auto& component : object->components_) {
            component->destroyed_ = true;
            if (listed) UnlistActive(*component);
        }
    }
    StructureChanges::Note();
    // When everything goes, every lookup list has members leaving: told once each.
    if (wholeScene) {
        for (auto& list : activeByType_) list->NoteLeft();
    }
    // By index: a hook may add a component to a dying object. A dying component is wanted by no
    // walk: only one that heard OnEnable has anything to undo (most of a scene never woke).
    for (GameObject* object : objects) {
        for (size_t i = 0; i < object->components_.size(); ++i) {
            if (object->components_[i]->enableNotified_) SyncEnabled(*object->components_[i]);
        }
    }
    for (GameObject* object : objects) {
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (component.awoken_) component.OnDestroy();
            if (!component.routines_.empty()) component.StopAllCoroutines();
            scheduledCalls_.CancelAll(component.id_);
        }
    }
    // Each service forgets the dying objects on its own: one walk of the services hands each of
    // them the whole list. With nothing dying no service is asked anything, so a service that
    // went before its engine is never reached by a teardown that has nothing to tell it.
    if (!objects.empty()) ForEachService([&](engine::Service& service) { service.ObjectsDestroyed(objects); });
    for (GameObject* object : objects) FreeObject(*object);
}

void Engine::DestroyComponentNow(Component& component) {
    component.destroyed_ = true;
    StructureChanges::Note();
    UnlistActive(component);
    SyncEnabled(component);
    if (component.awoken_) component.OnDestroy();
    component.StopAllCoroutines();
    scheduledCalls_.CancelAll(component.id_);
    components_.Remove(component.id_);
    auto& owned = component.gameObject_->components_;
    auto found = std::find_if(owned.begin(), owned.end(), [&](auto& entry) { return entry.get() == &component; });
    if (found != owned.end()) {
        deadComponents_.push_back(std::move(*found));
        owned.erase(found);
    }
    registriesDirty_ = true;
}

void Engine::FreeObject(GameObject& object) {
    for (auto& component : object.components_) {
        if (!component->destroyed_) {
            component->destroyed_ = true;
            UnlistActive(*component);
        }
        components_.Remove(component->id_);
    }
    // Out of the index by name when the registries are compacted, once per name: a scene going
    // at once takes its many namesakes ("Floor") out in one pass. Until then the lookups pass
    // over it, as it is inactive.
    if (!object.isTemplate_ && object.namesakes_ && !object.namesakes_->compactDue) {
        object.namesakes_->compactDue = true;
        namesToCompact_.push_back(object.namesakes_);
    }
    objects_.Remove(object.id_);
    StructureChanges::Note();
    deadObjects_.emplace_back(&object);
    registriesDirty_ = true;
}

void Engine::CompactNames() {
    for (Namesakes* namesakes : namesToCompact_) {
        namesakes->compactDue = false;
        std::erase_if(namesakes->objects, [&](GameObject* object) { return objects_.Find(object->id_) != object; });
    }
    namesToCompact_.clear();
}

void Engine::DestroyImmediate(GameObject& object) {
    // Memory is released at the end of the frame, when no frame loop still holds a pointer.
    DestroyTree(object);
}

void Engine::CompactRegistries() {
    if (!registriesDirty_) return;
    registriesDirty_ = false;
    // Reading a list drops what left it, the dead among them, before their memory goes.
    for (auto& list : activeByType_) list->Members();
    for (CreationOrderList* list : {&runningFixed_, &runningUpdate_, &runningLate_}) list->Members();
    CompactNames();
    std::erase_if(pendingStart_, [](Component* component) { return component->destroyed_; });
    deadComponents_.clear();
    deadObjects_.clear();
}

// ---------------------------------------------------------------- lookups

bool Engine::OnActiveObject(const Component& component) {
    return !component.destroyed_ && component.gameObject_->activeInHierarchy_;
}

bool Engine::Running(const Component& component) { return component.enableNotified_; }

CreationOrderList& Engine::ActiveOfType(const TypeInfo& type) const {
    while (activeByType_.size() <= size_t(type.id())) {
        activeByType_.push_back(std::make_unique<CreationOrderList>(&Engine::OnActiveObject));
    }
    return *activeByType_[size_t(type.id())];
}

// A scene load lists thousands of components: once a component's own type has its list, its bases
// (made before it, with lower ids) have theirs too, and the lists are reached without the check.
void Engine::ListActive(Component& component) {
    const TypeInfo& own = component.type();
    ActiveOfType(own).Join(component);
    for (const TypeInfo* t = own.base(); t; t = t->base()) ListOfKnownType(*t).Join(component);
}

void Engine::UnlistActive(Component& component) {
    const TypeInfo& own = component.type();
    ActiveOfType(own).NoteLeft();
    for (const TypeInfo* t = own.base(); t; t = t->base()) ListOfKnownType(*t).NoteLeft();
}

void Engine::TellListsOnce(Component& component, uint64_t pass) {
    const size_t id = size_t(component.type().id());
    if (id >= typeToldInPass_.size()) typeToldInPass_.resize(id + 1, 0);
    typeToldInPass_[id] = pass;
    UnlistActive(component);
}

Component* Engine::FindFirst(const TypeInfo& type) const {
    if (size_t(type.id()) >= activeByType_.size()) return nullptr;
    for (Component* component : activeByType_[size_t(type.id())]->Members()) {
        if (!component->destroyed_ && component->gameObject_->activeInHierarchy_) return component;
    }
    return nullptr;
}

void Engine::FindAll(const TypeInfo& type, std::vector<Component*>& out) const {
    if (size_t(type.id()) >= activeByType_.size()) return;
    for (Component* component : activeByType_[size_t(type.id())]->Members()) {
        if (!component->destroyed_ && component->gameObject_->activeInHierarchy_) out.push_back(component);
    }
}

GameObject* Engine::FindObjectByName(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    const std::string first(nameOrPath.substr(0, slash));
    auto found = objectsByName_.find(first);
    if (found == objectsByName_.end()) return nullptr;
    for (GameObject* object : found->second.objects) {
        if (slash == std::string_view::npos) {
            if (object->activeInHierarchy_) return object;
            continue;
        }
        if (object->transform_.parent_) continue;  // a path starts at a root
        Transform* target = object->transform_.Find(nameOrPath.substr(slash + 1));
        if (target && target->gameObject().activeInHierarchy_) return &target->gameObject();
    }
    return nullptr;
}

// ---------------------------------------------------------------- routines and calls

bool Engine::CallOperation(Handle owner, const TypeInfo::Operation& operation) {
    Component* component = components_.Find(owner);
    if (!component || component->destroyed_) return false;
    operation(*component);
    return true;
}

// ---------------------------------------------------------------- scenes

void Engine::LoadScene(std::function<void(Engine&)> build) {
    Scope scope(*this);
    const size_t firstRoot = sceneRoots_.size();
    const size_t firstTemplate = templateRoots_.size();
    loading_ = true;
    try {
        build(*this);
    } catch (...) {
        // Nothing is half-loaded: every object the build made goes, without hooks. Templates
        // the build read as resources stay, as resources do.
        std::vector<GameObject*> made;
        for (size_t i = firstRoot; i < sceneRoots_.size(); ++i) made.push_back(&sceneRoots_[i]->gameObject());
        for (size_t i = firstTemplate; i < templateRoots_.size(); ++i) {
            if (templateRoots_[i]->gameObject().ownedByScene_) made.push_back(&templateRoots_[i]->gameObject());
        }
        for (GameObject* object : made) {
            std::vector<GameObject*> tree;
            CollectTree(*object, tree);
            std::erase(rootsFor(*object), &object->transform_);
            for (GameObject* dead : tree) FreeObject(*dead);
        }
        loading_ = false;
        CompactRegistries();
        throw;
    }
    loading_ = false;
    sceneBuilder_ = std::move(build);
    ++sceneLoadCount_;
    clock_.ResetSceneTime();
    RunLoadHooks(firstRoot);
}

void Engine::RunLoadHooks(size_t firstRoot) {
    std::vector<GameObject*> order;
    order.reserve(lastLoadSize_);
    for (size_t i = firstRoot; i < sceneRoots_.size(); ++i) CollectTree(sceneRoots_[i]->gameObject(), order);
    for (GameObject* object : order) {
        if (!objects_.Find(object->id_) || !object->activeInHierarchy_) continue;
        ApplyActivation(*object);
    }
    lastLoadSize_ = order.size();
}

void Engine::UnloadScene() {
    std::vector<GameObject*> all;
    all.reserve(lastLoadSize_);
    for (Transform* root : sceneRoots_) CollectTree(root->gameObject(), all);
    sceneRoots_.clear();
    TearDown(all, true);
    std::vector<Transform*> sceneTemplates;
    for (Transform* root : templateRoots_) {
        if (root->gameObject().ownedByScene_) sceneTemplates.push_back(root);
    }
    for (Transform* root : sceneTemplates) DestroyTree(root->gameObject());
    pendingDestroys_.clear();
    CompactRegistries();
}

}  // namespace engine
