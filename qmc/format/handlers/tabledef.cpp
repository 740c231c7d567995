// tabledef.cpp: the table definition code 0xD4/0x2A forward and back, its saved area and line
// geometry, and the table's column code 0xD4/0x2B.
#include "format/handlers/tabledef.h"

#include "engine/enghooks.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "docwnd/webtable.h"
#include "display/lines/dsplists.h"
#include "engine/adoption.h"
#include "engine/brackets.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/groupseams.h"
#include "engine/internal.h"
#include "engine/pfxcache.h"
#include "engine/linestyles.h"
#include "engine/listtable.h"
#include "engine/markers.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/breaks/breakutil.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/rowhooks.h"
#include "format/breaks/tablerows.h"
#include "format/breaks/tblstate.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/groupseams.h"
#include "format/handlers/handlercode.h"
#include "engine/fmtgroupstate.h"
#include "format/interp/interp.h"
#include "platform/maker/wds/wds.h"
#include "tables/tblcolumn.h"
#include "tables/tbllayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr UINT kTdFixedBytes = 45;
constexpr int kTdDeleteNested = 2;       // the interpreter deletes the code with its contents
constexpr BYTE kTdTableGroup = 0xD4;
constexpr BYTE kTdDefinition = 0x2A;     // subgroups of the table codes
constexpr BYTE kTdColumns = 0x2B;
constexpr BYTE kTdTableCode = 0x2C;
constexpr BYTE kTdCellCode = 0x18;       // the plain code 0xE0/0x18 a dissolved cell break becomes
constexpr WORD kTdParaStyleCode = 0x04DD;
constexpr UINT kTdFixedData = 8;         // flags, alignment, position, four bytes
constexpr UINT kTdBorderPackets = 5;     // packet ids the code supplies
constexpr BYTE kTdFlagLineState = 0x10;  // record flag: the line state's bit 0x01 was set
constexpr BYTE kTdFlagHeaderPage = 0x01; // record flag: a page with a header, columns level
constexpr BYTE kTdSgmlTableStart = 0x40;
constexpr BYTE kTdSgmlTableTagging = 0x10;
constexpr WORD kTdNoRow = 0xFFFF;
constexpr BYTE kTdWebView = 0x01;        // FMTSTATE::bViewFlags: the document shows as a web page
// Offsets of the saved area.
constexpr UINT kTdSaveColumns = 13;      // the first column record
constexpr UINT kTdSaveTail = 32;         // packet ids, web-table words and bytes, line geometry

BYTE* TdPutWord(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
    return p + 2;
}

bool TdIsTableCode(WORD w)
{
    const BYTE bSub = BYTE(w >> 8);
    return BYTE(w) == kTdTableGroup && (bSub == kTdDefinition || bSub == kTdColumns || bSub == kTdTableCode);
}

// Deletes the code after the cursor for the walk below. The walk is the formatter's own tidying
// of the text it lays out, not an edit: the code goes from the text for good, never into a run
// kept for undo (kept, it would stay in front of the cursor and the walk would keep writing
// deletion brackets, hiding the text it passes).
WORD TdDeleteCode()
{
    RAISED<BYTE> silent(g_eng.cSilent);
    return EngDeleteCodeCore(0);
}

