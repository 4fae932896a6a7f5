#pragma once
// A data-asset base that gives the concrete asset T one shared instance: the packaged
// resource named after T, or a default-constructed T when the game ships none.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/GenericTypeName.h"
#include "platform/resources/Resources.h"

namespace ORVANE::Utilities {

template <class T>
class SingletoneAsset : public engine::DataAsset {
public:
    using Super = engine::DataAsset;
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo& info = engine::DefineType(GenericTypeName<T>("ORVANE.Utilities.SingletoneAsset"),
                                                                 &engine::DataAsset::StaticType(), {});
        return info;
    }
    const engine::TypeInfo& type() const override { return StaticType(); }

    // Loaded once per resource store (one an engine) and kept as long as the store keeps it: a
    // cleared store, or another engine's, loads it again. Never empty.
    static T& Instance() {
        const uint64_t store = engine::Resources::storeId();
        if (auto held = instance.lock(); held && store == instanceStore) return *held;
        std::shared_ptr<T> found = engine::Resources::LoadShared<T>(ResourceName());
        if (!found) {
            // The default lives in the store too, so it goes when the store's resources go.
            found = std::make_shared<T>();
            engine::Resources::Keep(ResourceName(), found);
        }
        instance = found;
        instanceStore = store;
        return *found;
    }

    // "ORVANE.Utilities.GameSettings" is the resource "GameSettings".
    static std::string ResourceName() {
        static const std::string prefix = "ORVANE.Utilities.";
        std::string name = T::StaticType().fullName();
        for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at))
            name.erase(at, prefix.size());
        return name;
    }

    // Drops the shared instance so the next access loads again (tests, after the resources change).
    static void ForgetInstance() {
        instance.reset();
        instanceStore = 0;
    }

private:
    inline static std::weak_ptr<T> instance;
    inline static uint64_t instanceStore = 0;
};

}  // namespace ORVANE::Utilities
