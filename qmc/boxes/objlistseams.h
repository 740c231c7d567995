// objlistseams.h: the program's list of graphics objects as the display settings walk it, until
// the graphics box engine keeps the list.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// What a walker reads and changes of one object.
struct BOXOBJECT {
    DWORD dwStateFlags;        // bit 0x01: the object's drawing is cached and still valid
};
inline constexpr DWORD kBoxObjectDrawn = 0x01;

// The walker: called once per object.
using BOXOBJECTVISIT = void (*)(BOXOBJECT* pObject);

// SEAM: calls pfnVisit for every object of the program's object list; the stand-in's list is
// g_boxObjectSeams (empty unless a test fills it). The box engine will walk its own list.
void BoxForEachObject(BOXOBJECTVISIT pfnVisit);
// SEAM: redraws the object from its data; records the call. The box engine will invalidate the
// object's area in every view that shows it.
void BoxRefreshObject(BOXOBJECT* pObject);
extern std::vector<BOXOBJECT> g_boxObjectSeams;
