// tblrows.cpp: the row commands, their pending values and writer, the table position and the hard
// row and column breaks (see tblrows.h).
#include "tables/tblrows.h"

#include "core/token.h"
#include "display/lines/dsplists.h"
#include "engine/redrawflags.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/codeattrs.h"
#include "format/state/refresh.h"
#include "platform/maker/wds/wds.h"
#include "tables/tablerecord.h"
#include "tables/tblcreate.h"
#include "tables/tbljoin.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <cmath>
#include <cstdlib>
#include <vector>

TBLPENDINGATTRS g_tblPending{};

namespace {

constexpr BYTE kTrWebView = 0x01;          // FMTSTATE::bViewFlags: skew handling is off
constexpr BYTE kTrSkewJoined = 0x20;       // TBLLAYOUT::skewFlags: the skewed corners are joined
constexpr BYTE kTrSkewLastColumn = 0x10;   // the skewed column is the last, not the first
constexpr BYTE kTrColumnFixed = 0x01;      // TBLCOLUMN::widthFlags
constexpr BYTE kTrPositionLast = 4;        // TablePosition's kinds 0 to 4

// A measure parameter: measures in their unit, integer cells as 1/1200 inch.
LONG TrMeasure(const CQMToken& t, UINT i)
{
    if (t.IsParamIntType(i))
        return t.ParamValue(i);
    return t.GetParamMeasure(i);
}

bool TrHasNumber(const CQMToken& t, UINT i)
{
    return t.HasParam(i) && (t.IsParamMeasure(i) || t.IsParamNumeric(i) || t.IsParamIntType(i));
}

// The flag bFlag pending by the rule of the single-value row commands: set for bSet, else clear.
void TrPendFlag(BYTE bFlag, bool fSet, WORD wMask)
{
    TBLPENDINGATTRS& p = g_tblPending;
    p.bRowFlags = fSet ? BYTE(p.bRowFlags | bFlag) : BYTE(p.bRowFlags & ~bFlag);
    p.wRowMask |= wMask;
}

// The row flags and height of the row start before the cursor (its item 0x80), 0 and 0 without.
void TrCurrentRowItem(BYTE* pbFlags, WORD* pwHeight)
{
    *pbFlags = 0;
    *pwHeight = 0;
    FMTCODEATTRS attrs{};
    if (!FmtReadCodeAttrs(&attrs))
        return;
    if (const FMTCODEITEM* p = FmtFindCodeAttr(attrs, kTblItemRow); p != nullptr && p->bytes.size() >= 5) {
        *pbFlags = p->bytes[1];
        *pwHeight = WdsGetU16(p->bytes.data() + 2);
    }
}

void TrPutMargin(std::vector<BYTE>* pList, BYTE bTag, WORD wMargin, WORD wDefault)
{
    if (wMargin == wDefault) {
        pList->insert(pList->end(), {kFmtAttrRemove, bTag});
        return;
    }
    pList->insert(pList->end(), {kFmtAttrSet, bTag, BYTE(wMargin), BYTE(wMargin >> 8), bTag});
}

// A skewed table's first row gets a fixed height; with joined corners and a column skew its skewed
// column the width that meets the skewed row. Answers whether a column width was set.
bool TrSkewFirstRow(BYTE* pbFlags, WORD* pwHeight, BYTE bCurrentFlags, WORD wCurrentHeight, bool* pfSkewed)
{
    TBLLAYOUT& r = g_tblLayout;
    if ((g_fmt.bViewFlags & kTrWebView) != 0 || SHORT(r.skewAngles[0]) == 0)
        return false;
    const TBLPENDINGATTRS& p = g_tblPending;
    WORD wHeight = 0;
    if ((p.wRowMask & kTblPendRowHeight) != 0 && p.wRowHeight != 0)
        wHeight = p.wRowHeight;
    else if (wCurrentHeight != 0)
        wHeight = wCurrentHeight;
    else
        wHeight = WORD(g_fmt.lineAscent + g_fmt.lineDescent);
    (void)bCurrentFlags;
    r.skewedRowHeight = wHeight;
    *pwHeight = wHeight;
    *pbFlags = BYTE((*pbFlags & ~(kTblRowMaySpan | kTblRowHeightKind2)) | kTblRowFixedHeight);
    *pfSkewed = true;
    if ((r.skewFlags & kTrSkewJoined) == 0 || SHORT(r.skewAngles[1]) == 0 || g_fmt.cTableColumns <= 0)
        return false;
    const size_t iColumn = (r.skewFlags & kTrSkewLastColumn) != 0 ? size_t(g_fmt.cTableColumns - 1) : 0;
    if (r.tanFirst == 0.0)
        return false;
    TBLCOLUMN& c = g_fmtTbl.columnDefs[iColumn];
    c.width = WORD(std::fabs(double(wHeight) / r.tanFirst));
    c.widthFlags |= kTrColumnFixed;
    return true;
}

}  // namespace

