// alignlayout.cpp: the layout step of the alignment codes: whether a tab, indent, centre or
// flush-right code counts on its line, where it aims, the move or aligned stretch it opens, the
// paragraph's indent state, and the formatter area it keeps behind its data.
#include "format/interp/alignlayout.h"

#include "display/lines/dsplists.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/namedpackets.h"
#include "engine/packchar.h"
#include "engine/textstore.h"
#include "format/alignseams.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/dropcapcode.h"
#include "format/handlers/tabset.h"
#include "format/interp/alignrun.h"
#include "format/interp/interp.h"
#include "format/interp/savedarea.h"
#include "format/state/cursor.h"
#include "format/state/fmtroutines.h"
#include "format/state/widewidth.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>

namespace {

// Bits and types of an alignment code's subgroup.
constexpr BYTE kAlSoftTab = 0x01;          // its type comes from the tab stop it reaches
constexpr BYTE kAlLeader = 0x02;           // dot-leader form
constexpr BYTE kAlTypeMask = 0xF8;
constexpr BYTE kAlAligned = 0xC0;          // 0x40 or 0x80: the code opens an aligned stretch
constexpr BYTE kAlNeedsStop = 0x30;        // 0x10 or 0x20: tabs, hard tabs and indents
constexpr BYTE kAlBackTab = 0x00;
constexpr BYTE kAlIndent = 0x30;
constexpr BYTE kAlIndentBoth = 0x38;
constexpr BYTE kAlCenterMargins = 0x40;
constexpr BYTE kAlCenterHere = 0x48;
constexpr BYTE kAlFlushRight = 0x80;
constexpr BYTE kAlRightTab = 0x90;
constexpr BYTE kAlTableDecimal = 0xC0;
constexpr BYTE kAlDecimalTab = 0xD0;
constexpr BYTE kAlSoftPlain = 0x11;        // a soft tab that found no stop, or a left stop
constexpr BYTE kAlSoftDotted = 0x13;

// The formatter area: sizes and field offsets.
constexpr UINT kAlAreaLeader = 17;
constexpr UINT kAlAreaAligned = 8;
constexpr UINT kAlAreaMove = 2;
constexpr UINT kAlAreaIndent = 8;          // the indent extension
constexpr UINT kAlAtPos = 0, kAlAtTextEnd = 2, kAlAtColumn = 4, kAlAtTarget = 6;
constexpr UINT kAlAtLeaderChar = 8, kAlAtLeaderSpacing = 10;
constexpr UINT kAlAtLeaderPos = 11, kAlAtLeaderTextEnd = 13, kAlAtLeaderColumn = 15;

// Single-byte codes the step puts into the text.
constexpr BYTE kAlEndAlignment = 0x88;
constexpr BYTE kAlBreak = 0xBC;
constexpr BYTE kAlSpace = 0x80;

// The indent states.
constexpr BYTE kAlIndentNone = 0;
constexpr BYTE kAlIndentLeft = 1;
constexpr BYTE kAlIndentOwnRight = 2;

constexpr BYTE kAlPhaseCenter = 2;         // justification kinds whose lines ignore alignment codes
constexpr BYTE kAlPhaseRight = 3;
constexpr BYTE kAlPhaseLastAllowed = 4;
constexpr BYTE kAlStyleWaiting = 0x41;     // style-state bits under which web codes stay
constexpr UINT kAlWebTabFont = 78;         // the packed font number that makes web tabs soft
constexpr BYTE kAlCellCentreFlags = 0x18;  // cell flags that centre against the right limit
constexpr BYTE kAlColumnDistanceGiven = 0x08;
constexpr UINT kAlColumnTableEntries = 24;

// The alignment code after the cursor: its first byte and the formatter area behind its data.
struct ALCODE {
    BYTE* pCode;
    BYTE* pFlags;
    BYTE* pData;
    BYTE* pArea;
    UINT cbArea;
};

// The view of the code from its flags byte and data; false when the sizes do not hold together.
bool AlView(BYTE* pFlags, BYTE* pData, ALCODE* pc)
{
    if (pFlags == nullptr || pData == nullptr || pData < pFlags + 3)
        return false;
    BYTE* pCode = pFlags - 4;
    const UINT cbTotal = WdsGetU16(pCode + 2);
    const UINT cbData = WdsGetU16(pData - 2);
    BYTE* pArea = pData + cbData;
    BYTE* pEnd = pCode + cbTotal - 3;   // the closing size word and group byte
    if (cbTotal < 10 || pArea > pEnd)
        return false;
    *pc = {pCode, pFlags, pData, pArea, UINT(pEnd - pArea)};
    return true;
}

// The view of the code after the cursor, again after the text moved.
bool AlViewAfterCursor(ALCODE* pc)
{
    BYTE* pCode = EngCurText().pGapEnd;
    BYTE* pData = FmtCodeDataAfterIds();
    return pData != nullptr && AlView(pCode + 4, pData, pc);
}

WORD AlGet(const ALCODE& c, UINT at)
{
    return at + 2 <= c.cbArea ? WdsGetU16(c.pArea + at) : 0;
}

void AlPut(const ALCODE& c, UINT at, WORD w)
{
    if (at + 2 <= c.cbArea)
        WdsPutU16(c.pArea + at, w);
}

bool AlWebDocument()
{
    return (g_fmt.bViewFlags & 0x01) != 0;
}

// The width of a character cell, which the character column counts in.
WORD AlCellWidth()
{
    return g_fmt.fixedWidth != 0 ? g_fmt.fixedWidth : 1;
}

// The first tab stop after wPos up to wLimit: 0 with its position and kind byte, else 1.
int AlNextStop(WORD wPos, WORD wLimit, WORD* pwStop, BYTE* pbKind)
{
    WORD w = wLimit;
    if (FmtNextTabStop(wPos, &w) != 0)
        return 1;
    *pwStop = w;
    *pbKind = 0;
    const FMTSTATE& f = g_fmt;
    for (UINT i = 0; i < kFmtTabStops && f.tabStops[i] >= 0; ++i) {
        if (WORD(f.tabStops[i]) >= w) {
            *pbKind = f.tabKinds[i];
            break;
        }
    }
    return 0;
}

// How many tab stops stand from the left margin up to and including wStop.
UINT AlStopOrdinal(WORD wStop)
{
    const FMTSTATE& f = g_fmt;
    UINT n = 0;
    for (UINT i = 0; i < kFmtTabStops && f.tabStops[i] >= 0; ++i) {
        const WORD w = WORD(f.tabStops[i]);
        if (w >= f.wParaLeft && w <= wStop)
            ++n;
    }
    return n;
}

// The last tab stop before wPos (a stop at wPos does not count); 0xFFFF when none.
WORD AlPreviousStop(WORD wPos)
{
    const FMTSTATE& f = g_fmt;
    WORD wFound = 0xFFFF;
    for (UINT i = 0; i < kFmtTabStops && f.tabStops[i] >= 0; ++i) {
        if (WORD(f.tabStops[i]) < wPos)
            wFound = WORD(f.tabStops[i]);
    }
    return wFound;
}

// Whether the code counts on the line at all (mode 0, before anything changes).
bool AlHasNoEffect(BYTE bType)
{
    const FMTSTATE& f = g_fmt;
    const BYTE bPhase = f.justifyKind;
    if (bPhase == kAlPhaseCenter || bPhase == kAlPhaseRight || bPhase > kAlPhaseLastAllowed)
        return true;
    const BYTE bPending = BYTE(f.alignState & kAlTypeMask);
    // After a flush right nothing more aligns on the line; a second centre between the margins
    // has nowhere else to go.
    if (bPending == kAlFlushRight)
        return true;
    if (bPending == kAlCenterMargins && bType == kAlCenterMargins)
        return true;
    return (f.bDropCapState & kFmtDropCapPlaced) != 0 && (f.bDropCapState & kFmtDropCapCollecting) == 0;
}

// Whether the current font's record names the packed number that makes web tabs soft.
bool AlWebTabFont()
{
    WCHAR16 wz[kPfxNameBuffer] = {};
    if (PfxFontRecordGet(g_fmt.wFontCode, wz) == 0)
        return false;
    const BYTE abName[4] = {BYTE(wz[0]), BYTE(wz[0] >> 8), BYTE(wz[1]), BYTE(wz[1] >> 8)};
    return EngIsPackedCharCode(abName) != 0 && EngUnpackCharCode(abName) == kAlWebTabFont;
}

enum : int { kAlGoOn = -1 };

// The rules of a web document: kAlGoOn, or the step's answer. *pbSub may become a soft tab.
int AlWebRules(BYTE* pbSub)
{
    const FMTSTATE& f = g_fmt;
    const BYTE bType = BYTE(*pbSub & kAlTypeMask);
    if ((f.bStyleState & kAlStyleWaiting) != 0)
        return bType == kAlBackTab ? int(ActIgnore) : int(kAlGoOn);
    if (AlWebTabFont()) {
        *pbSub |= kAlSoftTab;
        return kAlGoOn;
    }
    if (f.lineTextChars != 0) {
        // A web page has no tab stops: inside a line the code stands for a space.
        (void)EngDeleteCodeSilent();
        EngInsertByte(kAlSpace);
        return ActInterpretNext;
    }
    return bType == kAlCenterMargins || bType == kAlFlushRight ? int(kAlGoOn) : int(ActIgnore);
}

// One more item on the line.
void AlCountItem()
{
    FMTSTATE& f = g_fmt;
    ++f.lineTextChars;
    ++f.lineCodeChars;
    ++f.docCharCount;
}

// The subgroup a soft tab takes from the stop it reaches.
BYTE AlSoftTabSubgroup()
{
    const FMTSTATE& f = g_fmt;
    WORD wStop = 0;
    BYTE bKind = 0;
    if (AlNextStop(f.lineWidth, f.wLimitRight, &wStop, &bKind) != 0)
        return kAlSoftPlain;
    BYTE bSub = BYTE((bKind & 0x03) * 0x40 + ((bKind & 0x10) != 0 ? kAlSoftDotted : kAlSoftPlain));
    if (f.settings.bSetting11 == 0)
        return bSub;
    const UINT n = AlStopOrdinal(wStop);
    if (n < 1 || n > kAlColumnTableEntries)
        return bSub;
    BYTE bAlign = BYTE(FmtColumnTableEntry(n) >> 4);
    if (bAlign > 3)
        bAlign &= 0x03;
    // A column that is not centred lines its numbers up on the decimal character.
    if (bAlign != 1)
        bSub = kAlDecimalTab;
    return bSub;
}

// The leader character of a dot-leader code: the stop's own kind, else the document's.
void AlLeader(WCHAR16* pwChar, BYTE* pbSpacing)
{
    const FMTSTATE& f = g_fmt;
    FmtDocDotLeader(pwChar, pbSpacing);
    WORD wStop = 0;
    BYTE bKind = 0;
    if (AlNextStop(f.lineWidth, f.wLimitRight, &wStop, &bKind) != 0)
        return;
    static constexpr WCHAR16 kLeaders[4] = {0, '.', '-', '_'};
    const BYTE k = BYTE((bKind >> 5) & 0x03);
    if (k != 0)
        *pwChar = kLeaders[k];
}

// The targets an aligned code's area held before AlFillArea wrote its place there: where the
// line's last layout settled the run (width, secondary width, characters).
struct ALSETTLED {
    WORD wWidth, wWidth2, wChars;
};

// Sizes the area and writes what the code finds at its place (mode 0); *pSettled receives what
// an aligned code's area held before.
bool AlFillArea(BYTE bSub, ALCODE* pc, ALSETTLED* pSettled)
{
    const FMTSTATE& f = g_fmt;
    const BYTE bType = BYTE(bSub & kAlTypeMask);
    UINT cb = FmtAlignmentAreaSize(bSub);
    const bool bExtension = f.indentKind != kAlIndentNone &&
        (bType == kAlIndent || bType == kAlIndentBoth || bType == kAlCenterMargins || bType == kAlFlushRight);
    if (bExtension)
        cb += kAlAreaIndent;
    BYTE* pFlags = pc->pFlags;
    BYTE* pData = pc->pData;
    if (FmtSetSavedAreaLength(cb, &pFlags, &pData) != cb || !AlView(pFlags, pData, pc))
        return false;
    const ALCODE& c = *pc;
    if ((bSub & kAlAligned) != 0)
        *pSettled = {AlGet(c, kAlAtPos), AlGet(c, kAlAtTextEnd), AlGet(c, kAlAtColumn)};
    AlPut(c, kAlAtPos, f.lineWidth);
    if ((bSub & kAlAligned) != 0) {
        AlPut(c, kAlAtTextEnd, f.lineWidth2);
        AlPut(c, kAlAtColumn, f.lineChars);
    }
    if ((bSub & kAlLeader) != 0) {
        WCHAR16 wChar = 0;
        BYTE bSpacing = 0;
        AlLeader(&wChar, &bSpacing);
        AlPut(c, kAlAtLeaderChar, wChar);
        c.pArea[kAlAtLeaderSpacing] = bSpacing;
        AlPut(c, kAlAtLeaderPos, f.lineWidth);
        AlPut(c, kAlAtLeaderTextEnd, f.lineWidth2);
        AlPut(c, kAlAtLeaderColumn, f.lineChars);
    }
    return true;
}

// Keeps the indent in effect in the area's extension, then ends it.
void AlKeepAndEndIndent(const ALCODE& c, UINT cbBase)
{
    const FMTSTATE& f = g_fmt;
    AlPut(c, cbBase, f.wLimitLeft);
    AlPut(c, cbBase + 2, f.wLimitRight);
    AlPut(c, cbBase + 4, f.limitLeft2);
    AlPut(c, cbBase + 6, f.limitRight2);
    FmtResetIndent();
}

// Sets an indent from the left to wLeft and, unless wRight is the paragraph's right margin, from
// the right to wRight.
void AlSetIndent(WORD wLeft, WORD wRight)
{
    FMTSTATE& f = g_fmt;
    f.wLimitLeft = f.limitLeft2 = wLeft;
    if (wRight == f.wParaRight) {
        f.indentKind = kAlIndentLeft;
        return;
    }
    f.wLimitRight = f.limitRight2 = wRight;
    f.indentKind = kAlIndentOwnRight;
}

// The target of a decimal alignment in a table cell (the comparisons are signed 16-bit).
WORD AlTableDecimalTarget()
{
    const FMTSTATE& f = g_fmt;
    const UINT iColumn = std::min<UINT>(UINT(std::max(f.iCellColumn, 0)), kFmtTableMaxColumns - 1);
    const FMTTBLCOLDEF& def = g_fmtTbl.columnDefs[iColumn];
    const WORD wZero = FmtWideWidth(WCHAR16('0'));
    const SHORT sDistance = (def.alignFlags & kAlColumnDistanceGiven) != 0
                                ? SHORT(def.alignOffset)
                                : SHORT(((def.alignFlags >> 4) + 1) * wZero);
    const SHORT sRoom = SHORT(f.wParaRight - f.wLimitLeft);
    if (sDistance < sRoom)
        return WORD(f.wParaRight - sDistance);
    return WORD(f.wParaRight - std::max<SHORT>(0, SHORT(sRoom - wZero)));
}

// Whether a centre or flush right in a turned table cell aims at the right limit.
bool AlCellAgainstRightLimit()
{
    const FMTSTATE& f = g_fmt;
    return f.lTablePos != kFmtTablePosUnset && !AlWebDocument() && FmtFormatRecordAngle2() != 0 &&
           (g_fmtTbl.cellFlagByte & kAlCellCentreFlags) != 0;
}

// A code that moves the line position to wTarget.
void AlMove(const ALCODE& c, WORD wTarget, WORD cTextBefore)
{
    FMTSTATE& f = g_fmt;
    AlPut(c, kAlAtPos, wTarget);
    f.lineWidth = f.lineWidth2 = wTarget;
    f.advanceTabBase = wTarget;
    f.lineChars = WORD(wTarget / AlCellWidth());
    f.lineCharMark = f.lineChars;
    if (cTextBefore == 0 && FmtWrapRecordKept() != FALSE && wTarget <= f.limitLeft2)
        FmtWrapRecordSet(wTarget, f.limitRight2);
}

// A code that opens an aligned stretch placed against wTarget. The stretch gathers the text
// from where the code stands on the line, in the running measures. (The area's first words held
// them when the code was first laid out, but the settled run's targets replace them there: on a
// later layout of the line they are no start, and a run started from them would not move back
// by the text it gathers.) pSettled: what the area held before this layout of the code wrote
// its place there; nullptr when the area was not written (a pass over the line outside the
// reformat range), which leaves the record as it stands.
void AlOpenStretch(const ALCODE& c, WORD wTarget, const ALSETTLED* pSettled)
{
    FMTSTATE& f = g_fmt;
    FMTALIGNRUN& a = f.grp.align;
    a.awStart[kAlignWidth] = f.lineWidth;
    a.awStart[kAlignWidth2] = f.lineWidth2;
    a.awStart[kAlignChars] = f.lineChars;
    // Settling the run moves its start (an empty run's to the target itself); the end of the
    // text before the code stays, so that no settling puts the run over that text.
    std::copy(std::begin(a.awStart), std::end(a.awStart), std::begin(a.awFloor));
    a.awPos[kAlignWidth] = a.awPos[kAlignWidth2] = wTarget;
    a.awPos[kAlignChars] = WORD(wTarget / AlCellWidth());
    a.dwRecord = EngTextCursorOffset() + DWORD(c.pArea - c.pCode);
    AlPut(c, kAlAtTarget, wTarget);
    // Until the run settles with more of its text than the last layout gathered, it is drawn
    // where that layout put it: a layout stopping at the cursor inside the run (the insertion
    // point moved into the line) leaves the record so. Only a target that settling could give
    // is taken back (a new code's area held none), and only what this layout of the code found
    // there: a pass that did not write the area has nothing to put back.
    if (pSettled == nullptr)
        return;
    const ALSETTLED& k = *pSettled;
    if (k.wWidth >= a.awFloor[kAlignWidth] && k.wWidth <= wTarget && k.wWidth2 <= wTarget && k.wChars <= a.awPos[kAlignChars]) {
        AlPut(c, kAlAtPos, k.wWidth);
        AlPut(c, kAlAtTextEnd, k.wWidth2);
        AlPut(c, kAlAtColumn, k.wChars);
    }
}

} // namespace

