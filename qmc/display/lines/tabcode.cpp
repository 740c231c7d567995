// tabcode.cpp: the start of a text segment in the view and the drawing of tab and alignment
// codes with their leaders.
#include "display/lines/linedraw.h"

#include "display/driver/drawctx.h"
#include "display/driver/services.h"
#include "display/lines/codescan.h"
#include "display/lines/dspline.h"
#include "display/lines/dsptables.h"
#include "display/lines/listwalk.h"
#include "display/lines/textrun.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr BYTE kTcJustifyDecimal = 5;    // sent as right alignment
constexpr BYTE kTcJustifyRight = 3;
constexpr BYTE kTcJustifyFull = 1;
constexpr BYTE kTcJustifyFullAll = 4;
constexpr UINT kTcSegmentPlain = 0xFFFF; // slot 25's count of a plain segment
constexpr BYTE kTcTabLeader = 0x02;      // flag bits of a tab code
constexpr BYTE kTcTabNoMerge = 0x40;
constexpr BYTE kTcTabAligned = 0xC0;
constexpr int kTcTabLeaderChar = 8;      // data offsets of a tab code
constexpr int kTcTabGapCount = 10;
constexpr int kTcTabLeaderStart = 11;
constexpr WORD kTcLeaderAttrOff = 0x4800;// underlines are not drawn under a leader
constexpr LONG kTcRightAngle = 900;      // tenths of a degree
constexpr LONG kTcFullTurn = 3600;

const DSPSEGMENT* TcSegmentRecord(DRAWCTX& c, DWORD iSegment)
{
    if (c.lists == nullptr)
        return nullptr;
    DAMLIST* pList = &c.lists->list[kDspListSegments];
    if (iSegment >= pList->cRecords)
        return nullptr;
    return static_cast<const DSPSEGMENT*>(DAMlock(pList, iSegment));
}

// The current cell when the line is a table line whose cell turns its text, else null.
const DSPCELL* TcTurnedCell(DRAWCTX& c)
{
    if (c.lineRec == nullptr || (c.lineRec->kindFlags & kDlTableLine) == 0 || c.lists == nullptr)
        return nullptr;
    const auto* pCell = static_cast<const DSPCELL*>(
        DspSlotRecord(&c.slots[kSlotCell], &c.lists->list[kDspListCells], c.state.word[kLsCell]));
    if (pCell == nullptr || (pCell->skewFlags & kDceRotated) == 0)
        return nullptr;
    return pCell;
}

// The values of the tab code at the reader (standing after its group byte).
struct TABCODE {
    LONG target;        // T, with the segment start
    WCHAR16 leaderChar;
    BYTE gapCount;
    LONG leaderStart;   // S
};

TABCODE TcReadTab(const DRAWCTX& c, const CODEREADER* r, BYTE bFlag, int nPosOffset)
{
    TABCODE t{};
    const LONG lData = LONG(EngCodeDataOffset(r));
    const WORD wDiv = c.unitDivisor != 0 ? c.unitDivisor : 1;
    // The formatter keeps a tab's positions as places on the page, as it keeps the line's start
    // (firstX): they move only by what the drawing moved the line's start by (a centred line's
    // offset, a cell's indent or skew), not by the start itself.
    const LONG s = LONG(c.segmentX) - (c.lineRec != nullptr ? LONG(c.lineRec->firstX) / wDiv : 0);
    if ((bFlag & kTcTabAligned) != 0)
        t.target = LONG(EngReaderPeekWordAt(r, lData + nPosOffset)) + s;
    else
        t.target = LONG(EngReaderPeekWordAt(r, lData) / wDiv) + s;
    t.leaderChar = WCHAR16(EngReaderPeekWordAt(r, lData + kTcTabLeaderChar));
    t.gapCount = BYTE(EngReaderPeekByteAt(r, lData + kTcTabGapCount));
    t.leaderStart = LONG(EngReaderPeekWordAt(r, lData + kTcTabLeaderStart + nPosOffset)) + s;
    return t;
}

