// tbledit.cpp: entering tables, the jumps between tables, the table options, the formula modes and
// the ruler's column adjustments, on the formatter's code steps and the table state.
#include "tables/tbledit.h"
#include "tables/mouseseams.h"

#include "cmdnumbers.h"
#include "commands/dates.h"
#include "commands/history.h"
#include "core/token.h"
#include "display/viewpos.h"
#include "engine/enghooks.h"
#include "engine/redrawflags.h"
#include "engine/reformat.h"
#include "engine/docoptions.h"
#include "engine/engdate.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "format/breaks/tblstate.h"
#include "format/cmdseams.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "platform/maker/wds/wds.h"
#include "tables/recalc.h"
#include "tables/tblcreate.h"
#include "tables/tbljoin.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tables/tblstruct.h"
#include "tables/toolkeyseams.h"
#include "tables/ui/xcmds.h"
#include "display/dspstate.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr WORD kTeTableDefinition = 0x2AD4;   // a table's definition code
constexpr WORD kTeFloatingBegin = 0x44D4;     // a floating cell's begin code
constexpr WORD kTeTopOrEnd = 0;               // the code steps' answer at the end or the top

constexpr WORD kTeColumnListEnd = 0x2BD4;     // the end of a table's column list

bool TeIsTarget(WORD w)
{
    return w == kTeTableDefinition || w == kTeFloatingBegin;
}

// Having stepped over a definition or begin code (forward, or forward again after a backward
// search), the insertion point goes into what it begins: a table's cell (0, 0), or just after
// the floating cell's begin code.
void TeEnter(WORD wFound)
{
    if (wFound == kTeTableDefinition)
        (void)TblGotoCell(0, 0);
}

// Whether the insertion point stands at the start of its cell: between the cell's break and the
// place a move into the cell reaches (the formatting codes at its head passed over).
bool TeAtCellStart()
{
    const DWORD dwHere = EngTextCursorOffset();
    const BYTE hBack = EngMarkSave();
    (void)TblGotoCell(TblCurrentRow(), TblCurrentColumn());
    const DWORD dwEntered = EngTextCursorOffset();
    FmtGotoCellStart();
    const DWORD dwBreak = EngTextCursorOffset();
    EngMarkReturn(hBack);
    return dwHere >= dwBreak && dwHere <= dwEntered;
}

void TeSetOption(BYTE bOption, bool fSet)
{
    if (!TblInTable())
        return;
    if (fSet)
        g_fmtTbl.tableFlags |= bOption;
    else
        g_fmtTbl.tableFlags &= BYTE(~bOption);
}

// The document-information packet and its string fields.
constexpr BYTE kTeInfoPacketType = 3;
constexpr LONG kTeInfoFieldBytes = 322;
constexpr size_t kTeInfoFieldChars = kTeInfoFieldBytes / 2;
constexpr WORD kTeNoticeNoInfo = 20508;
constexpr WORD kTeNoticeShortInfo = 25;
// Query 0x411B: the date and time stored at offset 4 (a DATEREC's 10 bytes).
constexpr WORD kTeInfoDateQuery = 0x411B;
constexpr LONG kTeInfoDateAt = 4;
constexpr LONG kTeInfoDateBytes = 10;
// Each query's field offset in the packet.
constexpr std::array<std::pair<WORD, LONG>, 7> kTeInfoFields{{
    {0x411C, 760}, {0x411D, 516}, {0x411E, 14}, {0x411F, 152}, {0x4120, 1082}, {0x4121, 194}, {0x4122, 638},
}};

// Seeks the code wCode backward from the insertion point, else forward from there: true with the
// insertion point just after the code found; false with it back where it was.
bool TeSeekNearest(WORD wCode)
{
    const BYTE hBack = EngMarkSave();
    if (EngFindCodeBack(wCode) == 0) {
        (void)FmtCodeAdvance();
        EngMarkFree(hBack);
        return true;
    }
    EngMarkReturn(hBack);
    const BYTE hAgain = EngMarkSave();
    if (EngFindCodeForward(wCode) == 0) {
        EngMarkFree(hAgain);
        return true;
    }
    EngMarkReturn(hAgain);
    return false;
}

// The ruler's adjustment: a column width set since TableAdjustBegin. It is kept here rather than
// in the table's position byte, so that a definition written during the drag never carries it.
bool g_fTeAdjusting = false;

constexpr BYTE kTeWebView = 0x01;             // FMTSTATE::bViewFlags: the web layout view
constexpr BYTE kTeAlignFull = 3;              // table position kinds: full width,
constexpr BYTE kTeAlignAbsolute = 4;          //   at an absolute position
constexpr LONG kTeWebWidthPixels = 2;         // WebTableProperties: TableWidthType pixels

int TeColumnCount()
{
    return std::clamp(g_fmt.cTableColumns, 0, int(kFmtTableMaxColumns));
}

