// selseams.cpp: the start of a movement selection until the engine's selection commands are
// built.
// SEAM: the engine anchors the selection at the cursor, marks the place to return to and
// holds the refresh; the stand-in opens the bracket and records the direction.
#include "engine/selseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"

void EngSelectStart(int nDirection)
{
    EngSeamRecord("EngSelectStart", nDirection);
    ++g_eng.selBracket.cDepth;
}
