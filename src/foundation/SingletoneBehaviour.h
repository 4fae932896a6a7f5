#pragma once
// A component base that gives the concrete component T one shared instance, found in the
// scene or made on first use, so scenes need no set-up for managers.

#include "foundation/GenericTypeName.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace ORVANE::Utilities {

template <class T>
class SingletoneBehaviour : public engine::Component {
public:
    using Super = engine::Component;
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo& info = engine::DefineType(
            GenericTypeName<T>("ORVANE.Utilities.SingletoneBehaviour"), &engine::Component::StaticType(), {});
        return info;
    }
    const engine::TypeInfo& type() const override { return StaticType(); }

    // The shared T: the first active one in the scene, or a new one on an object named after
    // T's full type name. Never empty.
    static T& Instance() {
        if (!instance) instance = engine::FindObjectOfType<T>();
        if (!instance) {
            engine::GameObject& carrier = engine::Engine::current().CreateObject(T::StaticType().fullName());
            instance = carrier.AddComponent<T>();
        }
        return *instance;
    }

protected:
    // A carrier made after the shared instance exists removes itself. Subclasses that need
    // their own Awake call this one first.
    void Awake() override {
        T* shared = instance.get();
        if (shared && static_cast<SingletoneBehaviour*>(shared) != this) engine::Destroy(gameObject());
    }

private:
    inline static engine::Ref<T> instance;
};

}  // namespace ORVANE::Utilities