// A measure parameter in document units (an integer cell as it stands).
LONG TeMeasure(const CQMToken& t, UINT i)
{
    return t.IsParamIntType(i) ? t.ParamValue(i) : LONG(WORD(t.GetParamMeasure(i)));
}

// A width in document units as a relative width: the view's pixels, at least 1.
WORD TeRelativeWidth(LONG lWidth)
{
    // Without a view a pixel is a unit, as VwMulViewUnit takes it back.
    const DWORD dwUnits = DWORD(std::max<LONG>(lWidth, 0));
    const DWORD dw = g_dsp.pView != nullptr ? VwDocToPixelsX(g_dsp.pView, dwUnits) : dwUnits;
    return WORD(std::clamp<DWORD>(dw, 1, 0xFFFF));
}

}  // namespace

TOKENPARAM* TblDocInfoQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    LONG lOffset = -1;
    for (const auto& [wQuery, lAt] : kTeInfoFields) {
        if (wQuery == wNumber)
            lOffset = lAt;
    }
    if (lOffset < 0 && wNumber != kTeInfoDateQuery)
        return nullptr;
    PFXAREA* pArea = PfxBoundArea() != nullptr ? PfxBoundArea() : g_eng.pfx.pArea;
    const DWORD dwId = pArea != nullptr ? getPrefix(pArea, kTeInfoPacketType, 0) : 0;
    if (dwId == 0) {
        (void)EngQueueNoticeCode(kTeNoticeNoInfo);
        return nullptr;
    }
    if (wNumber == kTeInfoDateQuery) {
        // The stored date and time, under the language's default date format.
        std::array<BYTE, kTeInfoDateBytes> ab{};
        if (readPrefixData(pArea, dwId, kTeInfoDateAt, ab.data(), kTeInfoDateBytes) < kTeInfoDateBytes) {
            (void)EngQueueNoticeCode(kTeNoticeShortInfo);
            return nullptr;
        }
        const DATEREC date{WdsGetU16(ab.data()), ab[2], ab[3], ab[4], ab[5], ab[6], ab[7], 0};
        std::array<WCHAR16, kTeInfoFieldChars + 1> text{};
        (void)EngFormatDateTime(EdtDefaultDateFormat(), &date, text.data(), UINT(text.size()), 0);
        text.back() = 0;
        return EngParamCellString(text.data(), pnCount);
    }
    std::array<BYTE, kTeInfoFieldBytes> field{};
    if (readPrefixData(pArea, dwId, lOffset, field.data(), kTeInfoFieldBytes) < kTeInfoFieldBytes) {
        (void)EngQueueNoticeCode(kTeNoticeShortInfo);
        return nullptr;
    }
    // The field comes from a file: it is taken up to its first 0 or its size, whichever is first.
    std::array<WCHAR16, kTeInfoFieldChars + 1> text{};
    for (size_t i = 0; i < kTeInfoFieldChars; ++i) {
        const WCHAR16 ch = WCHAR16(field[2 * i] | (field[2 * i + 1] << 8));
        if (ch == 0)
            break;
        text[i] = ch;
    }
    return EngParamCellString(text.data(), pnCount);
}

int TablePosNextTable(CQMToken* /*pToken*/)
{
    const BYTE hBack = EngMarkSave();
    EdtRecordCursorHistory(kEdtHistoryCursor);
    // Out of the current table first, so that its own codes are not met again.
    (void)TblForwardOutOfTable();
    for (;;) {
        const DWORD dwAt = EngTextCursorOffset();
        const WORD w = FmtCodeAdvance();
        if (TeIsTarget(w)) {
            EngMarkFree(hBack);
            TeEnter(w);
            TblFinishMove();
            return 0;
        }
        if (w == kTeTopOrEnd || EngTextCursorOffset() == dwAt)
            break;
    }
    EngMarkReturn(hBack);
    TblFinishMove();
    return 0;
}

int TablePosPreviousTable(CQMToken* /*pToken*/)
{
    const BYTE hBack = EngMarkSave();
    EdtRecordCursorHistory(kEdtHistoryCursor);
    if (TblInTable() && TblCurrentRow() != kTblNoCell) {
        const bool fAtStart = TeAtCellStart();
        (void)TblGotoCell(0, 0);
        if (fAtStart) {
            // Back over this table's definition, so that the search finds the one before.
            while (TblInTable()) {
                if (FmtCodeRetreat() == kTeTopOrEnd)
                    break;
            }
        }
    }
    for (;;) {
        const DWORD dwAt = EngTextCursorOffset();
        const WORD w = FmtCodeRetreat();
        if (TeIsTarget(w)) {
            (void)FmtCodeAdvance();
            EngMarkFree(hBack);
            TeEnter(w);
            TblFinishMove();
            return 0;
        }
        if (w == kTeTopOrEnd || EngTextCursorOffset() == dwAt)
            break;
    }
    EngMarkReturn(hBack);
    TblFinishMove();
    return 0;
}

