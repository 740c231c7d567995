// tblskew.cpp: the skew commands, the skew palette's entry and the style-supplied settings of a
// table's layout record (see tblskew.h).
#include "tables/tblskew.h"
#include "tables/tbljoin.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/codeattrs.h"
#include "engine/pfxcache.h"
#include "engine/redrawflags.h"
#include "tables/tablerecord.h"
#include "tables/tblcreate.h"
#include "tables/tbllines.h"
#include "tables/tblnav.h"
#include "tables/tblrows.h"
#include "tables/tblsplitjoin.h"
#include "tables/styleapply.h"
#include "tables/tblstyles.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr BYTE kSkWebView = 0x01;            // FMTSTATE::bViewFlags: skew handling is off
constexpr double kSkWholeUnit = 1e-6;        // a product this near a whole unit is that unit

bool SkHandlingOff()
{
    return (g_fmt.bViewFlags & kSkWebView) != 0;
}

double SkTangent(double dDegrees)
{
    return std::tan(dDegrees * std::numbers::pi / 180.0);
}

bool SkInRange(LONG l)
{
    return l >= -kTblSkewMaxAngle && l <= kTblSkewMaxAngle;
}

// A whole-number parameter: an integer cell as it is, a measure or real cell truncated; 0 for an
// absent cell or one that holds no finite number.
LONG SkValue(const CQMToken& t, UINT i)
{
    if (!t.HasParam(i))
        return 0;
    if (t.IsParamIntType(i) || t.IsParamEnum(i))
        return t.ParamValue(i);
    if (!t.IsParamNumeric(i) && !t.IsParamMeasure(i))
        return t.ParamValue(i);
    const double d = std::trunc(t.Param(i).GetDouble());
    if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0)
        return 0;
    return LONG(d);
}

// A height parameter: integer cells are document units, measures are converted to them.
WORD SkHeight(const CQMToken& t, UINT i)
{
    if (t.IsParamIntType(i))
        return WORD(t.ParamValue(i));
    return WORD(t.GetParamMeasure(i));
}

bool SkHasNumber(const CQMToken& t, UINT i)
{
    return t.HasParam(i) && (t.IsParamIntType(i) || t.IsParamMeasure(i) || t.IsParamNumeric(i));
}

// The skew part of the layout record. The commands that move through the table may pass the
// definition again, which reads the record from the code; a flag command's change that still
// waits for the definition rewrite is kept across such moves by taking this part up first and
// putting it back after.
struct SKEWPART {
    std::array<WORD, 2> angles;
    BYTE flags;
    WORD height;
    double tanRow, tanColumn;
    BYTE settings, changes;
    std::array<WORD, 2> bands;
};

SKEWPART SkTake()
{
    const TBLLAYOUT& r = g_tblLayout;
    return {r.skewAngles, r.skewFlags, r.skewedRowHeight, r.tanFirst, r.tanSecond, r.bSettings, r.bChange, r.altBands};
}

void SkPut(const SKEWPART& s)
{
    TBLLAYOUT& r = g_tblLayout;
    r.skewAngles = s.angles;
    r.skewFlags = s.flags;
    r.skewedRowHeight = s.height;
    r.tanFirst = s.tanRow;
    r.tanSecond = s.tanColumn;
    r.bSettings = s.settings;
    r.bChange = s.changes;
    r.altBands = s.bands;
}

// The skew is the table's own from now on: the style's no longer applies.
void SkOwn(SKEWPART* p)
{
    p->changes |= kTblChangedSkew;
    p->settings &= BYTE(~kTblFollowSkew);
}

void SkSetFlag(SKEWPART* p, BYTE bFlag, bool fSet)
{
    p->flags = fSet ? BYTE(p->flags | bFlag) : BYTE(p->flags & ~bFlag);
}

// A flag command's change waits for the definition's pending rewrite: the table is laid out
// again once it is written (TblTakeSkewChange).
bool g_fSkSkewRelayDue = false;

