// labels.cpp: the labels code both ways and the logical-page placements of a new page record:
// labels on a sheet, the cells of a subdivided page and the binding offset.
#include "format/handlers/labels.h"

#include "display/lines/dsplists.h"
#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "format/interp/papercode.h"
#include "format/handlers/handlercode.h"
#include "format/handlers/pagecodes.h"
#include "format/interp/interp.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

FMTLABELSTATE g_fmtLabels;

namespace {

constexpr BYTE kProtectAllowsLabels = 0x08;    // bit of DOCSTATE::bProtectMode
constexpr BYTE kPageLabelsMarked = 0x04;       // bit of DSPPAGE::pageFlags
constexpr UINT kLabelOriginBytes = 4;          // the numbering origin behind the 100 bytes
constexpr UINT kNameChars = 37;
constexpr BYTE kBindingEdgeBits = 0x03;
constexpr BYTE kBindingAlternate = 0x04;       // bit of the binding byte
constexpr BYTE kPageAlternateBinding = 0x02;   // bit of DSPPAGE::pageFlags2

FMTLABELSTATE LabelsFromBytes(const BYTE* p)
{
    FMTLABELSTATE s{};
    s.labelSheetWidth = WdsGetU16(p);
    s.labelSheetHeight = WdsGetU16(p + 2);
    s.labelCols = p[4];
    s.labelRows = p[5];
    for (UINT k = 0; k < 10; ++k)
        s.awMeasures[k] = WdsGetU16(p + 6 + 2 * k);
    for (UINT k = 0; k + 1 < kNameChars; ++k) {
        s.labelSheetName[k] = WCHAR16(WdsGetU16(p + 26 + 2 * k));
        if (s.labelSheetName[k] == 0)
            break;
    }
    return s;
}

void LabelsToBytes(const FMTLABELSTATE& s, BYTE* p)
{
    std::memset(p, 0, kFmtLabelsCodeData);
    WdsPutU16(p, s.labelSheetWidth);
    WdsPutU16(p + 2, s.labelSheetHeight);
    p[4] = s.labelCols;
    p[5] = s.labelRows;
    for (UINT k = 0; k < 10; ++k)
        WdsPutU16(p + 6 + 2 * k, s.awMeasures[k]);
    for (UINT k = 0; k + 1 < kNameChars && s.labelSheetName[k] != 0; ++k)
        WdsPutU16(p + 26 + 2 * k, s.labelSheetName[k]);
}

// The labels code equals the labels in force: the same fields and sheet name.
bool LabelsSame(const FMTCODEVIEW& v)
{
    if (v.cbData != kFmtLabelsCodeData)
        return false;
    BYTE abCurrent[kFmtLabelsCodeData];
    LabelsToBytes(g_fmtLabels, abCurrent);
    BYTE abCode[kFmtLabelsCodeData];
    LabelsToBytes(LabelsFromBytes(v.pData), abCode);
    return std::memcmp(abCurrent, abCode, kFmtLabelsCodeData) == 0;
}

// The page size in force as a labels state keeps it: the page definition's length and width.
void PutPageSize(BYTE* p)
{
    std::memcpy(p, g_fmt.settings.abPageDef + kFmtPaperLength, 4);
}

// The column and row of a page's cell on its sheet, with the placement bits of a cell of a
// cols x rows grid: first row kDpEdgeTop, last row kDpEdgeBottom, first column kDpEdgeLeft,
// last column kDpEdgeRight.
void PlaceCell(DSPPAGE* pPage, WORD wIndex, UINT cols, UINT rows, LONG lStepX, LONG lStepY)
{
    const UINT iCell = wIndex % (cols * rows);
    const UINT iCol = iCell % cols;
    const UINT iRow = iCell / cols;
    pPage->leftOffset = WORD(pPage->leftOffset + LONG(iCol) * lStepX);
    pPage->topOffset = WORD(pPage->topOffset + LONG(iRow) * lStepY);
    BYTE bEdges = 0;
    if (iRow == 0)
        bEdges |= kDpEdgeTop;
    if (iRow + 1 == rows)
        bEdges |= kDpEdgeBottom;
    if (iCol == 0)
        bEdges |= kDpEdgeLeft;
    if (iCol + 1 == cols)
        bEdges |= kDpEdgeRight;
    pPage->pageFlags = BYTE((pPage->pageFlags & 0x0F) | bEdges);
}

// Whether the labels code after the cursor begins its page: it stands at the top of the text or
// right after a page break. Such a code needs no break in front: one more would start one more
// page in front of it, where the code would ask for a break again, without end.
bool LabelsAtPageTop()
{
    if (EngTextCursorOffset() == 0)
        return true;
    const UINT iBreak = EngBreakIndex(EngCodePeekBack());
    return iBreak != kEngNoBreak && (EngBreakFlags(iBreak) & (kEngBreakPageEnd | kEngBreakHardPage)) != 0;
}

WORD LowerNotBelowZero(WORD w, LONG lBy)
{
    return WORD(std::max<LONG>(0, LONG(w) - std::max<LONG>(0, lBy)));
}

}  // namespace

int FmtLabelsCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTCODEVIEW v{};
    if (!FmtHandlerCode(&v) || v.cbData < kFmtLabelsCodeData)
        return ActIgnore;
    const bool bMain = g_eng.doc.wContextKind == 0;
    const bool bOff = v.pData[4] == 0;
    if (replay == 0) {
        if (!bMain && (g_eng.doc.bProtectMode & kProtectAllowsLabels) == 0)
            return ActIgnore;
        if (bOff && g_fmtLabels.labelCols == 0)
            return ActDelete;
        if (LabelsSame(v))
            return ActDelete;
        // A sheet of labels without rows cannot be laid out: every cell would divide by zero.
        if (!bOff && v.pData[5] == 0)
            return ActIgnore;
        const int iCheck = LabelsAtPageTop() ? ActMove : FmtCheckPageDefinition();
        if (iCheck != ActMove)
            return iCheck;
        if (!FmtHandlerCode(&v, kFmtLabelsCodeData + (bMain ? kLabelOriginBytes : 0), replay))
            return ActIgnore;
        if (bOff) {
            // The code turning labels off keeps the page size the labels replaced.
            WdsPutU16(v.pData + 18, g_fmtLabels.awMeasures[kFmtLabelSavedPage]);
            WdsPutU16(v.pData + 20, g_fmtLabels.awMeasures[kFmtLabelSavedPage + 1]);
            WdsPutU16(v.pData + 22, g_fmtLabels.awMeasures[kFmtLabelSavedPage2]);
            WdsPutU16(v.pData + 24, g_fmtLabels.awMeasures[kFmtLabelSavedPage2 + 1]);
        } else if (g_fmtLabels.labelCols == 0) {
            PutPageSize(v.pData + 18);
            if (bMain)
                PutPageSize(v.pData + 22);
        }
    } else if (!bOff && v.pData[5] == 0) {
        return ActIgnore;
    }
    if (bMain) {
        if (replay == 0 && v.cbSaved >= kFmtLabelsCodeData + kLabelOriginBytes) {
            WdsPutU16(v.pData + v.cbData + kFmtLabelsCodeData, g_fmtPg.labelOrigin[0]);
            WdsPutU16(v.pData + v.cbData + kFmtLabelsCodeData + 2, g_fmtPg.labelOrigin[1]);
        }
        DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
        g_fmtPg.labelOrigin[0] = WORD(pages.pCurrent != nullptr ? pages.iCurrent : 0);
        if (DSPPAGE* pPage = FmtCurrentPage(); pPage != nullptr)
            pPage->pageFlags |= kPageLabelsMarked;
        FmtPageSettingChanged();
    }
    if (replay == 0 && v.cbSaved >= kFmtLabelsCodeData)
        LabelsToBytes(g_fmtLabels, v.pData + v.cbData);
    g_fmtLabels = LabelsFromBytes(v.pData);
    FmtSetLineLimits();
    return ActMove;
}

int FmtLabelsBack(BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTCODEVIEW v{};
    if (!FmtHandlerCode(&v) || v.cbData < kFmtLabelsCodeData || v.cbSaved < kFmtLabelsCodeData)
        return 0;
    const BYTE* pSaved = v.pData + v.cbData;
    g_fmtLabels = LabelsFromBytes(pSaved);
    if (g_eng.doc.wContextKind == 0 && v.cbSaved >= kFmtLabelsCodeData + kLabelOriginBytes) {
        g_fmtPg.labelOrigin[0] = WdsGetU16(pSaved + kFmtLabelsCodeData);
        g_fmtPg.labelOrigin[1] = WdsGetU16(pSaved + kFmtLabelsCodeData + 2);
        if (g_fmt.fmtChangeCount > 0)
            --g_fmt.fmtChangeCount;
    }
    // With labels off again the page takes back the size the labels had replaced.
    if (g_fmtLabels.labelCols == 0 || v.pData[4] == 0)
        std::memcpy(g_fmt.settings.abPageDef + kFmtPaperLength, v.pData + 18, 4);
    FmtSetLineLimits();
    return 0;
}