UINT FmtAlignmentAreaSize(BYTE bSubgroup)
{
    if ((bSubgroup & kAlLeader) != 0)
        return kAlAreaLeader;
    return (bSubgroup & kAlAligned) != 0 ? kAlAreaAligned : kAlAreaMove;
}

namespace {

int AlLayoutCode(int replay, BYTE bSubgroup, ALCODE& c)
{
    FMTSTATE& f = g_fmt;
    BYTE bSub = bSubgroup;
    const WORD cTextBefore = f.lineTextChars;
    // The limits in effect on entry: an indent from both sides moves its right side by them.
    const WORD wLeftLimit = f.wLimitLeft;
    const WORD wRightLimit = f.wLimitRight;
    FMTALIGNOVERLAP noted{2, 1, f.lineTextChars, f.lineWidth, f.lineWidth2, f.lineChars, 0, 0};
    ALSETTLED settled{};   // what the area held before this layout wrote it (replay 0)

    if (replay == 0) {
        if (AlHasNoEffect(BYTE(bSub & kAlTypeMask)))
            return ActIgnore;
        if (AlWebDocument()) {
            const int r = AlWebRules(&bSub);
            if (r != kAlGoOn)
                return r;
        }
        if (f.alignState != 0) {
            FmtSettleAlignment(0);
            FmtFinishJustifiedLine();
            if (f.justifyKind != kAlPhaseCenter && f.justifyKind != kAlPhaseRight) {
                // The stretch before this code ends here, in the text too.
                EngInsertByte(kAlEndAlignment);
                (void)EngTextMoveForward(1);
                AlCountItem();
                if (!AlViewAfterCursor(&c)) {
                    c = ALCODE{};
                    return ActMove;
                }
            }
        }
        if (f.lineWidth >= f.wLimitRight) {
            // At the very start of a line a break would start another line just as full, and
            // the next layout would break again: the code has no effect there.
            if (f.lineTextChars == 0)
                return ActIgnore;
            EngInsertByte(kAlBreak);
            return ActInterpretNext;
        }
        if ((bSub & kAlSoftTab) != 0) {
            bSub = AlSoftTabSubgroup();
            c.pCode[1] = bSub;
        }
        if (!AlFillArea(bSub, &c, &settled)) {
            c = ALCODE{};
            return ActMove;
        }
        noted = {2, 1, f.lineTextChars, f.lineWidth, f.lineWidth2, f.lineChars, 0, 0};
    }

    const BYTE bType = BYTE(bSub & kAlTypeMask);
    WORD wStop = 0;
    if ((bSub & kAlNeedsStop) != 0) {
        const WORD wLimit = bType == kAlRightTab ? f.wLimitRight : WORD(f.wLimitRight - 1);
        WORD w = wLimit;
        if (FmtNextTabStop(f.lineWidth, &w) != 0) {
            // No stop is left on the line: the code starts the next line, unless there is
            // nothing to break from (then it waits for a full layout of the line).
            if (replay == 0 && f.indentKind == kAlIndentNone && f.lineTextChars != 0 && !AlWebDocument()) {
                EngInsertByte(kAlBreak);
                return ActInterpretNext;
            }
            g_eng.doc.bFmtFlags |= kEngFmtReformat;
            return ActIgnore;
        }
        wStop = w;
    }

    const UINT cbBase = FmtAlignmentAreaSize(bSub);
    if (f.indentKind != kAlIndentNone && c.cbArea >= cbBase + kAlAreaIndent)
        AlKeepAndEndIndent(c, cbBase);

    const WORD wTextEndBefore = noted.wFrom2;
    WORD wTarget = wStop;
    bool bAligned = (bSub & kAlAligned) != 0;
    switch (bType) {
    case kAlBackTab: {
        const WORD wLeftmost = FmtLeftmostTabPosition();
        const WORD wPrev = AlPreviousStop(f.lineWidth);
        wTarget = wPrev != 0xFFFF ? wPrev : wLeftmost;
        if (wPrev == 0xFFFF && f.lineWidth == wLeftmost)
            return ActIgnore;
        bAligned = false;
        break;
    }
    case kAlIndent:
        AlSetIndent(wStop, wRightLimit);
        break;
    case kAlIndentBoth: {
        const LONG lRight = LONG(wRightLimit) - (LONG(wStop) - LONG(wLeftLimit));
        if (LONG(wStop) >= lRight)
            return ActIgnore;
        AlSetIndent(wStop, WORD(lRight));
        break;
    }
    case kAlCenterMargins: {
        const int iRight = AlCellAgainstRightLimit() ? f.wLimitRight : f.wParaRight;
        wTarget = WORD((int(f.wParaLeft) + iRight) / 2);
        break;
    }
    case kAlCenterHere:
        wTarget = f.lineWidth;
        break;
    case kAlFlushRight:
        wTarget = AlCellAgainstRightLimit() ? f.wLimitRight : f.wParaRight;
        break;
    case kAlTableDecimal:
        if (f.lTablePos == kFmtTablePosUnset)
            return ActIgnore;
        wTarget = AlTableDecimalTarget();
        break;
    default:
        break;
    }

    if (bAligned)
        AlOpenStretch(c, wTarget, replay == 0 ? &settled : nullptr);
    else
        AlMove(c, wTarget, cTextBefore);
    AlCountItem();
    f.alignState = bAligned ? bSub : 0;
    FmtUpdateLineLimits();

    if (bType == kAlBackTab) {
        f.lowWidthMark = std::min(f.lowWidthMark, f.lineWidth2);
    } else if (wTarget < wTextEndBefore) {
        // The code aims left of text already on the line: the lines overlap there.
        noted.wTarget = wTarget;
        FmtOverlapQueue(replay == 0 ? &noted : nullptr, wTarget);
    }
    return ActMove;
}

} // namespace

