// notenumseams.cpp: stand-in for the formatter's running note numbers.
#include "format/notenumseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"

// SEAM: see notenumseams.h.
DWORD FmtRunningNoteNumber(WORD wNoteCode)
{
    EngSeamRecord("FmtRunningNoteNumber", wNoteCode);
    const DWORD dwStart = EngTextCursorOffset();
    const BYTE bAtEnd = g_eng.bAtEnd;
    DWORD cNotes = 0;
    while (EngTextStepBackRaw() != 0) {
        if (EngCodePeek() == wNoteCode)
            ++cNotes;
    }
    EngTextMoveRawTo(dwStart);
    g_eng.bAtEnd = bAtEnd;
    return cNotes;
}
