#pragma once
// The objects the library hands to hosts: the class factory and the
// control's dispatch object. Both count towards the library's live objects,
// which decide whether it may be unloaded.
#include "slider/glissor_interfaces.h"

namespace glissor {

ClassFactory* newClassFactory();
bool moduleInUse();

} // namespace glissor