int TableInsertAutoRow(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    const LONG lState = pToken->ParamValue(0);
    if (lState == 0 || lState == 1)
        TeSetOption(kTblOptNoAutoRow, lState == 0);
    return 0;
}

int TableDisableCellLocks(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    TeSetOption(kTblOptLocksOff, pToken->ParamValue(0) == 1);
    return 0;
}

int TableEdit(CQMToken* /*pToken*/)
{
    const bool fIn = TblInTable() && TblCurrentRow() != kTblNoCell && TblCurrentColumn() != kTblNoCell;
    const WORD wRow = fIn ? TblCurrentRow() : WORD(0);
    const WORD wColumn = fIn ? TblCurrentColumn() : WORD(0);
    if (!TeSeekNearest(kTeColumnListEnd))
        return 0;
    (void)TblGotoCell(wRow, wColumn);
    (void)TblRememberCell();
    TblFinishMove();
    return 0;
}

int FloatingCellEdit(CQMToken* /*pToken*/)
{
    if (TeSeekNearest(kTeFloatingBegin))
        TblFinishMove();
    return 0;
}

BOOL TblFormulaPointing()
{
    return (g_bTblTools & kTblToolPointMode) != 0 ? TRUE : FALSE;
}

int TableFormulaEntryMode(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    if (pToken->ParamValue(0) != 0)
        g_bTblFormulaFlags |= kTblCalcFormulaEntry;
    else
        g_bTblFormulaFlags &= BYTE(~kTblCalcFormulaEntry);
    return 0;
}

bool TblAdjustPending()
{
    return g_fTeAdjusting;
}

int TableAdjustBegin(CQMToken* /*pToken*/)
{
    ++g_eng.cRefreshHold;
    if (g_engHooks.pfnFlushDocumentChanged != nullptr)
        (void)g_engHooks.pfnFlushDocumentChanged();
    return 0;
}

int TableAdjustColumnWidth(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(1) || !TblInTable())
        return 0;
    const LONG lColumn = pToken->ParamValue(0);
    if (lColumn < 0 || lColumn >= TeColumnCount())
        return 0;
    const LONG lWidth = std::clamp<LONG>(TeMeasure(*pToken, 1), 1, 0xFFFF);
    g_fTeAdjusting = true;
    TBLCOLUMN& c = g_fmtTbl.columnDefs[size_t(lColumn)];
    const BYTE bKind = c.widthFlags & kTblWidthKindMask;
    if (bKind == kTblWidthRelative || bKind == kTblWidthPercent) {
        // The stored width is the view's pixels; a percentage column becomes a relative one.
        c.storedWidth = TeRelativeWidth(lWidth);
        c.widthFlags = BYTE((c.widthFlags & ~kTblWidthKindMask) | kTblWidthRelative);
    }
    c.width = WORD(lWidth);
    return 0;
}

int TableAdjustPosition(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0) || !TblInTable())
        return 0;
    const LONG lPos = TeMeasure(*pToken, 0);
    g_fmtTbl.tableAlign = kTeAlignAbsolute;
    g_fmtTbl.tablePos = WORD(std::clamp<LONG>(lPos, 0, 0xFFFF));
    (void)TblRewriteTableCode();
    TblRelayRows(0, 0, WORD(kTblNoCell - 1));
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

int TableAdjustEnd(CQMToken* /*pToken*/)
{
    if (g_fTeAdjusting) {
        g_fTeAdjusting = false;
        if (TblInTable()) {
            const bool fWeb = (g_fmt.bViewFlags & kTeWebView) != 0;
            LONG lSum = 0;
            if (fWeb) {
                for (int i = 0; i < TeColumnCount(); ++i) {
                    TBLCOLUMN& c = g_fmtTbl.columnDefs[size_t(i)];
                    c.storedWidth = TeRelativeWidth(c.width);
                    c.widthFlags = BYTE((c.widthFlags & ~kTblWidthKindMask) | kTblWidthRelative);
                    lSum += c.storedWidth;
                }
            }
            TblWriteColumnDefs();
            if (fWeb) {
                CQMToken tok(kCmdWebTableProperties);
                if (tok.SetParamCount(5) != 0) {
                    (void)tok.SetParamInteger(3, kTeWebWidthPixels);
                    (void)tok.SetParamMeasure(4, lSum);
                    (void)tok.Send();
                }
                g_fmtTbl.tableAlign = kTeAlignFull;
                (void)TblRewriteTableCode();
            }
            // The lines laid out before hold the old cell edges.
            TblRelayRows(0, 0, WORD(kTblNoCell - 1));
            DspRequestWholeRedraw(&g_eng.redraw.flags);
        }
    }
    EngRefreshHoldRelease();
    return 0;
}
