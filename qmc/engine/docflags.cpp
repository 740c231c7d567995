// docflags.cpp: the tests of the current document's flag bit 0x01 (see docflags.h).
#include "engine/docflags.h"

#include "engine/engstate.h"

bool EngIsDocFlagClear()
{
    return g_eng.pDocCur != nullptr && (g_eng.pDocCur->bDocFlags & kEngDocFlagCreated) == 0;
}

bool EngIsDocFlagSet()
{
    return g_eng.pDocCur != nullptr && (g_eng.pDocCur->bDocFlags & kEngDocFlagCreated) != 0;
}