void FmtLabelCellPlace(DSPPAGE* pPage, WORD wPageIndex)
{
    const FMTLABELSTATE& s = g_fmtLabels;
    if (s.labelCols == 0 || s.labelRows == 0)
        return;
    if (std::abs(LONG(pPage->paperWidth) - LONG(s.labelSheetWidth)) > kFmtLabelSheetSlack
        || std::abs(LONG(pPage->paperHeight) - LONG(s.labelSheetHeight)) > kFmtLabelSheetSlack)
        return;
    const WORD* m = s.awMeasures;
    pPage->leftOffset = m[kFmtLabelLeft];
    pPage->topOffset = m[kFmtLabelTop];
    pPage->pageWidth = m[kFmtLabelWidth];
    pPage->pageHeightPage = m[kFmtLabelHeight];
    const WORD wIndex = WORD(wPageIndex - g_fmtPg.labelOrigin[0]);
    PlaceCell(pPage, wIndex, s.labelCols, s.labelRows, LONG(m[kFmtLabelWidth]) + m[kFmtLabelColGap],
              LONG(m[kFmtLabelHeight]) + m[kFmtLabelRowGap]);
    // The page's margins shrink by the sheet's free edges around the grid of labels.
    const LONG lFreeBottom = LONG(s.labelSheetHeight) - LONG(s.labelRows - 1) * m[kFmtLabelRowGap]
        - LONG(s.labelRows) * m[kFmtLabelHeight] - m[kFmtLabelTop];
    const LONG lFreeRight = LONG(s.labelSheetWidth) - LONG(s.labelCols - 1) * m[kFmtLabelColGap]
        - LONG(s.labelCols) * m[kFmtLabelWidth] - m[kFmtLabelLeft];
    pPage->topAreaHeight = LowerNotBelowZero(pPage->topAreaHeight, m[kFmtLabelTop]);
    pPage->pageMarginLeft = LowerNotBelowZero(pPage->pageMarginLeft, m[kFmtLabelLeft]);
    pPage->bottomAreaHeight = LowerNotBelowZero(pPage->bottomAreaHeight, lFreeBottom);
    pPage->pageMarginRight = LowerNotBelowZero(pPage->pageMarginRight, lFreeRight);
}

void FmtSubdividedCellPlace(DSPPAGE* pPage, WORD wPageIndex)
{
    const UINT cols = g_fmt.settings.abSubdivide[0];
    const UINT rows = g_fmt.settings.abSubdivide[1];
    if (g_fmtLabels.labelCols != 0 || (cols <= 1 && rows <= 1))
        return;
    // A subdivision of 0 in one direction has no cells to place the page in.
    if (cols == 0 || rows == 0)
        return;
    const LONG lCellWidth = pPage->pageWidth / LONG(cols);
    const LONG lCellHeight = pPage->pageHeightPage / LONG(rows);
    if (lCellWidth <= LONG(pPage->pageMarginLeft) + pPage->pageMarginRight
        || lCellHeight <= LONG(pPage->topAreaHeight) + pPage->bottomAreaHeight) {
        g_fmtPg.subdivOrigin = WORD(wPageIndex);
        return;
    }
    pPage->pageWidth = WORD(lCellWidth);
    pPage->pageHeightPage = WORD(lCellHeight);
    PlaceCell(pPage, WORD(wPageIndex - g_fmtPg.subdivOrigin), cols, rows, lCellWidth, lCellHeight);
}

void FmtBindingOffset(DSPPAGE* pPage)
{
    const WORD wBinding = g_fmt.settings.wBindingWidth;
    if (wBinding == 0)
        return;
    const BYTE bByte = g_fmt.settings.bBindingEdge;
    BYTE bEdge = bByte & kBindingEdgeBits;
    const bool bEven = (pPage->pageFlags2 & kDp2OddPage) == 0;
    if (bEven && ((pPage->pageFlags2 & kPageAlternateBinding) != 0 || (bByte & kBindingAlternate) != 0))
        bEdge ^= 0x01;
    if (bEdge <= 1) {
        if (pPage->pageWidth <= wBinding)
            return;
        pPage->pageWidth = WORD(pPage->pageWidth - wBinding);
        if (bEdge == 0)
            pPage->leftOffset = WORD(pPage->leftOffset + wBinding);
    } else {
        if (pPage->pageHeightPage <= wBinding)
            return;
        pPage->pageHeightPage = WORD(pPage->pageHeightPage - wBinding);
        if (bEdge == 2)
            pPage->topOffset = WORD(pPage->topOffset + wBinding);
    }
    pPage->bindingWidth = wBinding;
    pPage->pageFlags3 = BYTE((pPage->pageFlags3 & ~kDp3BindingMask) | bEdge);
}