// ---- Commands ------------------------------------------------------------------------------

int TableRowMarginTop(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    g_tblPending.wTopMargin = WORD(TrMeasure(*pToken, 0));
    g_tblPending.wRowMask |= kTblPendRowTop;
    return 0;
}

int TableRowMarginBottom(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    g_tblPending.wBottomMargin = WORD(TrMeasure(*pToken, 0));
    g_tblPending.wRowMask |= kTblPendRowBottom;
    return 0;
}

int TableRowHeight(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    TBLPENDINGATTRS& p = g_tblPending;
    const CQMToken& t = *pToken;
    const BYTE bKind = t.GetParamByte(0);
    p.wRowMask |= kTblPendRowHeight;
    p.bRowFlags &= BYTE(~(kTblRowFixedHeight | kTblRowAutoKinds));
    p.wRowHeight = TrHasNumber(t, 1) ? WORD(TrMeasure(t, 1)) : WORD(0);
    const DWORD cParams = t.m_cParams;
    switch (bKind) {
    case 1:
        if (cParams == 2)
            p.bRowFlags |= kTblRowFixedHeight;
        else
            p.wRowHeight = 0;
        break;
    case 2:
        if (cParams == 2)
            p.bRowFlags |= kTblRowFixedHeight | kTblRowHeightKind2;
        else
            p.wRowHeight = 0;
        break;
    case 0: {
        constexpr BYTE kAutoKind2 = 0x20;
        constexpr BYTE kAutoKind3 = 0x40;
        const LONG lKind = cParams == 3 && t.IsParamIntType(2) ? t.ParamValue(2) : 0;
        if (lKind == 2)
            p.bRowFlags |= kAutoKind2;
        else if (lKind == 3)
            p.bRowFlags |= kAutoKind3;
        p.wRowHeight = 0;
        break;
    }
    default: p.wRowHeight = 0; break;
    }
    return 0;
}

int TableRowNumberOfLines(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    TrPendFlag(kTblRowSingleLine, pToken->ParamValue(0) != 0, kTblPendRowLines);
    return 0;
}

int TableHeader(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    TrPendFlag(kTblRowHeader, pToken->ParamValue(0) == 1, kTblPendRowHeader);
    return 0;
}

int TableRowCanSpanPages(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    TrPendFlag(kTblRowMaySpan, pToken->ParamValue(0) == 1, kTblPendRowSpan);
    return 0;
}

// ---- The writer ----------------------------------------------------------------------------

void TblApplyPendingRowAttrs()
{
    if (g_tblPending.wRowMask != 0)
        TblWriteRowAttrs();
}