// Merges the codes after a leader tab into its leader: segment ends count, groups are passed
// over, a further tab with the same leader character continues it (its target becomes the
// leader's end). Any other code ends the merge with the reader back before it.
void TcMergeLeader(DRAWCTX& c, TABCODE& t, int nPosOffset)
{
    CODEREADER* r = &c.reader;
    for (;;) {
        const int b = EngReaderGetByte(r);
        if (b < 0)
            return;
        const BYTE bLead = BYTE(b);
        if (bLead == kCodeSkip88 || bLead == kCodeEndCenter) {
            ++c.segmentIndex;
            continue;
        }
        if (bLead == kDspGroupOpen || bLead == kCodeBracket) {
            DspSkipCodeGroup(r, bLead);
            continue;
        }
        if (bLead == kGroupTab) {
            const int nSub = EngReaderPeekByteAt(r, 0);
            if (nSub >= 0 && (nSub & kTcTabLeader) != 0 && (nSub & kTcTabNoMerge) == 0) {
                const TABCODE next = TcReadTab(c, r, BYTE(nSub), nPosOffset);
                if (next.leaderChar == t.leaderChar) {
                    t.target = next.target;
                    DspSkipCodeGroup(r, bLead);
                    continue;
                }
            }
        }
        EngReaderBack(r, 1);
        return;
    }
}

// Draws copies of the leader character and its gap spaces from the first multiple of their
// width at or after the leader's start, as many as fit before the target.
void TcDrawLeader(DRAWCTX& c, const TABCODE& t)
{
    const VIEWOPS* ops = DspDrawOps();
    std::vector<WCHAR16> unit(size_t(t.gapCount) + 2, kDspSpace);
    unit[0] = t.leaderChar;
    unit.back() = 0;
    const WCHAR16 single[2] = {t.leaderChar, 0};
    const LONG u = DspMeasureString(c.fontSlot, unit.data());
    const LONG w = DspMeasureString(c.fontSlot, single);
    if (u <= 0)
        return;
    const LONG k = (t.leaderStart + u - 1) / u * u;
    if (t.target <= k)
        return;
    LONG copies = (t.target - k) / u;
    if ((t.target - k) % u > w)
        ++copies;
    const WORD wAttr = c.sentAttributes;
    ops->SetAttributes(UINT(wAttr & ~kTcLeaderAttrOff), c.displayFlags);
    ops->SetPenPosition(k, c.baselineY);
    for (LONG i = 0; i < copies; ++i)
        DspDrawString(&c, unit.data());
    DspRunFlush(&c, 0);
    ops->SetAttributes(wAttr, c.displayFlags);
    ops->SetPenPosition(t.leaderStart, c.baselineY);
}

}  // namespace

void DspSegmentStart(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = DspDrawOps();
    if (ops == nullptr)
        return;
    const bool bPrinting = DspPrinting();
    // The segment being started: the print view counts them from 0, the screen has counted the
    // line's first already. A segment past the line's justification records (the text after a
    // tab on a line of one record) takes the line's last one: the layout spread (or narrowed)
    // every space of the line by its share, so the text after the tab is drawn with it too and
    // ends at the margin, on the screen and on paper alike, where the caret stands.
    DWORD iSegment = bPrinting || c.segmentIndex == 0 ? c.segmentIndex : c.segmentIndex - 1;
    const DWORD cRecords = c.lineRec != nullptr ? c.lineRec->segmentCount : 0;
    if (cRecords != 0 && iSegment >= cRecords)
        iSegment = cRecords - 1;
    const DSPSEGMENT* pSeg = TcSegmentRecord(c, c.state.word[kLsSegment] + iSegment);
    const BYTE bJust = pSeg != nullptr ? pSeg->justification : 0;
    const BYTE bKind = bJust == kTcJustifyDecimal ? kTcJustifyRight : bJust;
    // Only a spread line (Full, FullAll) widens its spaces and characters, by both shares (a line
    // spread over its characters or narrowed to its limit needs the second); a centred or
    // right-aligned one was moved by its offset where the line began, and its per-character word
    // is no spacing.
    const bool bSpread = bJust == kTcJustifyFull || bJust == kTcJustifyFullAll;
    const LONG lSpace = bSpread ? SHORT(pSeg->spaceExtra) : 0;
    const LONG lChar = bSpread ? SHORT(pSeg->charExtra) : 0;
    if (bPrinting) {
        ops->SetJustification(bKind, c.segmentX, bJust != 0 ? pSeg->textChars : 0, lSpace, lChar);
        return;
    }
    if (c.segmentIndex != 0) {
        ops->SegmentMove(c.segmentX, 0, c.segmentIndex, 0);
        ops->SetJustification(bKind, c.segmentX, bJust != 0 ? pSeg->textChars : kTcSegmentPlain, lSpace, lChar);
    } else {
        const LONG width = pSeg != nullptr ? LONG(pSeg->limitRight) - pSeg->limitLeft : 0;
        ops->SegmentMove(c.segmentX, width, 0, 0);
        ops->SetJustification(bKind, c.segmentX, pSeg != nullptr ? pSeg->textChars : 0, lSpace, lChar);
        ++c.segmentIndex;
    }
    if (c.lineRec != nullptr && c.segmentIndex > c.lineRec->segmentCount)
        EngCallHook(g_engHooks.pfnBoxSegmentSetup, pCtx);
}

