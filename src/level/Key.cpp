/*
 * Registers Key with the engine under the name "Key".
 */
#include "level/Key.h"

ENGINE_DEFINE_TYPE(Key, "Key") {}
