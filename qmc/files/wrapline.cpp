// wrapline.cpp: the line wrap.
#include "files/wrapline.h"

#include "display/lines/dsplists.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/interp/interp.h"
#include "format/state/widewidth.h"

namespace {

constexpr BYTE kWrapSoftReturn = 0xCF;      // the soft return a wrap writes
constexpr BYTE kWrapSoftHyphen = 0x82;
constexpr BYTE kWrapSoftHyphenShown = 0x83;
constexpr BYTE kWrapHyphenPoint = 0x86;
constexpr WORD kWrapStepStopped = 0xFFFF;   // a raw step or a recovery: the walk ends
// A walk over one line never takes more steps than this.
constexpr UINT kWrapStepLimit = 0x10000;

bool IsBreakPoint(BYTE b)
{
    return b == kCodeSoftSpace || b == kWrapSoftHyphen || b == kWrapSoftHyphenShown || b == kCodeHyphenChar ||
           b == kWrapHyphenPoint;
}

// The cursor stands at the start of its line: the top of the text or right after a break code.
bool AtLineStart()
{
    return EngTextCursorOffset() == 0 || EngBreakIndex(EngCodePeekBack()) != kEngNoBreak;
}

// Steps back over one code of the line with its measures; false at the line start, or when the
// step was raw or a recovery.
bool StepBackInLine()
{
    if (AtLineStart())
        return false;
    const WORD w = FmtCodeRetreat();
    return w != 0 && w != kWrapStepStopped;
}

// The text offset of the last break point behind the cursor on its line, found by raw steps that
// come back to the cursor; false when the line has none.
bool FindBreakPoint(DWORD* pdwAt)
{
    const DWORD dwStart = EngTextCursorOffset();
    bool fFound = false;
    for (UINT i = 0; i < kWrapStepLimit && !AtLineStart(); ++i) {
        if (EngTextStepBackRaw() <= 0)
            break;
        if (EngTextEnsure(1) == 0 && IsBreakPoint(*EngCurText().pGapEnd)) {
            *pdwAt = EngTextCursorOffset();
            fFound = true;
            break;
        }
    }
    EngTextMoveRawTo(dwStart);
    return fFound;
}

// Ends the line at the break point after the cursor.
void BreakAtPoint()
{
    BYTE& b = *EngCurText().pGapEnd;
    switch (b) {
    case kCodeSoftSpace:
        b = kWrapSoftReturn;
        break;
    case kWrapSoftHyphen:
    case kWrapSoftHyphenShown:
        // The hyphen shows at the line end; the cursor stays after it, so that the code is not
        // read again as a hidden one.
        b = kWrapSoftHyphenShown;
        EngTextMoveForward(1);
        EngInsertByteKeepMark(kWrapSoftReturn);
        break;
    default:
        // A hyphen or a hyphenation point stays on the line and is measured again.
        EngTextMoveForward(1);
        EngInsertByteKeepMark(kWrapSoftReturn);
        EngTextMoveBack(1);
        break;
    }
}

// A plain character of the text, measured by the step (not a function code).
bool IsTextChar(BYTE b)
{
    return b > 0x20 && b < kCodeSoftSpace;
}

// Byte b starts a character code: a plain byte or the lead of a 16-bit character.
bool IsCharLead(BYTE b)
{
    return IsTextChar(b) || b == kCodeExtChar;
}

// The width of the character whose code starts cbAhead bytes after the cursor, measured as the
// step measures it: a plain byte from the byte table, a 16-bit character (0xF0, the character
// word, 0xF0) from the 16-bit widths. False when no whole character starts there.
bool CharWidthAhead(DWORD cbAhead, WORD* pWidth)
{
    if (EngTextEnsure(cbAhead + 1) != 0)
        return false;
    const BYTE b = EngCurText().pGapEnd[cbAhead];
    if (IsTextChar(b)) {
        *pWidth = FmtCharWidth(b);
        return true;
    }
    if (b != kCodeExtChar || EngTextEnsure(cbAhead + 4) != 0)
        return false;
    // Loading the code may have moved the text: it is read again from the gap.
    const BYTE* p = EngCurText().pGapEnd + cbAhead;
    if (p[3] != kCodeExtChar)
        return false;
    *pWidth = FmtWideWidth(WCHAR16(p[1] | (p[2] << 8)));
    return true;
}

// A character of the text stands between the start of the cursor's line and the cursor (raw
// steps that come back to the cursor).
bool TextCharBefore()
{
    const DWORD dwStart = EngTextCursorOffset();
    bool fFound = false;
    for (UINT i = 0; i < kWrapStepLimit && !fFound && !AtLineStart(); ++i) {
        if (EngTextStepBackRaw() <= 0)
            break;
        fFound = EngTextEnsure(1) == 0 && IsCharLead(*EngCurText().pGapEnd);
    }
    EngTextMoveRawTo(dwStart);
    return fFound;
}

// Breaks a line that has no break point: steps back while the line is wider than its limit, one
// character at least staying, and inserts the forced break where the line fits. 1 when a break
// was inserted.
int ForceBreak()
{
    FMTSTATE& f = g_fmt;
    // A text measured without its display lists has no lines to end: a break would not end one.
    if (g_eng.doc.aLists[kDspListLines].cPerBlock == 0)
        return 0;
    const DWORD dwStart = EngTextCursorOffset();
    for (UINT i = 0; i < kWrapStepLimit && f.lineWidth > f.lineLimit; ++i) {
        // The line's only character stays on it, however wide it is.
        if (f.lineTextChars <= 1 && IsCharLead(BYTE(EngCodePeekBack())))
            break;
        if (!StepBackInLine())
            return 0;
    }
    // Nothing after the cursor to move onto the next line, no character of the line before it
    // (the break would open an empty line), or a character too wide for any line (a text area
    // without width: every piece would overflow again): the line stays as it is.
    // The widths are positions on the page: a line holds what lies between its start and its limit.
    WORD wNext = 0;
    const LONG lRoom = LONG(f.lineLimit) - LONG(f.lineStartX);
    if (EngTextCursorOffset() == dwStart || !CharWidthAhead(0, &wNext) || LONG(wNext) > lRoom || !TextCharBefore())
        return 0;
    EngInsertByteKeepMark(kFmtForcedBreak);
    return 1;
}

int WrapNow()
{
    DWORD dwAt = 0;
    if (g_fmt.lineBreakPoints == 0 || !FindBreakPoint(&dwAt))
        return ForceBreak();
    for (UINT i = 0; i < kWrapStepLimit && EngTextCursorOffset() > dwAt; ++i) {
        if (!StepBackInLine())
            break;
    }
    if (EngTextCursorOffset() == dwAt && EngTextEnsure(1) == 0 && IsBreakPoint(*EngCurText().pGapEnd)) {
        // The new soft return stays when the walk back to the cursor reads it: the wrap runs
        // until then (FmtSoftReturnStays). fmtMode's break-taken bit is the soft space's, and
        // the line's slack reads it: the wrap leaves it alone.
        BreakAtPoint();
        return 1;
    }
    // The steps stopped short of the point: nothing is broken.
    return 0;
}

} // namespace