void DspDrawTabCode(DRAWCTX* pCtx, BYTE bFlag)
{
    DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = DspDrawOps();
    DspRunFlush(pCtx, 0);
    const bool bPrinting = DspPrinting();
    const bool bGenerated = (c.mode & kDrawSingleArea) != 0 && c.lineRec != nullptr &&
                            (c.lineRec->extraFlags & kDxPageNumbers) != 0;
    const int nPosOffset = bGenerated ? 4 : (bPrinting ? 0 : 2);
    TABCODE t = TcReadTab(c, &c.reader, bFlag, nPosOffset);
    DspSkipCodeGroup(&c.reader, kGroupTab);
    if (ops == nullptr)
        return;

    if ((bFlag & kTcTabLeader) != 0) {
        if (bPrinting && ops->DrawLeader != nullptr) {
            WCHAR16 ch = kDspSpace;
            WORD wSlot = c.fontSlot;
            if (DspMapChar(pCtx, t.leaderChar, &ch, &wSlot) != 0)
                ch = kDspSpace;
            if (wSlot != c.sentFontSlot)
                DspSendCharSlot(pCtx, wSlot);
            const WORD wLeft = c.lineRec != nullptr ? c.lineRec->areaLeft : 0;
            const WORD wRight = c.lineRec != nullptr ? c.lineRec->areaRight : 0;
            ops->DrawLeader(wLeft, wRight, ch, t.gapCount);
        } else {
            TcMergeLeader(c, t, nPosOffset);
            TcDrawLeader(c, t);
        }
    }

    // The new pen position: along the turned baseline of a cell whose text is turned.
    const DSPCELL* pCell = TcTurnedCell(c);
    LONG x = t.target;
    LONG y = c.baselineY;
    if (pCell != nullptr && g_dsp.pView != nullptr) {
        const LONG px = g_dsp.pView->draw.penX;
        const LONG py = g_dsp.pView->draw.penY;
        const double d = double(t.target - px);
        const LONG a = LONG(pCell->rotationAngle);
        const double rad = std::numbers::pi / 1800.0;
        if (a < kTcRightAngle) {
            x = px + LONG(d * std::cos(a * rad));
            y = py - LONG(d * std::sin(a * rad));
        } else {
            const LONG b = kTcFullTurn - a;
            x = px + LONG(d * std::sin(b * rad));
            y = py + LONG(d * std::cos(b * rad));
        }
    }
    ++c.segmentIndex;
    // An aligned tab's run (right, centred, decimal) starts where the layout settled it, on paper
    // as on the screen: the pen goes there and the run is drawn at the layout's widths, so the
    // printer has nothing left to align.
    if (pCell != nullptr)
        ops->PenTo(x, y);
    else
        ops->PenToX(x);
    DspSegmentStart(pCtx);
}
