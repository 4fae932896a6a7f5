#pragma once
#include <string>
#include <vector>

#include "platform/core/BlockRecycler.h"
#include "platform/core/Handle.h"
#include "platform/core/Reflected.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;

// A piece of behaviour attached to a scene object. The engine calls its hooks at fixed
// moments of the frame; see Engine for the order.
class Component : public Reflected {
public:
    ENGINE_RECYCLED_ALLOCATION
    using Super = void;
    static const TypeInfo& StaticType();
    const TypeInfo& type() const override { return StaticType(); }

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    inline Transform& transform() const;  // defined with GameObject (GameObject.h): asked for all the time
    Engine& engine() const { return *engine_; }
    Handle id() const { return id_; }
    const std::string& name() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Destruction was asked for; the component still works until the end of the frame.
    bool isBeingDestroyed() const { return destroyRequested_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed routines. Starting one on an inactive object does nothing and returns an empty handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Scheduled calls of a named operation, in game time; they run on while the component is disabled.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float repeatRate);
    void CancelInvoke(const std::string& operation);
    void CancelInvoke();
    bool IsInvoking(const std::string& operation) const;
    bool IsInvoking() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Contact and application messages; public so the physics and host layers can deliver them.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnApplicationPause(bool paused) {}

private:
    friend class Engine;
    friend class GameObject;
    friend class CreationOrderList;

    Engine* engine_ = nullptr;
    GameObject* gameObject_ = nullptr;
    Handle id_;
    uint64_t creationOrder_ = 0;  // scene components only: the order of the frame's hooks
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    std::vector<RoutineHandle> routines_;
    size_t routineTrimAt_ = 16;
};

}  // namespace engine
