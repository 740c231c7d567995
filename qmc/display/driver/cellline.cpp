// cellline.cpp: a table cell's line placed inside its cell: skew, collected areas and text
// rotation.
#include "display/driver/cellline.h"

#include "display/driver/areas.h"
#include "display/driver/drawctx.h"
#include "display/driver/services.h"
#include "display/driver/tablerow.h"
#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "display/lines/listwalk.h"
#include "display/lines/textrun.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/reclists.h"
#include "display/dspstate.h"

#include <cmath>
#include <numbers>

namespace {

constexpr WORD kClViewPrinting = 6;
constexpr BYTE kClRowSkewed = 0x01;           // the row follows the row skew
constexpr BYTE kClTableMarkerText = 0x01;     // DSPTABLE::flags: marker lines read the line before
constexpr LONG kClRightAngle = 900;           // tenths of a degree
constexpr LONG kClFullTurn = 3600;

template <class T>
T* ClSlot(DRAWCTX& c, UINT iSlot, UINT iList, DWORD i)
{
    return static_cast<T*>(DspSlotRecord(&c.slots[iSlot], &c.lists->list[iList], i));
}

// Each product of the turned-text placement is truncated towards zero.
LONG ClTrunc(double v)
{
    return LONG(v);
}

// Turned text in a cell of a skewed table outside its skewed rows follows the slants: the start
// moves by the cell's indent and along the column slant by the line's depth below its row's top
// (with the skew depth in a row that follows the row skew) times the tangent of the column skew
// angle; the baseline moves along the row slant by the indent divided by the first skew factor
// (the cotangent of the row skew angle).
void ClFollowTableSkew(DRAWCTX& c, const DSPTABLE& table, const DSPROW& row, const DSPCELL& cell, bool bPageView)
{
    LONG depth = LONG(c.baselineY) - (LONG(bPageView ? row.topPage : row.topNormal) + c.pageOriginY);
    if ((row.rowFlags & kClRowSkewed) != 0)
        depth += table.skewDepth;
    LONG x = LONG(c.segmentX) + cell.indent;
    LONG y = c.baselineY;
    const double columnAngle = double(table.columnSkew) * std::numbers::pi / 180.0;
    if (table.columnSkew != 0 && std::cos(columnAngle) != 0.0)
        x += ClTrunc(double(depth) * std::sin(columnAngle) / std::cos(columnAngle));
    if (table.rowSkew != 0 && table.verticalSkewFactor != 0.0)
        y += ClTrunc(double(cell.indent) / table.verticalSkewFactor);
    c.segmentX = WORD(x);
    c.baselineY = WORD(y);
}

void ClCollect(DRAWCTX& c, LONG top, LONG height)
{
    if (height > 0 && EngRectListAdd(&c.rects, c.boxLeft, WORD(top), WORD(c.boxLeft + c.boxWidth), WORD(top + height)) != 0)
        c.flags |= kDcRectsCollected;
}

}  // namespace