int FmtLayoutAlignmentCode(int replay, BYTE* pFlags, BYTE bSubgroup, BYTE* pData)
{
    ALCODE c{};
    if (!AlView(pFlags, pData, &c))
        return ActMove;
    // In a text laid out into lines, a code whose area no layout has written (it went in with an
    // empty one, as a list level style writes its indent) has no place to replay: it is laid out,
    // whatever the line. Replayed, its empty area put the text after it against the left margin,
    // ending there. (A text stepped without lines is measured only, and keeps to the range.)
    if (replay != 0 && c.cbArea < kAlAreaMove && g_eng.doc.aLists[kDspListLines].cPerBlock != 0)
        replay = 0;
    const int r = AlLayoutCode(replay, bSubgroup, c);
    // The code's flags byte tells the editing commands whether the line's text depends on the
    // code: set while the code has no effect on its line, cleared once it moves or aligns text.
    // (After a change of the text at its place the code is laid out again, and marked then.)
    if (c.pFlags == nullptr)
        return r;
    if (r == ActIgnore)
        c.pFlags[0] = BYTE(c.pFlags[0] | kFmtAlignNoEffect);
    else if (r == ActMove)
        c.pFlags[0] = BYTE(c.pFlags[0] & ~kFmtAlignNoEffect);
    return r;
}

BYTE FmtColumnTableEntry(UINT n)
{
    const FMTSETTINGS& s = g_fmt.settings;
    static_assert(kFmtStyleBlockBytes == kAlColumnTableEntries, "the column table fills the 0xD3/0x10 block");
    return n >= 1 && n <= kAlColumnTableEntries ? s.abStyleBlock[n - 1] : 0;
}

void FmtDocDotLeader(WCHAR16* pwChar, BYTE* pbSpacing)
{
    const FMTSETTINGS& s = g_fmt.settings;
    *pwChar = s.wSetting1E != 0 ? WCHAR16(s.wSetting1E) : WCHAR16('.');
    *pbSpacing = s.bSetting1E;
}
