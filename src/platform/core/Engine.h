#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/CreationOrderList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/ScheduledCalls.h"
#include "platform/core/Service.h"
#include "platform/math/Random.h"

namespace engine {

class PreferenceStore;

// Where the last frame's time went, in real seconds: the whole step, and the part of it the
// servers' fixed steps took (physics and its contact messages). A host shows them; nothing
// in the game reads them.
struct StepTimes {
    double step = 0;
    double physics = 0;
};

// The runtime: owns every scene object, the clock, the random generator, the routine and
// scheduled-call runners and the registries behind type lookups, and runs the frame:
//   1. services read input                5. routines, then scheduled calls, that are due
//   2. first-frame hooks                  6. after-update hooks
//   3. fixed steps (hooks, physics)       7. destruction, scene reload, preference commit
//   4. per-frame hooks, in creation order, then services' AfterUpdates (animation, tweens)
// Services run in the order of ServicePlace in every phase.
// Exactly one engine is current at a time; the free functions below act on it. Engines stack:
// the newest live one is current, an engine is current while it runs a frame, loads a scene or
// tears down, and destroying one in any order leaves the newest of the others current.
class Engine {
public:
    explicit Engine(uint32_t seed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Read many times a frame (every Ref, every Time call): one load of the stack's newest entry.
    static Engine& current() {
        if (!current_) NoEngineRunning();
        return *current_;
    }
    static Engine* currentOrNull() { return current_; }

    // While it lives, `engine` is current (a host driving two engines, a test).
    class Scope {
    public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Engine* engine_;
    };

    // ---- frame
    void Step(double unscaledSeconds = Clock::kHeadlessFrameSeconds);
    void RunFrames(int count);
    const StepTimes& lastStepTimes() const { return stepTimes_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    ScheduledCalls& scheduledCalls() { return scheduledCalls_; }
    // Joins a service the caller owns to the frame, at its place (after those already there).
    void AddService(engine::Service& service, ServicePlace place = ServicePlace::Host);
    void RemoveService(engine::Service& service);
    // The engine's one instance of a service (physics, navigation, sound, its screen...), made on
    // first use with `T(Engine&)` and kept for the engine's life. One derived from engine::Service
    // joins the frame at its T::kPlace when it is made.
    template <class T>
    T& Service();
    // Committed once at the end of every frame, and made the store game code reads. Not owned.
    void SetPreferenceStore(PreferenceStore* store);
    PreferenceStore* preferenceStore() const { return prefs_; }

    // The host reports that the application went to the background (true) or came back (false);
    // every live component of an active object hears it.
    void SendApplicationPause(bool paused);

    // ---- objects
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A template object lives outside the scene and only serves as a source for Instantiate.
    GameObject& CreateTemplateObject(std::string name, Transform* parent = nullptr);
    // A template made while a scene loads belongs to that scene; resources keep theirs for good.
    void KeepAcrossScenes(GameObject& templateRoot) { templateRoot.ownedByScene_ = false; }
    GameObject* FindObject(Handle id) const { return objects_.Find(id); }
    Component* FindComponent(Handle id) const { return components_.Find(id); }
    const std::vector<Transform*>& rootObjects() const { return sceneRoots_; }

    // A deep copy of an object tree with its components and field values; references inside
    // the tree point at the copy. The copy's hooks run inside the call.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // Takes effect at the end of the frame, or after `delay` seconds of game time.
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    // Destroys at once, without waiting for the end of the frame (tools and teardown).
    void DestroyImmediate(GameObject& object);

    // ---- lookups (active objects only; components whether enabled or not)
    Component* FindFirst(const TypeInfo& type) const;
    void FindAll(const TypeInfo& type, std::vector<Component*>& out) const;
    template <class T>
    T* FindObjectOfType() const {
        return static_cast<T*>(FindFirst(T::StaticType()));
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // An active object by name, or by a path of names from a root ("Canvas/Panel").
    GameObject* FindObjectByName(std::string_view nameOrPath) const;

    // ---- scenes
    // Builds the scene: objects made inside `build` get their creation and enable hooks after it
    // returns, in scene order. If `build` throws, everything it made is removed without hooks.
    void LoadScene(std::function<void(Engine&)> build);
    // At the end of the frame: destroy every scene object, then build the scene again.
    void RequestSceneReload() { reloadRequested_ = true; }
    bool isLoading() const { return loading_; }
    uint64_t sceneLoadCount() const { return sceneLoadCount_; }

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend class ScenePlan;

    // The newest entry of the stack of current engines (Engine.cpp), set whenever the stack changes.
    static inline Engine* current_ = nullptr;
    static void FollowCurrentStack();
    [[noreturn]] static void NoEngineRunning();
    // Each service type's slot in servicesByType_, the same in every engine, given on first use.
    static size_t NewServiceIndex();
    template <class T>
    static size_t ServiceIndex() {
        static const size_t index = NewServiceIndex();
        return index;
    }
    template <class T>
    T& MakeService(size_t index);

    GameObject& NewObject(std::string&& name, Transform* parent, bool isTemplate);
    // Gives a new object its id, its place under `parent` and in `namesakes` (null for a template).
    void Enter(GameObject& object, Transform* parent, Namesakes* namesakes);
    Component& AddComponentTo(GameObject& object, const TypeInfo& type);
    // AddComponentTo for a type known to be a component type.
    Component& AddComponentOfType(GameObject& object, const TypeInfo& type);
    // For a scene plan, which makes a build again: the object CreateObject (or
    // CreateTemplateObject) and then SetActive(active) would make, given the list of its name in
    // the index by name (null for a template), which stays put for the engine's life.
    GameObject& MakePlannedObject(const std::string& name, Transform* parent, bool isTemplate, bool active,
                                  Namesakes* namesakes);
    Namesakes& NamesakesOf(const std::string& name) { return objectsByName_[name]; }
    void Rename(GameObject& object, std::string name);
    void RefreshActivation(GameObject& root);
    void ApplyActivation(GameObject& object);
    void Awaken(Component& component);
    // The lookups' lists: a component is listed under its type and every base while its object is
    // active in the hierarchy.
    CreationOrderList& ActiveOfType(const TypeInfo& type) const;
    // A type whose list exists: any base of a type ActiveOfType has been asked for (a base is
    // defined before the types derived from it, so its id is lower).
    CreationOrderList& ListOfKnownType(const TypeInfo& type) const { return *activeByType_[size_t(type.id())]; }
    void ListActive(Component& component);
    void UnlistActive(Component& component);
    // While a subtree's flags change no list is read, so a list told in this pass stays told: the
    // lists of a type told already need no word for the next component of that type.
    void UnlistOnce(Component& component, uint64_t pass) {
        const size_t id = size_t(component.type().id());
        if (id < typeToldInPass_.size() && typeToldInPass_[id] == pass) return;
        TellListsOnce(component, pass);
    }
    void TellListsOnce(Component& component, uint64_t pass);
    static bool OnActiveObject(const Component& component);
    static bool Running(const Component& component);
    void SyncEnabled(Component& component);
    void StopRoutinesOf(Component& component);
    bool CallOperation(Handle owner, const TypeInfo::Operation& operation);
    template <class Call> void ForEachService(const Call& call);
    void RunStarts();
    void RunFixedSteps();
    void RunUpdates();
    void RunLateUpdates();
    void EndFrame();
    void ProcessDestroyQueue();
    void DestroyTree(GameObject& object);
    void TearDown(const std::vector<GameObject*>& objects, bool wholeScene = false);
    void DestroyComponentNow(Component& component);
    void FreeObject(GameObject& object);
    void CompactRegistries();
    void CompactNames();
    void UnloadScene();
    void TearDownAll();
    void RunLoadHooks(size_t firstRoot);
    std::vector<Transform*>& rootsFor(const GameObject& object);
    struct Placement {
        Vector3 position;
        Quaternion rotation;
    };
    GameObject& InstantiatePlaced(const GameObject& original, Transform* parent, const Placement* placement);
    bool hooksDeferred() const { return loading_ || deferHooks_ > 0; }
    GameObject& CopyTree(const GameObject& original, Transform* parent, CloneMap& map,
                         std::vector<std::pair<const Component*, Component*>>& copies);

    Clock clock_;
    StepTimes stepTimes_;
    Random random_;
    RoutineScheduler routines_;
    ScheduledCalls scheduledCalls_;
    PreferenceStore* prefs_ = nullptr;
    struct FrameService {
        engine::Service* service;
        ServicePlace place;
    };
    std::vector<FrameService> frameServices_;  // in place order
    std::vector<size_t*> serviceWalks_;        // where each walk of frameServices_ under way stands
    // Made last, destroyed first (see ~Engine): each by its type's ServiceIndex, and the order
    // they were made in.
    std::vector<std::shared_ptr<void>> servicesByType_;
    std::vector<size_t> serviceOrder_;

    HandleTable<GameObject> objects_;
    HandleTable<Component> components_;
    std::vector<Transform*> sceneRoots_;
    std::vector<Transform*> templateRoots_;
    std::unordered_map<std::string, Namesakes> objectsByName_;  // scene objects only
    std::vector<Namesakes*> namesToCompact_;                    // lists with freed objects in them, once each
    std::vector<std::unique_ptr<GameObject>> deadObjects_;                     // freed once no list points at them
    std::vector<std::unique_ptr<Component>> deadComponents_;
    // By type id: live components of that type or a subtype on active objects. Each list is held
    // by pointer, so it stays put while it is walked and a new type's list is added.
    mutable std::vector<std::unique_ptr<CreationOrderList>> activeByType_;
    // Enabled, on active objects, and with a hook of their own: one list per per-frame hook.
    CreationOrderList runningFixed_{&Engine::Running};
    CreationOrderList runningUpdate_{&Engine::Running};
    CreationOrderList runningLate_{&Engine::Running};
    template <class Call>
    void ForEachRunningList(const Component& component, const Call& call);
    uint64_t nextCreationOrder_ = 1;
    // RefreshActivation's walk of a subtree, and by type id the walk that last told its lists.
    std::vector<GameObject*> activationChanged_;
    std::vector<GameObject*> activationPending_;
    uint64_t activationPasses_ = 0;
    std::vector<uint64_t> typeToldInPass_;
    std::vector<Component*> pendingStart_;
    bool startsMayBeDue_ = false;  // a waiting component has been enabled since the last pass
    // Objects and components to destroy, in request order; due at the end of the frame
    // (dueTime < 0) or once game time reaches dueTime.
    struct PendingDestroy {
        Handle id;
        bool isObject;
        double dueTime;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    bool registriesDirty_ = false;
    bool loading_ = false;
    int deferHooks_ = 0;
    bool reloadRequested_ = false;
    uint64_t sceneLoadCount_ = 0;
    size_t lastLoadSize_ = 0;  // objects the last scene load made, to size the next one's lists
    std::function<void(Engine&)> sceneBuilder_;
};

template <class T>
T& Engine::Service() {
    const size_t index = ServiceIndex<T>();
    if (index < servicesByType_.size() && servicesByType_[index]) return *static_cast<T*>(servicesByType_[index].get());
    return MakeService<T>(index);
}

template <class T>
T& Engine::MakeService(size_t index) {
    auto made = std::make_shared<T>(*this);
    T& service = *made;
    if (servicesByType_.size() <= index) servicesByType_.resize(index + 1);
    servicesByType_[index] = std::move(made);
    serviceOrder_.push_back(index);
    if constexpr (std::is_base_of_v<engine::Service, T>) {
        static_assert(requires { T::kPlace; }, "a service in the frame states its ServicePlace as T::kPlace");
        AddService(service, T::kPlace);
    }
    return service;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<Component*> found;
    FindAll(T::StaticType(), found);
    std::vector<T*> result;
    result.reserve(found.size());
    for (Component* component : found) result.push_back(static_cast<T*>(component));
    return result;
}

// ---- the calls game code makes, on the current engine
template <class T>
T* FindObjectOfType() {
    return Engine::current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return Engine::current().FindObjectsOfType<T>();
}
inline GameObject* FindGameObject(std::string_view name) { return Engine::current().FindObjectByName(name); }
inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return Engine::current().Instantiate(original, parent);
}
inline GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
    return Engine::current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(GameObject& object, float delay = 0) { Engine::current().Destroy(object, delay); }
inline void Destroy(Component& component, float delay = 0) { Engine::current().Destroy(component, delay); }

}  // namespace engine