// A definition inside an open table: the inner table becomes plain text. The walk runs from the
// definition itself; 5 when the inner table's end was met, 0 at the end of the text.
int TdDissolveInnerTable()
{
    const BYTE hMark = EngMarkSave();
    int iResult = 0;
    bool fFirstRow = true;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (TdIsTableCode(w)) {
            // A table code's contents are its data: it goes whole.
            if (TdDeleteCode() == 0)
                break;
            continue;
        }
        if (EngCallHook(g_engHooks.pfnIsNotTableEnd, 1, w) == 0) {
            (void)TdDeleteCode();
            iResult = ActInterpretNext;
            break;
        }
        // A row end is also a cell end: it is asked first.
        if (EngCallHook(g_engHooks.pfnTableNotRowBreak, 1, w) == 0) {
            (void)TdDeleteCode();
            if (!fFirstRow) {
                EngInsertByte(kCodeHardReturn);
                (void)FmtCodeAdvance();
            }
            fFirstRow = false;
            continue;
        }
        if (EngCallHook(g_engHooks.pfnIsNotCellBreak, 1, w) == 0) {
            (void)TdDeleteCode();
            FmtInsertE0Code(kTdCellCode);
            (void)FmtCodeAdvance();
            continue;
        }
        const DWORD dwBefore = EngTextCursorOffset();
        (void)FmtCodeAdvance();
        (void)FmtAdvanceCharRun();
        if (EngTextCursorOffset() == dwBefore)
            break;
    }
    EngMarkSeekFree(hMark);
    return iResult;
}

// The previous table's column count: the columns its definition code decoded.
UINT TdPreviousColumns()
{
    return UINT(std::clamp(g_fmt.cTableColumns, 0, int(kFmtTableMaxColumns)));
}

// The previous table values into the saved area (FmtTableDefSavedSize(cColumns) bytes, cColumns
// the previous table's column count).
void TdSaveTable(BYTE* p, UINT cColumns)
{
    const FMTTABLESTATE& t = g_fmtTbl;
    p = TdPutWord(p, WORD(cColumns));
    p = TdPutWord(p, WORD(g_fmt.iCellColumn));
    *p++ = t.columnsByte;
    *p++ = t.tableFlags;
    *p++ = t.tableAlign;
    p = TdPutWord(p, t.tablePos);
    for (BYTE b : t.tableBytes)
        *p++ = b;
    for (UINT i = 0; i < cColumns; ++i)
        p = EngCallHook(g_fmtRowHooks.pfnColumnWrite, p, p, t.columnDefs[i]);
    for (WORD w : t.packetIds)
        p = TdPutWord(p, w);
    for (WORD w : t.webWords)
        p = TdPutWord(p, w);
    for (BYTE b : t.webBytes)
        *p++ = b;
    (void)FmtSaveLineGeometry(p);
}

// The saved values back (stepping back over the definition): the previous table's state with its
// columns. False when the code holds no whole saved area or one whose column count does not match
// its size (a damaged definition, passed over going forward).
bool TdTakeSaved(const BYTE* p, UINT cbSaved)
{
    if (cbSaved < kTdSaveColumns + kTdSaveTail)
        return false;
    const UINT cColumns = (cbSaved - kTdSaveColumns - kTdSaveTail) / kTblColumnSavedSize;
    if (cColumns > kTblMaxColumns || FmtTableDefSavedSize(cColumns) != cbSaved || FmtGetWord(p) != cColumns)
        return false;
    FMTTABLESTATE& t = g_fmtTbl;
    g_fmt.cTableColumns = int(cColumns);
    g_fmt.iCellColumn = FmtGetWord(p + 2) == kTdNoRow ? -1 : int(FmtGetWord(p + 2));
    t.columnsByte = p[4];
    t.tableFlags = p[5];
    t.tableAlign = p[6];
    t.tablePos = FmtGetWord(p + 7);
    for (UINT i = 0; i < t.tableBytes.size(); ++i)
        t.tableBytes[i] = p[9 + i];
    p += kTdSaveColumns;
    for (UINT i = 0; i < cColumns; ++i, p += kTblColumnSavedSize)
        EngCallHook(g_fmtRowHooks.pfnColumnRead, p, &t.columnDefs[i]);
    for (WORD& w : t.packetIds) {
        w = FmtGetWord(p);
        p += 2;
    }
    for (WORD& w : t.webWords) {
        w = FmtGetWord(p);
        p += 2;
    }
    for (BYTE& b : t.webBytes)
        b = *p++;
    g_fmt.wParaLeft = FmtGetWord(p);
    g_fmt.wParaRight = FmtGetWord(p + 2);
    g_fmt.wLimitLeft = FmtGetWord(p + 4);
    g_fmt.wLimitRight = FmtGetWord(p + 6);
    return true;
}