// Every row laid out again with the skew the rewritten definition gives the table (its first
// line takes it into the table's record, each cell its lean), and the window drawn anew.
void SkRelay()
{
    TblRelayRows(0, 0, WORD(kTblNoCell - 1));
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

// The definition written now from the record, and no pending change left to write it again.
void SkRewriteNow(const SKEWPART& s)
{
    SkPut(s);
    (void)TblRewriteTableCode();
    g_eng.wPendingTableGroup = 0;
}

// The height the first row takes from the joined corner of a negative column skew; 0 when the
// corners are not joined, the column does not lean that way or skew handling is off.
WORD SkJoinedHeight(SKEWPART* p)
{
    const SHORT nColumn = SHORT(p->angles[1]);
    if (SkHandlingOff() || (p->flags & kTblSkewJoinedCorners) == 0 || nColumn >= 0)
        return 0;
    p->tanColumn = TblSkewColumnTangent(nColumn);
    return TblSkewCornerHeight(TblSkewedColumnWidth(p->flags), nColumn);
}

// The first row's item 0x80: the fixed height wHeight, its other flags kept but "may span pages"
// and the second height kind. The insertion point stands at the start of cell (0, 0).
void SkFixFirstRowHeight(WORD wHeight)
{
    BYTE bFlags = 0;
    FMTCODEATTRS attrs{};
    if (FmtReadCodeAttrs(&attrs)) {
        const FMTCODEITEM* pItem = FmtFindCodeAttr(attrs, kTblItemRow);
        if (pItem != nullptr && pItem->bytes.size() >= 5)
            bFlags = pItem->bytes[1];
    }
    bFlags = BYTE((bFlags & ~(kTblRowMaySpan | kTblRowHeightKind2)) | kTblRowFixedHeight);
    const BYTE list[] = {kFmtAttrSet, kTblItemRow, bFlags, BYTE(wHeight), BYTE(wHeight >> 8), kTblItemRow,
                         kFmtAttrListEnd};
    (void)FmtApplyCodeAttrs(1, list, UINT(sizeof list));
}

void SkRow(const CQMToken& t)
{
    SKEWPART s = SkTake();
    const SHORT nAngle = TblSkewAngle(SkValue(t, 0));
    s.angles[0] = WORD(nAngle);
    s.tanRow = TblSkewRowTangent(nAngle);
    const BYTE hBack = EngMarkSave();
    if (nAngle != 0 && TblGotoCell(0, 0) == 0 && TblInTable() && TblCurrentRow() == 0 && TblCurrentColumn() == 0) {
        FmtGotoCellStart();
        WORD wHeight = WORD(g_fmt.lineAscent + g_fmt.lineDescent);
        if (const WORD wJoined = SkJoinedHeight(&s); wJoined != 0)
            wHeight = wJoined;
        if (SkHasNumber(t, 1))
            wHeight = SkHeight(t, 1);
        SkFixFirstRowHeight(wHeight);
        s.height = wHeight;
    }
    SkOwn(&s);
    SkRewriteNow(s);
    // A skewed first row stands alone: nothing of it reaches into row 1.
    if (nAngle != 0)
        TblEndRowJoinsBelow(0);
    EngMarkReturn(hBack);
    SkRelay();
}

void SkColumn(const CQMToken& t)
{
    SKEWPART s = SkTake();
    const LONG lWhich = SkValue(t, 0);
    const SHORT nAngle = TblSkewAngle(SkValue(t, 1));
    s.angles[1] = WORD(nAngle);
    s.tanColumn = TblSkewColumnTangent(nAngle);
    SkSetFlag(&s, kTblSkewLastColumn, nAngle != 0 && lWhich == 2);
    SkOwn(&s);
    SkRewriteNow(s);
    // The skewed column is a column of its own in every row: a join reaching into it is cut
    // where the first column ends or the last begins.
    if (nAngle != 0 && TblInTable() && g_fmt.cTableColumns > 1)
        TblCutJoinsAt(lWhich == 2 ? WORD(g_fmt.cTableColumns - 1) : WORD(1));
    SkRelay();
}

void SkJoinCorners(const CQMToken& t)
{
    SKEWPART s = SkTake();
    SkSetFlag(&s, kTblSkewJoinedCorners, SkValue(t, 0) != 0);
    SkOwn(&s);
    const WORD wJoined = SHORT(s.angles[0]) != 0 ? SkJoinedHeight(&s) : WORD(0);
    if (wJoined == 0) {
        SkPut(s);
        g_fSkSkewRelayDue = true;
        return;
    }
    s.height = wJoined;
    SkRewriteNow(s);
    SkRelay();
}

// A flag set or cleared by the state in parameter iState, for the pending definition rewrite.
void SkFlag(const CQMToken& t, UINT iState, BYTE bFlag)
{
    SKEWPART s = SkTake();
    SkSetFlag(&s, bFlag, SkValue(t, iState) != 0);
    SkOwn(&s);
    SkPut(s);
    g_fSkSkewRelayDue = true;
}

// Column 1 squares the skewed row's first column, 2 its last; any other value changes nothing.
void SkSquare(const CQMToken& t)
{
    const LONG lWhich = SkValue(t, 0);
    if (lWhich != 1 && lWhich != 2)
        return;
    SkFlag(t, 1, lWhich == 1 ? kTblSkewSquareFirst : kTblSkewSquareLast);
}

}  // namespace

