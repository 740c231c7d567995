// lineseek.cpp: the walk along a line to a horizontal position.
#include "engine/lineseek.h"

#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/fmtstaterec.h"

namespace {

constexpr WORD kCodeWordStart = 0x22E1;     // a word-start code; a marker goes before it
constexpr WORD kCodeWordStartEnd = 0x20E1;  // ends what 0x22E1 began; marks are allowed again
constexpr WORD kCodeMarkRenew = 0x21E1;     // renews the marker of the SGML walk
constexpr WORD kCodeLineEnds = 0x2AD4;      // ends the line for the walk
constexpr WORD kCodePassRaw = 0x8F;         // passed without formatting when line ends stop
constexpr WORD kCodeSoftLineEnd = 0x04D0;   // a soft line end, passed at the end of a selection
constexpr BYTE kTextModeNoMarks = 0x03;
constexpr BYTE kLineEditGoOn = 0x40;
constexpr WORD kSelectionActive = 0x0FF3;

bool LineEnding(WORD wCode)
{
    const BYTE bLead = BYTE(wCode);
    return bLead >= 0xAE && bLead <= 0xD0;
}

bool TextEnded(WORD wCode)
{
    return wCode == 0 && g_eng.bAtEnd != 0;
}

// The walk's state: where it is measured, and the markers it placed (all freed at the end).
struct LINEWALK {
    LONG x;
    int fUseRunningWidth;
    int fStopAtLineEnd;
    bool bMarksAllowed;       // word-start marks may be placed
    bool bMarkHeld;           // a 0x22E1 marker forbids further ones until the position changes
    BYTE hWordMark = kEngMarkNone;

    [[nodiscard]] LONG Position() const { return fUseRunningWidth ? g_fmt.lineWidth : FmtLineRightEdge(); }

    // The word-start marks of a peeked code.
    void NoteWordStart(WORD wCode)
    {
        if (wCode == kCodeWordStart && bMarksAllowed && !bMarkHeld) {
            EngMarkFree(hWordMark);
            hWordMark = EngMarkSave();
            bMarkHeld = true;
        } else if (wCode == kCodeWordStartEnd && bMarkHeld) {
            bMarkHeld = false;
        }
    }
};

// After the position first reached x with no step before it, in an SGML document: the codes
// that do not move the position are walked over with a marker before them (renewed after each
// 0x21E1); at the first stop the cursor goes back to the marker and the line is reformatted.
void WalkNeutralCodes(const LINEWALK& w)
{
    BYTE hMark = EngMarkSave();
    for (;;) {
        const WORD wCode = EngSkipForwardToBreak();
        if (TextEnded(wCode) || wCode == kCodeWordStart || wCode == kCodeLineEnds ||
            (w.fStopAtLineEnd && LineEnding(wCode)) || (g_eng.doc.bFmtFlags & kEngFmtToLineStart) != 0)
            break;
        const LONG lBefore = w.Position();
        const WORD wStepped = EngCodeAdvance();
        if (w.Position() != lBefore)
            break;
        if (wStepped == kCodeMarkRenew)
            EngMarkUpdate(hMark);
    }
    EngMarkReturn(hMark);
    EngReformatLine();
}

// The end of the line or the text: at the end of a selection a soft line end short of x by
// more than two spaces is passed; a word-start marker takes the cursor back to it.
void AtLineEnd(LINEWALK& w, WORD wLast)
{
    if (!EngCallHook(g_engHooks.pfnQm9Selection, FALSE) && (g_eng.doc.wSelection & kSelectionActive) != 0 && wLast == kCodeSoftLineEnd) {
        const LONG lPos = w.Position();
        if (lPos < w.x && lPos + 2 * g_fmt.spaceWidth < w.x)
            (void)EngCodeAdvance();
    }
    if (w.hWordMark != kEngMarkNone) {
        EngMarkReturn(w.hWordMark);
        w.hWordMark = kEngMarkNone;
    }
}

}  // namespace

int EngLineSeekX(LONG x, int fUseRunningWidth, int fStopAtLineEnd)
{
    LINEWALK w{x, fUseRunningWidth, fStopAtLineEnd,
               (g_eng.bTextMode & kTextModeNoMarks) == 0 || (g_eng.doc.bTableCursor & kEngTableIn) != 0, false};
    // To the next code of interest, but never past the end of an empty line (an empty table
    // cell's end code is no code of interest and would be stepped over into the next cell).
    if (!LineEnding(EngSkipForwardToBreak()))
        (void)EngNextTableCode();
    bool bStepped = false;
    LONG lPrev = 0;
    WORD wLast = 0;
    int nResult = 1;
    for (;;) {
        const WORD wNext = EngSkipForwardToBreak();
        if (TextEnded(wNext))
            break;
        const LONG lPos = w.Position();
        if (lPos >= x && !(BYTE(wNext) == 0xE0 && (wNext >> 8) < 8)) {
            if (bStepped && lPrev < x && x - lPrev < lPos - x) {
                (void)EngCodeRetreat();
                EngReformatLine();
            } else if (!bStepped && EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) && w.bMarksAllowed) {
                WalkNeutralCodes(w);
            }
            nResult = 0;
            break;
        }
        if (w.fStopAtLineEnd) {
            if (wNext == kCodePassRaw) {
                (void)EngTextSkipCode();
                continue;
            }
            if (LineEnding(wNext))
                break;
        }
        w.NoteWordStart(wNext);
        lPrev = lPos;
        wLast = EngCodeAdvance();
        bStepped = true;
        if (w.Position() != lPrev)
            w.bMarkHeld = false;
        bool bLineEnded = LineEnding(wLast);
        if (!bLineEnded && (g_eng.doc.bFmtFlags & kEngFmtToLineStart) != 0) {
            (void)EngBackToLineStart();
            bLineEnded = true;
        } else if (!bLineEnded) {
            bLineEnded = wLast == kCodeLineEnds;
        }
        if (bLineEnded && (g_eng.bLineEditFlags & kLineEditGoOn) == 0) {
            (void)EngCodeRetreat();
            EngReformatLine();
            break;
        }
    }
    if (nResult != 0)
        AtLineEnd(w, wLast);
    EngMarkFree(w.hWordMark);
    return nResult;
}

int EngGotoLineX(LONG x)
{
    return EngLineSeekX(x, 0, 1);
}

int EngSeekXRunning(LONG x)
{
    return EngLineSeekX(x, 1, 0);
}
