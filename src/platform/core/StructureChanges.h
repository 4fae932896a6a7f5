#pragma once
#include <cstdint>

#include "platform/core/ChangeCount.h"
#include "platform/core/HierarchyChanges.h"

namespace engine {

// Counts changes to what the lookups by type and in children answer, among the objects of every
// engine: a component added or destroyed, an object going active or inactive, or torn down, a
// child moved among its siblings; together with the changes of parent. While revision() stands
// still, GetComponent, GetComponentInChildren and FindObjectsOfType give what they gave before
// (in the same engine), so what they found may be kept until it moves.
class StructureChanges {
public:
    StructureChanges() = delete;
    static uint64_t revision() { return Own::count() + HierarchyChanges::count(); }
    static void Note() { Own::Note(); }

private:
    using Own = ChangeCount<struct StructureChangesTag>;
};

}  // namespace engine