SHORT TblSkewAngle(LONG lDegrees)
{
    return SkInRange(lDegrees) ? SHORT(lDegrees) : SHORT(0);
}

double TblSkewRowTangent(SHORT nAngle)
{
    if (nAngle == 0 || !SkInRange(nAngle))
        return 1.0;
    return SkTangent(90.0 - nAngle);
}

double TblSkewColumnTangent(SHORT nAngle)
{
    if (nAngle == 0 || !SkInRange(nAngle))
        return 1.0;
    return SkTangent(nAngle);
}

WORD TblSkewedColumnWidth(BYTE bFlags)
{
    const int cColumns = g_fmt.cTableColumns;
    if (cColumns <= 0)
        return 0;
    const int i = (bFlags & kTblSkewLastColumn) != 0 ? cColumns - 1 : 0;
    return g_fmtTbl.columnDefs[size_t(i)].width;
}

WORD TblSkewCornerHeight(WORD wColumnWidth, SHORT nColumnAngle)
{
    if (nColumnAngle == 0 || !SkInRange(nColumnAngle))
        return 0;
    double d = -(double(wColumnWidth) * SkTangent(nColumnAngle));
    if (const double dWhole = std::round(d); std::fabs(d - dWhole) < kSkWholeUnit)
        d = dWhole;
    d = std::trunc(d);
    if (d <= 0)
        return 0;
    return d >= 65535.0 ? WORD(0xFFFF) : WORD(d);
}

bool TblTakeSkewChange()
{
    const bool fDue = g_fSkSkewRelayDue;
    g_fSkSkewRelayDue = false;
    return fDue;
}

int TableSkew(CQMToken* pToken)
{
    if (pToken == nullptr || !TblInTable())
        return 0;
    const CQMToken& t = *pToken;
    switch (t.m_wNumber) {
    case kCmdTableSkewRow: SkRow(t); break;
    case kCmdTableSkewColumn: SkColumn(t); break;
    case kCmdTableSkewRowText: SkFlag(t, 0, kTblSkewRowText); break;
    case kCmdTableSkewColumnText: SkFlag(t, 0, kTblSkewColumnText); break;
    case kCmdTableSkewJoinCorners: SkJoinCorners(t); break;
    case kCmdTableSquareSkewedRow: SkSquare(t); break;
    default: break;
    }
    g_fmt.bLineState &= BYTE(~kFmtLineActive);
    return 0;
}

int TblSetSkew(const TBLSKEW& skew)
{
    const LONG lWhich = skew.nColumnKind == 2 ? 2 : 1;
    (void)TokSendIntegers(kCmdTableSkewColumn, {lWhich, skew.fColumns != 0 ? LONG(skew.nColumnAngle) : 0});
    (void)TokSendIntegers(kCmdTableSkewJoinCorners, {skew.fJoinCorners != 0 ? 1 : 0});
    (void)TokSendIntegers(kCmdTableSkewRow, {skew.nRowKind != 0 ? LONG(skew.nRowAngle) : 0});
    return 0;
}

void TblLayoutApplyStyle(const TBLSTYLE* pStyle)
{
    if (pStyle == nullptr || SkHandlingOff())
        return;
    TblLayoutTakeStyle(*pStyle);
}

void TblLayoutApplyStylePacket()
{
    const WORD wPacket = g_tblLayout.stylePacket;
    if (wPacket == 0 || g_eng.pfx.pArea == nullptr || SkHandlingOff())
        return;
    LONG lSize = 0;
    BYTE* p = PfxReadWholePacket(g_eng.pfx.pArea, wPacket, &lSize);
    if (p == nullptr)
        return;
    TBLSTYLE style{};
    const bool fRead = lSize > 0 && TblStyleParse(p, size_t(lSize), &style);
    EngHeapFree(p);
    if (fRead)
        TblLayoutApplyStyle(&style);
}
