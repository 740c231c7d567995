// goto.cpp: the go-to commands, the target-presence query and the substructure-code search.
#include "commands/goto.h"

#include "engine/markers.h"
#include "format/codefind.h"
#include "format/codestep.h"

namespace {

// Searches for note number lTarget of code wCode from a running number dwRunning; the cursor
// ends before the note's code when found.
bool FindNoteNumber(LONG lTarget, WORD wCode, DWORD dwRunning)
{
    if (lTarget < 1)
        return false;
    const DWORD dwTarget = DWORD(lTarget);
    if (dwTarget > dwRunning) {
        // Forward: the search leaves the cursor after each note code, which the number counts.
        while (dwRunning < dwTarget) {
            if (EngFindCodeForward(wCode) != 0)
                return false;
            ++dwRunning;
        }
        (void)FmtCodeRetreat();
        return true;
    }
    // Back: the search leaves the cursor before each note code; that note is number dwRunning
    // before the step and the running number falls by one past it.
    while (dwRunning > dwTarget) {
        if (EngFindCodeBack(wCode) != 0)
            return false;
        --dwRunning;
    }
    return EngFindCodeBack(wCode) == 0;
}

}  // namespace

int EdtFindSubstructureCode(LONG lTarget, WORD wCode, DWORD dwRunning)
{
    if ((wCode & 0xFF) == kEdtGroupHeaderFamily)
        return 1;   // header, footer and watermark codes carry no number
    if (wCode != kEdtCodeFootnote && wCode != kEdtCodeEndnote)
        return 1;
    const BYTE hStart = EngMarkSave();
    if (FindNoteNumber(lTarget, wCode, dwRunning)) {
        EngMarkFree(hStart);
        return 0;
    }
    EngMarkReturn(hStart);
    return 1;
}
