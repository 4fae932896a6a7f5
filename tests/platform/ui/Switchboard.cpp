/*
 * Registers the switchboard's operations under text names, so that events and scene files can call
 * them by string.
 */
#include "Switchboard.h"

namespace engine::testing {

ENGINE_DEFINE_TYPE(Switchboard, "Tests.Switchboard") {
    type.Operation("Started", &Switchboard::Started)
        .Operation("Pick", &Switchboard::Pick)
        .Operation("SetFlag", &Switchboard::SetFlag)
        .Operation("SetLevel", &Switchboard::SetLevel);
}

}  // namespace engine::testing