void DspSetupCellLine(DRAWCTX* pCtx, DSPLINE* pLine)
{
    DRAWCTX& c = *pCtx;
    VIEWSTATE* v = g_dsp.pView;
    const WORD k = pLine->kindFlags;
    if ((k & kDlTextAreaStart) == 0 || (k & kDlTableLine) == 0 || c.lists == nullptr || v == nullptr)
        return;
    const auto* pTable = ClSlot<DSPTABLE>(c, kSlotTable, kDspListTables, c.state.word[kLsTable]);
    const auto* pRow = ClSlot<DSPROW>(c, kSlotRow, kDspListRows, c.state.word[kLsRow]);
    const auto* pCell = ClSlot<DSPCELL>(c, kSlotCell, kDspListCells, c.state.word[kLsCell]);
    if (pTable == nullptr || pRow == nullptr || pCell == nullptr)
        return;
    const WORD wViewMode = DspCurrentViewMode();
    const bool bPrinting = wViewMode == kClViewPrinting;
    const bool bPageView = (wViewMode & 0x03) == kVwViewPage;

    if ((pRow->rowFlags & kDrwKept) != 0 && (k & kDlColumnSegmentLast) != 0) {
        if (const auto* pPos = ClSlot<DSPROWPOS>(c, kSlotRowPos, kDspListRowPos, pRow->placement + pLine->rowPosBase)) {
            c.state.word[kLsColSet] = pPos->columnSetIndex;
            c.state.word[kLsTextArea] = pPos->textAreaIndex;
        }
    }

    // The areas a skewed table uncovers, on screen outside the collecting pass.
    if (!bPrinting && c.redo == 0 && pTable->columnSkew != 0) {
        if (pTable->columnSkew < 0 && (pCell->cellFlags & kDceOwnFrame) != 0) {
            (void)DspEraseRect(pCtx, c.boxLeft, c.boxTop, c.boxWidth, c.boxHeight);
            ClCollect(c, c.boxTop, c.boxHeight);
        }
        if ((pCell->skewFlags & kDceSkewRow) != 0)
            ClCollect(c, c.boxTop, c.boxHeight);
    }
    if (pTable->rowSkew != 0 && (pRow->rowFlags & kClRowSkewed) != 0) {
        c.segmentX = WORD(c.segmentX + pLine->skewShift);
        if (!bPrinting) {
            ClCollect(c, c.boxTop, c.boxHeight);
            if ((pCell->skewFlags & kDceRotated) != 0) {
                c.boxTop = WORD((bPageView ? pRow->topPage : pRow->topNormal) + c.pageOriginY);
                c.boxHeight = bPageView ? pRow->heightPage : pRow->heightNormal;
            }
        }
    }

    // Turned text in a skewed-row cell.
    LONG angle = 0;
    if ((pCell->skewFlags & kDceRotated) != 0) {
        angle = pCell->rotationAngle % kClFullTurn;
        if ((pCell->skewFlags & kDceSkewRow) != 0) {
            const double a = double(angle) * std::numbers::pi / 1800.0;
            const LONG base = pLine->screenBaseline;
            LONG x = c.segmentX, y = c.baselineY;
            if (angle < kClRightAngle) {
                if (!bPrinting)
                    x += ClTrunc(std::sin(a) * base);
                y -= ClTrunc(std::cos(a) * base);
            } else {
                const double b = double(kClFullTurn - angle) * std::numbers::pi / 1800.0;
                x += ClTrunc(std::sin(b) * pLine->descent);
                if (bPrinting) {
                    x += ClTrunc(std::sin(b) * base);
                    y += ClTrunc(std::cos(b) * base);
                }
            }
            if (bPrinting) {
                y -= pLine->baselinePrint;
                if ((k & kDlCellFirst) != 0 || (pLine->tableFlags & kDtCellFirstSpaced) != 0)
                    y += pRow->spaceAbove;
            }
            c.segmentX = WORD(x);
            c.baselineY = WORD(y);
        } else if (pTable->rowSkew != 0 || pTable->columnSkew != 0) {
            ClFollowTableSkew(c, *pTable, *pRow, *pCell, bPageView);
        }
    }
    if (v->draw.textAngle != angle) {
        DspRunFlush(pCtx, 0);
        v->ops->SetTextRotation(angle);
        v->draw.textAngle = SHORT(angle);
        c.sentFontSlot = kDcSendAgain;
    }
    if ((pLine->extraFlags2 & kDx2TopToRow) != 0) {
        c.boxTop = WORD(c.boxTop - pTable->skewDepth);
        c.boxHeight = WORD(c.boxHeight + pTable->skewDepth);
    }
    // A kept row's cell stands where its column-position entry in this placement says: the
    // line's drawing reaches that entry through the column-position slot.
    if ((pRow->rowFlags & kDrwKept) != 0) {
        const DWORD iCellPos = DspKeptCellPosIndex(pCtx, *pRow, pRow->placement + pLine->rowPosBase, c.state.word[kLsCell]);
        if (iCellPos != kDspNoCellPos)
            (void)ClSlot<DSPCELLPOS>(c, kSlotColPos, kDspListKeptRows2, iCellPos);
    }
    if ((k & kDlTableMarker) != 0 && (pTable->flags & kClTableMarkerText) != 0 && c.lineIndex > 0) {
        if (const auto* pPrev = static_cast<const DSPLINE*>(DAMlock(&c.lists->list[kDspListLines], c.lineIndex - 1))) {
            c.runOffset = pPrev->textStart;
            c.flags |= kDcCellPosition;
        }
    }
}