void TblWriteRowAttrs()
{
    const TBLPENDINGATTRS p = g_tblPending;
    if (p.wRowMask == 0)
        return;
    // The insertion point left where a raw move put it (a row moved to the next page comes back
    // so) has its line, and the table it stands in, established first.
    EngReformatLine();
    if (!TblInTable()) {
        g_tblPending = TBLPENDINGATTRS{};
        return;
    }
    const DWORD iCaretLine = g_eng.doc.aLists[kDspListLines].iCurrent;
    DWORD iFirstRowLine = iCaretLine;
    TBLCELLRANGE range{};
    WORD wFirst = TblCurrentRow(), wLast = TblCurrentRow();
    if (TblGetSelectedCellRange(&range)) {
        wFirst = WORD(range.iFirstRow);
        wLast = WORD(range.iLastRow);
    }
    const BYTE hBack = EngMarkSave();
    bool fColumnSet = false;
    bool fSkewed = false;
    for (DWORD dwRow = wFirst; dwRow <= wLast; ++dwRow) {
        if (TblGotoCell(WORD(dwRow), 0) != 0 || !TblInTable() || TblCurrentRow() != WORD(dwRow))
            break;
        // The row's start code stands before its first cell's text: from inside the cell (the
        // insertion point's own row) back to its start.
        FmtGotoCellStart();
        if (dwRow == wFirst)
            iFirstRowLine = g_eng.doc.aLists[kDspListLines].iCurrent;
        BYTE bCurrent = 0;
        WORD wCurrentHeight = 0;
        TrCurrentRowItem(&bCurrent, &wCurrentHeight);
        const bool fFlagsPending = (p.wRowMask & kTblPendRowFlagBits) != 0;
        BYTE bFlags = bCurrent;
        if (fFlagsPending) {
            if ((p.wRowMask & kTblPendRowHeight) != 0)
                bFlags &= kTblRowSingleLine | kTblRowHeader | kTblRowMaySpan;
            if ((p.wRowMask & kTblPendRowLines) != 0)
                bFlags &= BYTE(~kTblRowSingleLine);
            if ((p.wRowMask & kTblPendRowHeader) != 0)
                bFlags &= BYTE(~kTblRowHeader);
            if ((p.wRowMask & kTblPendRowSpan) != 0)
                bFlags &= BYTE(~kTblRowMaySpan);
            bFlags |= p.bRowFlags;
            if ((bCurrent & (kTblRowFixedHeight | kTblRowHeightKind2)) == kTblRowFixedHeight)
                bFlags &= BYTE(~kTblRowHeightKind2);
        }
        WORD wHeight = (p.wRowMask & kTblPendRowHeight) != 0 ? p.wRowHeight : wCurrentHeight;
        bool fSkewRow = false;
        if (dwRow == 0 && TrSkewFirstRow(&bFlags, &wHeight, bCurrent, wCurrentHeight, &fSkewRow))
            fColumnSet = true;
        fSkewed = fSkewed || fSkewRow;
        std::vector<BYTE> list;
        if (fFlagsPending || fSkewRow) {
            if (bFlags != 0) {
                const bool fHeight = (bFlags & (kTblRowFixedHeight | kTblRowAutoKinds)) != 0;
                const WORD w = fHeight ? wHeight : WORD(0);
                list.insert(list.end(), {kFmtAttrSet, kTblItemRow, bFlags, BYTE(w), BYTE(w >> 8), kTblItemRow});
            } else {
                list.insert(list.end(), {kFmtAttrRemove, kTblItemRow});
            }
        }
        if ((p.wRowMask & kTblPendRowTop) != 0)
            TrPutMargin(&list, kTblItemTopMargin, p.wTopMargin, kTblDefaultTopMargin);
        if ((p.wRowMask & kTblPendRowBottom) != 0)
            TrPutMargin(&list, kTblItemBottomMargin, p.wBottomMargin, kTblDefaultBottomMargin);
        list.push_back(kFmtAttrListEnd);
        if (FmtApplyCodeAttrs(kFmtAttrsUndoable, list.data(), UINT(list.size())) != 2)
            FmtLayOutBreakAgain();
    }
    // The skewed column's new width goes into the column codes; the joined-corners flag is off
    // meanwhile so that the write does not size the row again.
    if (fColumnSet) {
        const BYTE bSkew = g_tblLayout.skewFlags;
        g_tblLayout.skewFlags &= BYTE(~kTrSkewJoined);
        TblWriteColumnDefs();
        g_tblLayout.skewFlags = bSkew;
    }
    if (fSkewed)
        (void)TblRewriteTableCode();
    EngMarkReturn(hBack);
    g_tblPending = TBLPENDINGATTRS{};
    // The display's pass lays out from the insertion point's line and nothing it laid out before:
    // from a later line of the first changed row (a later cell's, a wrapped cell's later line, or
    // a row below in a selection) it may stop before the row's end: from a wrapped cell's later
    // line it neither gives the row its new height nor moves what follows. The rows are laid out
    // again here from the first changed row's start, the insertion point back where it stood.
    if (iCaretLine > iFirstRowLine) {
        TblRelayRows(0, 0, WORD(kTblNoCell - 1));
        EngReformatLine();
    }
    // A row's new height or margins move the rows below it and what follows the table, and its
    // other cells' frames reach the new height though their lines stay as they were: the whole
    // window is drawn again, not only the lines laid out anew.
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

void TblCopyRowAttrs(const ROWATTRS& attrs)
{
    TBLPENDINGATTRS& p = g_tblPending;
    p.bRowFlags = attrs.bFlags;
    p.wRowHeight = attrs.wHeight;
    p.wBottomMargin = attrs.wBottomMargin;
    p.wTopMargin = attrs.wTopMargin;
    p.wRowMask = kTblPendRowTop | kTblPendRowBottom | kTblPendRowHeight | kTblPendRowLines | kTblPendRowHeader;
    const WORD wSelection = g_eng.doc.wSelection;
    g_eng.doc.wSelection &= WORD(~kEngSelCellKind);
    TblWriteRowAttrs();
    g_eng.doc.wSelection = wSelection;
}

void TblSetRowStartCode(BYTE bCode)
{
    if (bCode == 0)
        bCode = kTblRowStart;
    if (TblGotoCell(TblCurrentRow(), 0) != 0 || !TblInTable())
        return;
    FmtGotoCellStart();
    const BYTE abList[] = {kFmtAttrListEnd};
    (void)FmtApplyCodeAttrs(1, abList, sizeof abList);
    const int cbBack = EngTextStepBackRaw();
    if (cbBack == 0)
        return;
    BYTE* pCode = EngCurText().pGapEnd;
    constexpr BYTE kLongBreak = 0xD0;
    if (pCode[0] == kLongBreak)
        pCode[1] = BYTE(kLongBreak - bCode);
    else
        pCode[0] = bCode;
    EngTextMoveForward(DWORD(cbBack));
    FmtMarkDocumentChanged();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

namespace {

int TrHardRowStart(BYTE bCode)
{
    if (!TblInTable())
        return 0;
    const WORD wRow = TblCurrentRow();
    if (wRow == 0 || wRow == kTblNoCell)
        return 0;
    const BYTE hBack = EngMarkSave();
    TblSetRowStartCode(bCode);
    EngMarkReturn(hBack);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

}  // namespace

int TableHardRow(CQMToken* /*pToken*/)
{
    return TrHardRowStart(kTblRowStartPage);
}

int TableHardColumnBreak(CQMToken* /*pToken*/)
{
    return TrHardRowStart(kTblRowStartColumn);
}

int TablePosition(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    const BYTE bKind = pToken->GetParamByte(0);
    if (bKind > kTrPositionLast)
        return 0;
    g_fmtTbl.tableAlign = bKind;
    if (bKind == kTrPositionLast && pToken->HasParam(1))
        g_fmtTbl.tablePos = WORD(TrMeasure(*pToken, 1));
    return 0;
}

bool TblRowIsHeader(WORD wRow)
{
    if (TblGotoCell(wRow, 0) != 0 || !TblInTable() || TblCurrentRow() != wRow)
        return false;
    FMTCODEATTRS a{};
    FmtGotoCellStart();
    if (!FmtReadCodeAttrs(&a))
        return false;
    const FMTCODEITEM* p = FmtFindCodeAttr(a, kTblItemRow);
    return p != nullptr && p->bytes.size() >= 3 && (p->bytes[1] & kTblRowHeader) != 0;
}

bool TblCurrentRowIsHeader()
{
    const WORD wRow = TblCurrentRow();
    if (!TblInTable() || wRow == kTblNoCell || TblCurrentColumn() == kTblNoCell)
        return false;
    const BYTE hHere = EngMarkHere();
    const bool fHeader = TblRowIsHeader(wRow);
    EngMarkReturn(hHere);
    return fHeader;
}
