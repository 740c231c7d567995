// addressblock.cpp: the address block the envelope dialog takes from a letter: the first run of
// two to five lines that each hold text and end with a hard break.
#include "commands/addressblock.h"

#include "commands/selection.h"
#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/fmtstate.h"

namespace {

// The search's state: where the line being read starts, and the run of address lines so far.
struct ADDRWALK {
    BYTE hLineStart = kEngMarkNone;   // the start of the line being read
    BYTE hRunStart = kEngMarkNone;    // the start of the run's first line
    BYTE hRunEnd = kEngMarkNone;      // the end of the run's last line, before its break
    int cLines = 0;
    bool fText = false;               // the line being read holds a character other than a space
    bool fWrapped = false;            // the paragraph being read went over a soft break
};

bool RunIsAddress(const ADDRWALK& w)
{
    return w.cLines >= kDspAddressMinLines && w.cLines <= kDspAddressMaxLines;
}

void MoveMarkHere(BYTE& h)
{
    if (h == kEngMarkNone)
        h = EngMarkHere();
    else
        EngMarkUpdate(h);
}

// A line ended by a hard break with text on it, in a paragraph that did not wrap, joins the run.
void TakeLine(ADDRWALK& w)
{
    if (w.cLines == 0) {
        EngMarkFree(w.hRunStart);
        w.hRunStart = EngMarkCopy(w.hLineStart);
    }
    MoveMarkHere(w.hRunEnd);
    ++w.cLines;
}

void FreeMarks(ADDRWALK& w)
{
    EngMarkFree(w.hLineStart);
    EngMarkFree(w.hRunStart);
    EngMarkFree(w.hRunEnd);
}

// Steps over the code after the cursor; false when the formatter could not move (the end, or an
// interpreter that stopped), which ends the search as the end of the text does.
bool StepOver()
{
    const DWORD dwBefore = EngTextCursorOffset();
    (void)FmtCodeAdvance();
    return EngTextCursorOffset() > dwBefore;
}

// Reads the text from the top; true with the run's marks set when an address block was found.
bool FindRun(ADDRWALK& w)
{
    (void)EngGotoTop();
    w.hLineStart = EngMarkHere();
    if (w.hLineStart == kEngMarkNone)
        return false;
    for (;;) {
        const WORD wCode = EngCodePeek();
        if (wCode == 0 && g_eng.bAtEnd != 0)
            return RunIsAddress(w);   // a last line without a hard break is not taken
        if (EngBreakIndex(wCode) == kEngNoBreak) {
            const WCHAR16 ch = EngCodeToChar(kEngAfterCursor, wCode);
            if (ch != 0 && ch != L' ')
                w.fText = true;
            if (!StepOver())
                return RunIsAddress(w);
            continue;
        }
        const bool fHard = EngIsNotHardBreak(wCode) == 0;
        const bool fPage = EngIsNotPageBreak(wCode) == 0;
        const bool fTakes = fHard && w.fText && !w.fWrapped;
        if (fTakes)
            TakeLine(w);
        if (!fTakes || fPage) {
            if (RunIsAddress(w))
                return true;
            w.cLines = 0;
        }
        if (!fHard && !fPage)
            w.fWrapped = true;   // the rest of this paragraph is running text, not address lines
        if (fHard) {
            w.fWrapped = false;
            w.fText = false;
        }
        if (!StepOver())
            return RunIsAddress(w);
        EngMarkUpdate(w.hLineStart);
    }
}

}  // namespace

BOOL DspFindAddressBlock()
{
    if (g_eng.pText == nullptr)
        return FALSE;
    const BYTE hWasAt = EngMarkHere();
    ADDRWALK w;
    const bool fFound = FindRun(w) && w.hRunStart != kEngMarkNone && w.hRunEnd != kEngMarkNone;
    if (fFound) {
        EngMarkSeek(w.hRunStart);
        (void)EdtSelectOn(/*nCommand=*/0, kSelChar, /*lExtent=*/0, /*uOptions=*/0);
        EngMarkSeek(w.hRunEnd);
        EngMarkFree(hWasAt);
    } else {
        EngMarkSeekFree(hWasAt);
    }
    FreeMarks(w);
    (void)FmtRefreshAtCursor(0);
    return fFound ? TRUE : FALSE;
}
