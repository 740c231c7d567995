// wrapline.cpp: the line wrap: the choice between the hyphenation of the word at the line end,
// the wrap at the last break point and the forced break.
#include "files/wrapline.h"

#include "files/hyphenate.h"

#include "display/lines/dsplists.h"
#include "display/lines/textrun.h"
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

#include <exception>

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


// The text offset of the last break point behind the cursor on its line, found by raw steps that
// come back to the cursor; false when the line has none.
bool FindBreakPoint(DWORD* pdwAt, bool fSpacesOnly)
{
    const DWORD dwStart = EngTextCursorOffset();
    bool fFound = false;
    for (UINT i = 0; i < kWrapStepLimit && !HyphAtLineStart(); ++i) {
        if (EngTextStepBackRaw() <= 0)
            break;
        if (EngTextEnsure(1) == 0 && IsBreakPoint(*EngCurText().pGapEnd) &&
            (!fSpacesOnly || *EngCurText().pGapEnd == kCodeSoftSpace)) {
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
        // A word whose hyphenation was offered and not taken keeps the mark that it is not
        // offered again: the code 0x90 at its start, behind the soft return.
        if (g_hyph.fBreakFound != 0 && EngTextEnsure(2) == 0 && EngCurText().pGapEnd[1] != kCodeHyphenIgnore) {
            EngTextMoveForward(1);
            EngInsertByteKeepMark(kCodeHyphenIgnore);
            EngTextMoveBack(1);
        }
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

bool CharWidthAhead(DWORD cbAhead, WORD* pWidth)
{
    WCHAR16 wChar = 0;
    UINT cb = 0;
    return HyphCharAhead(cbAhead, pWidth, &wChar, &cb);
}

// A character of the text stands between the start of the cursor's line and the cursor (raw
// steps that come back to the cursor).
bool TextCharBefore()
{
    const DWORD dwStart = EngTextCursorOffset();
    bool fFound = false;
    for (UINT i = 0; i < kWrapStepLimit && !fFound && !HyphAtLineStart(); ++i) {
        if (EngTextStepBackRaw() <= 0)
            break;
        fFound = EngTextEnsure(1) == 0 && IsCharLead(*EngCurText().pGapEnd);
    }
    EngTextMoveRawTo(dwStart);
    return fFound;
}

} // namespace

bool HyphAtLineStart()
{
    return EngTextCursorOffset() == 0 || EngBreakIndex(EngCodePeekBack()) != kEngNoBreak;
}

bool HyphStepBackInLine()
{
    if (HyphAtLineStart())
        return false;
    const WORD w = FmtCodeRetreat();
    return w != 0 && w != kWrapStepStopped;
}

bool HyphCharAhead(DWORD cbAhead, WORD* pWidth, WCHAR16* pwChar, UINT* pcb)
{
    if (EngTextEnsure(cbAhead + 1) != 0)
        return false;
    const BYTE b = EngCurText().pGapEnd[cbAhead];
    if (IsTextChar(b)) {
        *pWidth = FmtCharWidth(b);
        *pwChar = DspDocumentChar(b);
        *pcb = 1;
        return true;
    }
    if (b != kCodeExtChar || EngTextEnsure(cbAhead + 4) != 0)
        return false;
    // Loading the code may have moved the text: it is read again from the gap.
    const BYTE* p = EngCurText().pGapEnd + cbAhead;
    if (p[3] != kCodeExtChar)
        return false;
    *pwChar = WCHAR16(p[1] | (p[2] << 8));
    *pWidth = FmtWideWidth(*pwChar);
    *pcb = 4;
    return true;
}

int HyphWrapSimple()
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
        if (!HyphStepBackInLine())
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

int HyphWrapWord()
{
    // The hyphenation's replacement is not carried into a plain wrap.
    g_hyph.fReplacement = 0;
    // A language that forbids hyphenation breaks its lines only at soft spaces.
    const bool fSpacesOnly = (g_fmt.bLanguageFlags & kHyphLanguageSpacesOnly) != 0;
    DWORD dwAt = 0;
    if (g_fmt.lineBreakPoints == 0 || !FindBreakPoint(&dwAt, fSpacesOnly))
        return HyphWrapSimple();
    for (UINT i = 0; i < kWrapStepLimit && EngTextCursorOffset() > dwAt; ++i) {
        if (!HyphStepBackInLine())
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


namespace {

// Puts the wrap's state back however the wrap ends (a text that cannot grow throws through):
// the nesting counter, the running bit, and the cursor at its marker.
class HyphWrapScope {
public:
    explicit HyphWrapScope(BYTE hBack) : m_hBack(hBack), m_bDepth(g_fmt.interpDepth)
    {
        FMTSTATE& f = g_fmt;
        ++f.interpDepth;
        f.bWrapState = BYTE((f.bWrapState | kFmtWrapRunning) & ~kFmtWrapCleared);
    }
    ~HyphWrapScope() noexcept(false)
    {
        // Unwinding, the marker is let go where it is; the engine's handler resets the text.
        if (std::uncaught_exceptions() > m_nUncaught)
            EngMarkFree(m_hBack);
        else
            EngMarkReturn(m_hBack);
        g_fmt.bWrapState &= BYTE(~kFmtWrapRunning);
        g_fmt.interpDepth = m_bDepth;
    }
    HyphWrapScope(const HyphWrapScope&) = delete;
    HyphWrapScope& operator=(const HyphWrapScope&) = delete;
private:
    BYTE m_hBack;
    BYTE m_bDepth;
    int m_nUncaught = std::uncaught_exceptions();
};

// Hyphenation, the wrap at the last break point or the forced break.
int HyphChooseWrap()
{
    const FMTSTATE& f = g_fmt;
    g_hyph.fBreakFound = 0;
    // A language that forbids hyphenation (or breaks only at soft spaces) wraps the word whole.
    if ((f.bLanguageFlags & kHyphLanguageNoHyphen) != 0)
        return HyphWrapWord();
    if (f.hyphenation != 0 && HyphServiceOpen())
        return HyphWordBreak();
    return f.lineBreakPoints == 0 ? HyphWrapSimple() : HyphWrapWord();
}

} // namespace

int HyphBreakLine()
{
    FMTSTATE& f = g_fmt;
    // A line whose limits were never set (0) has no measure to break it to; raw steps measure
    // nothing; a wrap that is running is not wrapped again. Past the reformat range only a line
    // whose text changed is wrapped.
    if ((FmtReplayNow() != 0 && !FmtWrapsEditedLine()) || f.lineLimit == 0 || f.lineTextChars == 0 ||
        (f.fmtMode & kFmtModeRaw) != 0 || (f.bWrapState & kFmtWrapRunning) != 0 || HyphAtLineStart())
        return 0;
    // The cursor comes back to where it stood, formatting the new line's start on the way; with
    // no marker free it could not, and the line stays as it is.
    const BYTE hBack = EngMarkSave();
    if (hBack == kEngMarkNone)
        return 0;
    int iBroken = 0;
    {
        HyphWrapScope scope(hBack);
        iBroken = HyphChooseWrap();
    }
    // The walkers learn that the line was broken again (step flag 0x02), and go back to its start;
    // a wrap that broke nothing leaves them alone, or they would come back to it for ever. The
    // wrap's own steps back are over.
    if (iBroken != 0)
        g_eng.doc.bFmtFlags = BYTE((g_eng.doc.bFmtFlags | kEngFmtToLineStart) & ~kEngFmtLineChanged);
    return iBroken;
}

int FmtForcedBreakStays()
{
    const FMTSTATE& f = g_fmt;
    // The break behind a hyphen the hyphenation wrote ends the line it chose. Outside the wrap
    // the formatter takes such a hyphen out (or turns it back into a soft hyphen) before it
    // reaches the break, which then is a forced break like any other.
    const BYTE bBefore = EngTextPeekByteBack();
    if (bBefore == kHyphCodeLineHyphen || bBefore == kHyphCodeShownHyphen)
        return 1;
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
    return HyphBreakLine();
}
