/*
 * Registers the component type and owns the one string list its instances share.
 */
#include "PhysicsFixture.h"

namespace engine::testing {

ENGINE_DEFINE_TYPE(ContactLog, "Tests.ContactLog") {}

std::vector<std::string>& ContactLog::Entries() {
    static std::vector<std::string> entries;
    return entries;
}

}  // namespace engine::testing
