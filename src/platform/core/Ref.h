/*
 * Holds a handle instead of a pointer and looks the target up in the current engine at each use,
 * which is how a destroyed target comes to read as null. The FieldCodec below carries such fields
 * through saving, cloning and loading: as an object path in JSON, and as a handle passed through
 * the clone map in a copy.
 */
#pragma once
#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"

namespace engine {

// A reference to a scene object, its transform or a component that never dangles: once the
// target is destroyed the reference reads as empty.
template <class T>
class Ref {
    static constexpr bool kIsObject = std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? HandleOf(*target) : Handle{}) {}
    Ref(T& target) : handle_(HandleOf(target)) {}
    // Converts only from a derived type to its base; the handle is taken over without looking the
    // target up.
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : handle_(other.handle()) {}

    static Ref FromHandle(Handle handle) {
        Ref ref;
        ref.handle_ = handle;
        return ref;
    }

    T* get() const {
        if (!handle_) return nullptr;
        Engine* engine = Engine::currentOrNull();
        if (!engine) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return engine->FindObject(handle_);
        } else if constexpr (std::is_same_v<T, Transform>) {
            GameObject* object = engine->FindObject(handle_);
            return object ? &object->transform() : nullptr;
        } else {
            // The cast is unchecked, so the handle has to belong to a T. FromHandle leaves that to
            // its caller.
            return static_cast<T*>(engine->FindComponent(handle_));
        }
    }

    // Neither operator tests for an empty reference. Code that uses the target more than once can
    // keep the result of get() and save the repeated lookups.
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return handle_; }
    void reset() { handle_ = {}; }

    // Live targets are compared, not handles, so two references to different destroyed things are
    // equal: both read as null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    static Handle HandleOf(const T& target) {
        if constexpr (std::is_same_v<T, Transform>) {
            // A transform is addressed by the id of its object, and get() goes back from the
            // object to the transform.
            return target.gameObject().id();
        } else {
            return target.id();
        }
    }
    Handle handle_;
};

template <class T>
struct FieldCodec<Ref<T>> {
    static std::string Name() { return "Ref"; }
    // The path of the object referred to (for a component, of its object), or null.
    static nlohmann::json Save(const Ref<T>& value) {
        T* target = value.get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, Transform>) {
            return target->gameObject().path();
        } else if constexpr (std::is_same_v<T, GameObject>) {
            return target->path();
        } else {
            // The path names only the object; which component is meant comes from T when the field
            // is loaded.
            return target->gameObject().path();
        }
    }
    static void Copy(const Ref<T>& source, Ref<T>& target, const CloneMap& map) {
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
            target = Ref<T>::FromHandle(map.MapObject(source.handle()));
        } else {
            target = Ref<T>::FromHandle(map.MapComponent(source.handle()));
        }
    }
    static void Load(const nlohmann::json& value, Ref<T>& target, LoadContext& context) {
        if (value.is_null()) {
            target.reset();
        } else if constexpr (std::is_same_v<T, GameObject>) {
            target = context.ResolveObject(value);
        } else if constexpr (std::is_same_v<T, Transform>) {
            target = &context.ResolveObject(value)->transform();
        } else {
            target = static_cast<T*>(context.ResolveComponent(value, T::StaticType()));
        }
    }
};

}  // namespace engine
