/*
 * Defines the DataAsset type record on first use and reuses it afterwards.
 */
#include "platform/resources/DataAsset.h"

namespace engine {

const TypeInfo& DataAsset::StaticType() {
    static const TypeInfo& info = DefineType("DataAsset", nullptr, {});
    return info;
}

}  // namespace engine
