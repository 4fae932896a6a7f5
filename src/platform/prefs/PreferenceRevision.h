#pragma once
#include "platform/core/ChangeCount.h"

namespace engine {

// Counts changes to what Prefs reads, in every store: a value set to something new or deleted, a
// store's values loaded or cleared, a store made, destroyed or made current. While the count stands
// still every read gives what it gave before, so game code may keep what it read until it moves.
using PreferenceRevision = ChangeCount<struct PreferenceRevisionTag>;

}  // namespace engine