// The tangent of an angle in degrees as a skew factor: exactly 1.0 for 0; a factor of 0 or one
// that is not finite (90 degrees and its neighbours) means no skew and is kept as 0.
double TdSkewFactor(double dDegrees, bool fComplement)
{
    if (dDegrees == 0)
        return 1.0;
    const double d = std::tan((fComplement ? 90.0 - dDegrees : dDegrees) * std::numbers::pi / 180.0);
    return std::isfinite(d) && std::fabs(d) > 1e-9 && std::fabs(d) < 32767.0 ? d : 0.0;
}

// The record's flag 0x01: the current page has a header area and, with columns on, the current
// column is the set's last (the column number equals the column count).
bool TdHeaderPage()
{
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return false;
    const bool bHeader = (pPage->areaIds[kDpAreaHeaderA] & kDpAreaNoneBit) == 0 ||
                         (pPage->areaIds[kDpAreaHeaderB] & kDpAreaNoneBit) == 0;
    if (!bHeader)
        return false;
    return g_fmt.iColumn == 0 || g_fmt.iColumn == g_fmt.cColumns;
}

// The table style packet among the code's ids past the border packets: the last of packet type
// 'i'; its slot in *piSlot. 0 when there is none.
WORD TdStylePacket(const FMTHCODE& c, UINT* piSlot)
{
    WORD wId = 0;
    if (g_eng.pfx.pArea == nullptr)
        return 0;
    for (UINT i = kTdBorderPackets; i < c.nIds; ++i) {
        const WORD w = FmtGetWord(c.pIds + 2 * i);
        if (w != 0 && getPrefixType(g_eng.pfx.pArea, w) == kPfxTypeTableStyle) {
            wId = w;
            *piSlot = i;
        }
    }
    return wId;
}

// The code's optional fields after its column block, each only when it lies inside the data.
void TdReadOptional(const BYTE* p, UINT cb)
{
    TBLLAYOUT& r = g_tblLayout;
    auto byteAt = [&](UINT i) -> BYTE { return i < cb ? p[i] : 0; };
    auto wordAt = [&](UINT i) -> WORD { return i + 2 <= cb ? FmtGetWord(p + i) : 0; };
    r.bSettings = byteAt(0);
    r.altBands = {wordAt(1), wordAt(3)};
    r.bChange = byteAt(5);
    r.skewAngles = {wordAt(6), wordAt(8)};
    r.skewFlags = byteAt(10);
    r.skewedRowHeight = wordAt(11);
    r.tanFirst = TdSkewFactor(double(SHORT(r.skewAngles[0])), true);
    r.tanSecond = TdSkewFactor(double(SHORT(r.skewAngles[1])), false);
}


// ---- The web view ------------------------------------------------------------------------------

constexpr BYTE kTdPacketLine = 0x43;             // packet types a web table's code keeps
constexpr BYTE kTdPacketBorderFirst = 0x5A;
constexpr BYTE kTdPacketBorderLast = 0x5D;
constexpr LONG kTdWebDefaultWidth = 100;         // percent
constexpr LONG kTdWebWidthPercent = 3;
constexpr SHORT kTdDefaultBorderStyle = -4;
constexpr SHORT kTdDefaultLineStyle = -3;
constexpr WORD kTdWebInsetLeft = 50;
constexpr WORD kTdWebInsetTop = 24;
constexpr BYTE kTdAlignFull = 3;
constexpr BYTE kTdAlignAbsolute = 4;

int TdPacketType(WORD wId)
{
    return wId != 0 && g_eng.pfx.pArea != nullptr ? getPrefixType(g_eng.pfx.pArea, wId) : 0;
}

// The last web-table packet (type 106) among the code's ids past the border packets; 0 for none.
WORD TdWebPacket(const FMTHCODE& c)
{
    WORD wId = 0;
    for (UINT i = kTdBorderPackets; i < c.nIds; ++i) {
        const WORD w = FmtGetWord(c.pIds + 2 * i);
        if (TdPacketType(w) == kWebTablePacketType)
            wId = w;
    }
    return wId;
}

