#pragma once
// A data-asset base that gives the concrete asset T one shared instance: the packaged
// resource named after T, or a default-constructed T when the game ships none.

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

    // Loaded once and kept for the life of the process. Never empty.
    static T& Instance() {
        if (!instance) instance = engine::Resources::Load<T>(ResourceName());
        if (!instance) {
            fallback = std::make_unique<T>();
            instance = fallback.get();
        }
        return *instance;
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
        instance = nullptr;
        fallback.reset();
    }

private:
    inline static T* instance = nullptr;
    inline static std::unique_ptr<T> fallback;
};

}  // namespace ORVANE::Utilities