int FmtWrapLine()
{
    FMTSTATE& f = g_fmt;
    // A line whose limits were never set (0) has no measure to break it to; raw steps measure
    // nothing; a wrap that is running is not wrapped again.
    if (FmtReplayNow() != 0 || f.lineLimit == 0 || f.lineTextChars == 0 || (f.fmtMode & kFmtModeRaw) != 0 ||
        (f.bWrapState & kFmtWrapRunning) != 0 || AtLineStart())
        return 0;
    // The cursor comes back to where it stood, formatting the new line's start on the way; with
    // no marker free it could not, and the line stays as it is.
    const BYTE hBack = EngMarkSave();
    if (hBack == kEngMarkNone)
        return 0;
    ++f.interpDepth;
    f.bWrapState = BYTE((f.bWrapState | kFmtWrapRunning) & ~kFmtWrapCleared);
    // A text buffer that cannot grow throws through; the engine's handler resets the nesting.
    const int iBroken = WrapNow();
    EngMarkReturn(hBack);
    f.bWrapState &= BYTE(~kFmtWrapRunning);
    // The walkers learn that the line was broken again (step flag 0x02), and go back to its start;
    // a wrap that broke nothing leaves them alone, or they would come back to it for ever. The
    // wrap's own steps back are over.
    if (iBroken != 0)
        g_eng.doc.bFmtFlags = BYTE((g_eng.doc.bFmtFlags | kEngFmtToLineStart) & ~kEngFmtLineChanged);
    --f.interpDepth;
    return iBroken;
}

int FmtForcedBreakStays()
{
    const FMTSTATE& f = g_fmt;
    WORD wNext = 0;
    if (!CharWidthAhead(1, &wNext))
        return 1;
    return DWORD(f.lineWidth) + wNext > f.lineLimit ? 1 : 0;
}

void FmtRequestWrap()
{
    g_fmt.fWrapPending = 1;
}

int FmtWrapPendingLine()
{
    FMTSTATE& f = g_fmt;
    if (f.fWrapPending == 0)
        return 0;
    f.fWrapPending = 0;
    // The steps back to the break point take the wrapped sum back with them, and the way forward
    // to the cursor measures the code again on its new line.
    return FmtWrapLine();
}