// Runs WebTableProperties with the defaults of a web table (borders 1, cell margin 1, 100 percent
// wide, the height left unset); the web-table packet it stored for the document, or 0.
WORD TdMakeWebPacket()
{
    CQMToken tok(kCmdWebTableProperties);
    if (tok.SetParamCount(7) == 0)
        return 0;
    (void)tok.SetParamInteger(0, 1);
    (void)tok.SetParamInteger(1, 1);
    (void)tok.SetParamInteger(2, 1);
    (void)tok.SetParamInteger(3, kTdWebWidthPercent);
    (void)tok.SetParamMeasure(4, kTdWebDefaultWidth);
    (void)tok.Send();
    // The command keeps what it stored as the document's web-table packet.
    const DWORD dwId = g_eng.pfx.dwWebTablePacket;
    if (dwId == 0 || dwId > 0xFFFF || TdPacketType(WORD(dwId)) != kWebTablePacketType)
        return 0;
    return WORD(dwId);
}

// Rewrites the definition after the cursor with wPacket added to its ids: the border slots are
// kept as far as they hold line or border packets (types 0x43, 0x5A-0x5D), the table style's
// slot stays, any other id is cleared; the data and the saved area are kept. False when the code
// cannot be rewritten.
bool TdAddWebPacket(FMTHCODE& c, WORD wPacket)
{
    std::vector<WORD> ids(std::max<UINT>(c.nIds, kTdBorderPackets), 0);
    for (UINT i = 0; i < c.nIds; ++i) {
        const WORD w = FmtGetWord(c.pIds + 2 * i);
        const int nType = TdPacketType(w);
        const bool bKeep = nType == kTdPacketLine || (nType >= kTdPacketBorderFirst && nType <= kTdPacketBorderLast) ||
                           nType == kPfxTypeTableStyle;
        ids[i] = bKeep ? w : 0;
    }
    ids.push_back(wPacket);
    if (ids.size() > kVarMaxIds)
        return false;
    const std::vector<BYTE> data(c.pData, c.pData + c.cbData);
    const std::vector<BYTE> code = FmtHandlerCodeRemake(c, BYTE(c.pFlags[0] | kVarFlagHasIds), ids, data);
    return !code.empty() && FmtHandlerCodeReplace(c, code) && FmtHandlerCode(&c);
}

// A table shown as a web page: its web-table packet (made once when the table has border packets
// but none), whose measures become current, the border packets derived from them, and the
// alignment, position and insets of a web table.
void TdWebTable(FMTHCODE& c)
{
    FMTTABLESTATE& t = g_fmtTbl;
    WORD wWeb = TdWebPacket(c);
    if (wWeb == 0 && t.packetIds[2] != 0) {
        const WORD wNew = TdMakeWebPacket();
        if (wNew != 0 && TdAddWebPacket(c, wNew))
            wWeb = TdWebPacket(c);
    }
    t.packetIds[5] = wWeb;
    WEBTABLEPROPS rec;
    WebTablePropsInit(&rec);
    if (wWeb != 0)
        (void)WebTablePropsRead(&rec, wWeb);
    t.webWords = {WORD(rec.lTableBorderWidth), WORD(rec.lCellBorderWidth), WORD(rec.lWidth), WORD(rec.lHeight),
                  WORD(rec.lCellMarginWidth)};
    t.webBytes = {rec.bWidthKind, rec.bHeightKind};
    if (rec.lTableBorderWidth != 0) {
        t.packetIds[1] = EngCallHook(g_engHooks.pfnBorderFromWidths, WORD(0), WORD(rec.lTableBorderWidth),
                                     WORD(rec.lCellBorderWidth));
        t.packetIds[2] = 0;
    } else {
        t.packetIds[1] = EngCallHook(g_engHooks.pfnResolveBorderStyle, WORD(0), SHORT(kTdDefaultBorderStyle));
        t.packetIds[2] = WORD(PfxGetTypeBPacket(kTdDefaultLineStyle, nullptr, FALSE));
    }
    if (t.tableAlign == kTdAlignAbsolute)
        t.tableAlign = kTdAlignFull;
    t.tablePos = 0;
    t.webInsetLeft =
        WORD(EngCallHook(g_engHooks.pfnMulViewUnit, LONG(rec.lTableBorderWidth), LONG(rec.lTableBorderWidth)) +
             kTdWebInsetLeft);
    t.webInsetTop =
        WORD(EngCallHook(g_engHooks.pfnMulViewUnit, LONG(rec.lTableBorderWidth), LONG(rec.lTableBorderWidth)) +
             kTdWebInsetTop);
}
}  // namespace

