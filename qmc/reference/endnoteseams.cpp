// endnoteseams.cpp: the stand-in endnote records (see endnoteseams.h).
#include "reference/endnoteseams.h"

REFENDNOTESEAMS g_refEndnoteSeams{};

// SEAM: see endnoteseams.h.
REFENDNOTE* RefEndnoteRecord(DWORD iNote)
{
    return iNote < g_refEndnoteSeams.notes.size() ? &g_refEndnoteSeams.notes[iNote] : nullptr;
}
