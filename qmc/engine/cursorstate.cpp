// cursorstate.cpp: see cursorstate.h.
#include "engine/cursorstate.h"

// SEAM: see cursorstate.h.
CURSORSTATE g_engCursorState{};