WORD FmtTableDefSavedSize(UINT cColumns)
{
    if (cColumns > kFmtTableMaxColumns)
        return 0;
    return WORD(cColumns * kTblColumnSavedSize + kTdFixedBytes);
}

BYTE* FmtSaveLineGeometry(BYTE* p)
{
    const FMTSTATE& f = g_fmt;
    p = TdPutWord(p, f.wParaLeft);
    p = TdPutWord(p, f.wParaRight);
    p = TdPutWord(p, f.wLimitLeft);
    return TdPutWord(p, f.wLimitRight);
}

int FmtApplyTableColumns(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    // Outside a table (its columns stay decoded after its end) or before any column: no table.
    if ((g_eng.doc.bTableState & kEngTableIn) == 0 || g_fmt.cTableColumns <= 0)
        return kTdDeleteNested;
    // The offset resolves the column widths the cells take, with or without a table record.
    const WORD wOffset = FmtTableOffset(g_fmtTbl.tableAlign, g_fmtTbl.tablePos);
    if (DSPTABLE* pTable = FmtCurrentTable(); pTable != nullptr)
        pTable->tableLeft = wOffset;
    // The first row's cells take their room inside the table's border from its record.
    FmtLoadTableLines();
    return 0;
}

int FmtApplyTableDefinition(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    // A damaged definition (data too short for its fixed part, or a format block whose length
    // runs past the data) is passed over without acting on the text around it. The block's
    // length is bound by the data alone: it holds the border and fill parts, not columns.
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData < kTdFixedData + 2)
        return ActMove;
    const UINT cbBlock = FmtGetWord(c.pData + kTdFixedData);
    if (kTdFixedData + 2 + cbBlock > c.cbData)
        return ActMove;
    BYTE& bTable = g_eng.doc.bTableState;
    if ((bTable & kEngTableIn) != 0)
        return TdDissolveInnerTable();
    if ((bTable & kEngTableFloatingCell) != 0) {
        // Closing the floating cell writes into the text: the code is read again.
        EngCallHook(g_engHooks.pfnCloseFloatingCell);
        if (!FmtHandlerCode(&c))
            return ActMove;
    }
    if (FmtBreakBeforeSetting() != 0)
        return ActInterpretNext;
    if (g_fmt.wOpenStyle != 0 && (g_fmt.bLineState & kFmtLineActive) == 0) {
        const BYTE hMark = EngMarkSave();
        const bool fFound = EngFindCodeBack(kTdParaStyleCode) == 0;
        EngMarkSeekFree(hMark);
        if (!fFound)
            (void)EngDeleteCodeCore(0);
        return ActInterpretNext;
    }
    if (!FmtHandlerCode(&c))
        return ActMove;
    // The saved area keeps the table passed before this one: it is sized by that table's columns.
    const UINT cPrevious = TdPreviousColumns();
    const WORD cbSaved = FmtTableDefSavedSize(cPrevious);
    if (replay == 0) {
        for (UINT iList : {UINT(kDspListTables), UINT(kDspListRows), UINT(kDspListCells)}) {
            if (EngDamEnsureBlock(&g_eng.doc.aLists[iList]) == 0)
                return ActIgnore;
        }
        if (!FmtHandlerSizeSaved(&c, cbSaved))
            return ActIgnore;
        TdSaveTable(c.pSaved, cPrevious);
    }
    FMTTABLESTATE& t = g_fmtTbl;
    const BYTE* pd = c.pData;
    t.tableFlags = pd[0];
    t.tableAlign = pd[1];
    t.tablePos = FmtGetWord(pd + 2);
    for (UINT i = 0; i < t.tableBytes.size(); ++i)
        t.tableBytes[i] = pd[4 + i];
    t.packetIds = {};
    for (UINT i = 0; i < c.nIds && i < kTdBorderPackets; ++i)
        t.packetIds[i] = FmtGetWord(c.pIds + 2 * i);
    if ((g_fmt.bViewFlags & kTdWebView) != 0) {
        TdWebTable(c);
        // The code may have been rewritten: read it again.
        if (!FmtHandlerCode(&c))
            return ActMove;
        pd = c.pData;
    }
    TBLLAYOUT& r = g_tblLayout;
    if (replay == 0) {
        // The format block, with the line styles its border part names and the second fill's
        // style from slot 6 on.
        if (g_engHooks.pfnReadTableFormatBlock != nullptr)
            g_engHooks.pfnReadTableFormatBlock(pd + kTdFixedData + 2, cbBlock,
                                               c.nIds > kTdBorderPackets ? c.pIds + 2 * kTdBorderPackets : nullptr,
                                               c.nIds > kTdBorderPackets ? c.nIds - kTdBorderPackets : 0,
                                               EngTextCursorOffset());
        r.rowWords = {kTdNoRow, kTdNoRow};
        r.flags = (g_fmt.bLineState & kFmtLineActive) != 0 ? kTdFlagLineState : 0;
        if (TdHeaderPage())
            r.flags |= kTdFlagHeaderPage;
        const UINT iOpt = kTdFixedData + 2 + cbBlock;
        TdReadOptional(pd + iOpt, c.cbData - iOpt);
        // The table's style packet is the table's whether or not styles are tracked: dropping it
        // from the prefix and the code while they are not (the style tree is off in most
        // documents) would lose the style a user applied at the table's first layout again.
        UINT iSlot = 0;
        r.stylePacket = TdStylePacket(c, &iSlot);
        EngCallHook(g_fmtRowHooks.pfnPrepareRecord);
    }
    if ((g_fmt.bStyleTrack & kFmtStyleTracking) != 0 && r.stylePacket != 0) {
        FMTSTATE& f = g_fmt;
        EngCallHook(g_engHooks.pfnStyleTreePassCode, r.stylePacket, WORD(kTdDefinition << 8 | kTdTableGroup));
        EngTakePacketInUse(r.stylePacket);
        f.openStyles.push_back({r.stylePacket, BYTE(f.bStyleTrack & kFmtStyleTracking)});
    }
    r.startOffset = EngTextCursorOffset();
    EngCallHook(g_fmtRowHooks.pfnEnterTable, r.startOffset);
    g_fmt.cTableColumns = 0;
    // The rows are known before the formatter reaches them: the row breaks up to the table's end.
    g_fmt.cTableRows = int(EngRowBreaksToTableEnd(0));
    g_fmt.iCellRow = g_fmt.iCellColumn = -1;
    t.columnsByte = g_fmt.fColumnDef;
    FmtColumnStateOn();
    if ((g_fmt.bSgmlState & kTdSgmlTableTagging) != 0)
        EngCallHook(g_engHooks.pfnSgmlTableTagStart, BYTE(kTdSgmlTableStart));
    return ActMove;
}

int FmtTableDefinitionBack(BYTE* /*pData*/)
{
    FMTHCODE c{};
    // Before its definition the table is not open.
    if (FmtHandlerCode(&c) && TdTakeSaved(c.pSaved, c.cbSaved))
        EngCallHook(g_fmtRowHooks.pfnLeaveTable);
    return 0;
}
