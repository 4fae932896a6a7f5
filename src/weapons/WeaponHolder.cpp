/*
 * Registers WeaponHolder with no fields or operations, as a bare marker.
 */
#include "weapons/WeaponHolder.h"

ENGINE_DEFINE_TYPE(WeaponHolder, "WeaponHolder") {}
