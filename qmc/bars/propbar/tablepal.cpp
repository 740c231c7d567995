// tablepal.cpp: the property bar's table border, fill and line palettes (see tablepal.h).
#include "bars/propbar/tablepal.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "dialogs/23/tbllinefill.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "frame/dockseams.h"
#include "engine/markers.h"
#include "graphics/gfxseams.h"
#include "graphics/stylelists.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "tables/altfill.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/tbllines.h"
#include "tables/tblnav.h"
#include "tables/ui/dlgsupport.h"

namespace {

// TBLCELL::ids: top, left, bottom, right, fill; and the line flags that mark an explicit none.
constexpr size_t kIdTop = 0, kIdLeft = 1, kIdBottom = 2, kIdRight = 3, kIdFill = 4;
constexpr BYTE kNoneLeft = 0x01, kNoneRight = 0x02, kNoneTop = 0x04, kNoneBottom = 0x08, kNoFill = 0x10;
// The result slots of the selection's lines that the palettes read.
constexpr int kSlotInside = 4, kSlotFill = 5, kSlotDefaultLine = 8;
// A list position's first style: the style at entry k of its row stands at k + 2.
constexpr int kTblListFirstStyle = 2;
// The sheet's pages the more-buttons open on.
constexpr LONG kSheetCellPage = 0;
constexpr LONG kSheetTablePage = 2;

bool IsLinePalette(WORD w)
{
    return (w >= kCmdPowerTableChangeLeftLine && w <= kCmdPowerTableChangeOutsideLine) ||
           w == kCmdPowerTableChangeDefaultLines;
}

// The list position (style row entry + 2) of a built-in style number, or the differing
// position 0 for a style the row does not hold.
int PositionOfStyle(WORD wRow, LONG lStyle)
{
    const GFXSTYLEROW* pRow = GfxBuiltinStyleRow(wRow);
    for (size_t i = 0; pRow != nullptr && i < pRow->cEntries; ++i)
        if (pRow->pIds[i] == lStyle)
            return int(i) + kTblListFirstStyle;
    return kTblListMixed;
}

// The position of a cell's side or fill: the default position for an id 0 that follows the
// table, the none style for an explicit none, else the style's.
int PositionOfPacket(WORD wRow, WORD wId, bool fNone, LONG (*pfnNumber)(WORD))
{
    if (wId == 0 && !fNone)
        return kTblListDefault;
    return PositionOfStyle(wRow, wId == 0 ? kGfxStyleNone : pfnNumber(wId));
}

bool ReadCell(TBLCELLLINES* pCell)
{
    TBLCELL c{};
    if (TblReadCellRecord(&c) == FALSE)
        return false;
    const auto line = [&](size_t iId, BYTE bNone) {
        return PositionOfPacket(kGfxRowLineStyles, c.ids[iId], (c.lineFlags & bNone) != 0, DlgTlfLineNumber);
    };
    pCell->aSides[kTblPageLeft] = line(kIdLeft, kNoneLeft);
    pCell->aSides[kTblPageRight] = line(kIdRight, kNoneRight);
    pCell->aSides[kTblPageTop] = line(kIdTop, kNoneTop);
    pCell->aSides[kTblPageBottom] = line(kIdBottom, kNoneBottom);
    pCell->nFill = PositionOfPacket(kGfxRowFillStyles, c.ids[kIdFill], (c.lineFlags & kNoFill) != 0, DlgTlfFillNumber);
    return true;
}

// The style row entry of a list position: the differing position and an unset slot show entry
// 0, the default position the table's own (nDefault), a style position its entry.
int EntryOfPosition(int nPosition, int nDefault)
{
    if (nPosition == kTblListDefault)
        nPosition = nDefault;
    return nPosition >= kTblListFirstStyle ? nPosition - kTblListFirstStyle : 0;
}

// The palette cell that shows the selection's own setting of the palette's side, fill or the
// table's default line; -1 when there is none to show.
int CurrentCell(WORD wCommand)
{
    if (!TblInTable())
        return -1;
    FmtGotoSavedMark();
    const BYTE hHere = EngMarkSave();
    const int nDefaultLine = PositionOfPacket(kGfxRowLineStyles, g_fmtTbl.packetIds[2], false, DlgTlfLineNumber);
    TBLFILLVALUE fill;
    const int nTableFill = TblFirstFill(&fill) && fill.id != 0
                               ? PositionOfStyle(kGfxRowFillStyles, DlgTlfFillNumber(fill.id))
                               : PositionOfStyle(kGfxRowFillStyles, kGfxStyleNone);
    const TBLSELLINES s = TblReadSelectionLines(false, nDefaultLine, nTableFill, ReadCell);
    EngMarkReturn(hHere);
    const auto slot = [&](int i) { return s.aSlots[i] == kTblListUnset ? kTblListMixed : s.aSlots[i]; };
    switch (wCommand) {
    case kCmdPowerTableChangeBorder: {
        // The table's border style (none when it has none); a style the row does not hold shows
        // nothing.
        const int n = PositionOfStyle(kGfxRowBorderStyles, DlgTlfBorderNumber(g_fmtTbl.packetIds[1]));
        return n >= kTblListFirstStyle ? n - kTblListFirstStyle : -1;
    }
    case kCmdPowerTableChangeCellFill: return EntryOfPosition(slot(kSlotFill), nTableFill);
    case kCmdPowerTableChangeFill: return EntryOfPosition(nTableFill, nTableFill);
    case kCmdPowerTableChangeLeftLine: return GfxPaletteGridTranspose(EntryOfPosition(slot(kTblPageLeft), nDefaultLine));
    case kCmdPowerTableChangeRightLine: return GfxPaletteGridTranspose(EntryOfPosition(slot(kTblPageRight), nDefaultLine));
    case kCmdPowerTableChangeTopLine: return GfxPaletteGridTranspose(EntryOfPosition(slot(kTblPageTop), nDefaultLine));
    case kCmdPowerTableChangeBottomLine:
        return GfxPaletteGridTranspose(EntryOfPosition(slot(kTblPageBottom), nDefaultLine));
    case kCmdPowerTableChangeInsideLine: return GfxPaletteGridTranspose(EntryOfPosition(slot(kSlotInside), nDefaultLine));
    case kCmdPowerTableChangeOutsideLine: {
        const int n = s.nOutline == kTblListUnset ? kTblListMixed : s.nOutline;
        return GfxPaletteGridTranspose(EntryOfPosition(n, nDefaultLine));
    }
    case kCmdPowerTableChangeDefaultLines:
        return GfxPaletteGridTranspose(EntryOfPosition(slot(kSlotDefaultLine), nDefaultLine));
    default: return -1;
    }
}

// The style id of entry nEntry of the row; false for an entry the row does not hold or one
// known only by a predefined record (-1), which the document would have to be given first.
bool StyleOfEntry(WORD wRow, int nEntry, LONG* plStyle)
{
    const GFXSTYLEROW* pRow = GfxBuiltinStyleRow(wRow);
    if (pRow == nullptr || nEntry < 0 || size_t(nEntry) >= pRow->cEntries || pRow->pIds[nEntry] < 0)
        return false;
    *plStyle = pRow->pIds[nEntry];
    return true;
}

int SendUserIntegers(WORD wCommand, std::initializer_list<LONG> values, bool fBox)
{
    CQMToken tok(wCommand);
    tok.SetInternal(kTokOriginUser);
    if (tok.SetParamCount(DWORD(values.size())) == 0)
        return kTokFailed;
    UINT i = 0;
    for (LONG l : values)
        (void)tok.SetParamInteger(i++, l);
    return fBox ? GfxSendTokenRecordResult(&tok) : tok.Send();
}

void SendTableFormat()
{
    CQMToken tok(kCmdTableFormat);
    tok.SetInternal(kTokOriginUser);
    (void)tok.Send();
}

// TableCellLine's positions by palette: left, right, top, bottom, inside, outside.
LONG SidePosition(WORD wCommand)
{
    static constexpr LONG kPositions[] = {0, 3, 1, 4, 2, 5};
    return kPositions[wCommand - kCmdPowerTableChangeLeftLine];
}

// A choice of cell nCell of the palette.
void Apply(WORD wCommand, LONG nCell)
{
    LONG lStyle = 0;
    if (IsLinePalette(wCommand)) {
        if (!StyleOfEntry(kGfxRowLineStyles, BarLineGridEntry(int(nCell)), &lStyle))
            return;
        if (wCommand == kCmdPowerTableChangeDefaultLines)
            (void)SendUserIntegers(kCmdTableDefaultLine, {lStyle}, false);
        else
            (void)SendUserIntegers(kCmdTableCellLine, {SidePosition(wCommand), lStyle}, false);
        SendTableFormat();
        return;
    }
    if (wCommand == kCmdPowerTableChangeBorder) {
        if (!StyleOfEntry(kGfxRowBorderStyles, int(nCell), &lStyle))
            return;
        (void)SendUserIntegers(kCmdTableBorderEditBegin, {}, true);
        (void)SendUserIntegers(kCmdTableBorder, {lStyle}, true);
        (void)SendUserIntegers(kCmdTableBorderEditEnd, {1}, true);
        return;
    }
    if (!StyleOfEntry(kGfxRowFillStyles, int(nCell), &lStyle))
        return;
    if (wCommand == kCmdPowerTableChangeFill || TblWholeTableSelected()) {
        (void)SendUserIntegers(kCmdTableBorderEditBegin, {}, true);
        (void)SendUserIntegers(kCmdTableFill, {lStyle}, true);
        (void)SendUserIntegers(kCmdTableBorderEditEnd, {1}, true);
        return;
    }
    (void)SendUserIntegers(kCmdTableCellFillStyle, {lStyle}, false);
    SendTableFormat();
}

LONG SheetPage(WORD wCommand)
{
    switch (wCommand) {
    case kCmdPowerTableChangeBorder: case kCmdPowerTableChangeFill: case kCmdPowerTableChangeDefaultLines:
        return kSheetTablePage;
    default:
        return kSheetCellPage;
    }
}

}  // namespace

bool BarIsTableStylePalette(WORD wCommand)
{
    return wCommand >= kCmdPowerTableChangeBorder && wCommand <= kCmdPowerTableChangeDefaultLines;
}

int BarLineGridEntry(int nCell)
{
    if (nCell < 0 || nCell > 31)
        return -1;
    return (nCell % 8) * 4 + nCell / 8;
}

void BarTableStylePaletteEvent(HWND h, WORD wCommand, UINT uEvent, LONG nValue)
{
    switch (uEvent) {
    case kPalEvOpening:
        (void)SendMessageA(h, kPalMsgHighlight, 0, CurrentCell(wCommand));
        return;
    case kPalEvChoose:
    case kPalEvTimer:
        if (nValue >= 0)
            Apply(wCommand, nValue);
        if (uEvent == kPalEvChoose)
            FrmRestoreDocFocus();
        return;
    case kPalEvMore:
        (void)SendUserIntegers(kCmdTableLineFillDlg, {SheetPage(wCommand)}, true);
        FrmRestoreDocFocus();
        return;
    default:
        return;
    }
}
