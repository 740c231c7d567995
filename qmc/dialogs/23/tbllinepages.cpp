// tbllinepages.cpp: the cell page and the table page of the table lines and fill sheet (see
// tbllinepages.h).
#include "dialogs/23/tbllinepages.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "dialogs/21/measureseams.h"
#include "dialogs/23/dlgplace.h"
#include "dialogs/23/tbllinefill.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "graphics/stylelistseams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"
#include "tables/altfill.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/tablerecord.h"
#include "tables/tblnav.h"
#include "tables/ui/dlgsupport.h"

#include <algorithm>
#include <array>

namespace {

// ---- Reading the selected cells ----

// TBLCELL::ids: top, left, bottom, right, fill; and the line flags that mark an explicit none.
constexpr size_t kTlpIdTop = 0, kTlpIdLeft = 1, kTlpIdBottom = 2, kTlpIdRight = 3, kTlpIdFill = 4;
// These bits run left, right, top, bottom while the ids run top, left, bottom, right, so one
// counter cannot index both: left is id 1 but bit 0x01, top is id 0 but bit 0x04.
constexpr BYTE kTlpNoneLeft = 0x01, kTlpNoneRight = 0x02, kTlpNoneTop = 0x04, kTlpNoneBottom = 0x08;
constexpr BYTE kTlpNoFill = 0x10;

// The lists the reader maps a cell's styles into (set for the read only).
HWND g_hTlpLineList = nullptr;
// Kept at file level because TlpReadCell is handed to the reader as a plain function and receives
// nothing but the cell. FillCellPage sets both handles before the walk and clears them after it.
HWND g_hTlpFillList = nullptr;

// The entry of a cell's side or fill: the default entry for an id 0 that follows the table, the
// none entry for an explicit none, the style's entry, or the differing entry for a style the
// list does not hold.
int TlpEntry(HWND hList, WORD wId, bool fNone, LONG (*pfnNumber)(WORD))
{
    // Id 0 alone is ambiguous, and the flag settles it: with the flag clear the cell gives entry
    // 1, with it set the search below looks for style 127. A nonzero id is looked up whatever the
    // flag says.
    if (wId == 0 && !fNone)
        return kTlfEntryDefault;
    const LONG lStyle = wId == 0 ? kTlfStyleNone : pfnNumber(wId);
    // The search starts at entry 2, past the two fixed entries, whose item data is -1 and not a
    // style number.
    const int i = DlgTlfEntryOfStyle(hList, lStyle, kTlfEntryFirstStyle);
    return i < 0 ? kTlfEntryMixed : i;
}

// Packs the bytes with the first one lowest: 11 22 33 44 (hex) becomes 0x44332211.
DWORD TlpColour(const std::array<BYTE, 4>& c)
{
    return DWORD(c[0]) | DWORD(c[1]) << 8 | DWORD(c[2]) << 16 | DWORD(c[3]) << 24;
}

// Callback for TblReadSelectionLines: turns one cell's record into list entries, so that cells are
// compared by what the lists would show and not by packet ids. False when the record cannot be
// read.
bool TlpReadCell(TBLCELLLINES* pCell)
{
    TBLCELL c{};
    if (TblReadCellRecord(&c) == FALSE)
        return false;
    // One list serves for all four sides: FillCellPage loads the side lists from the same style
    // row in the same way, so an entry number means the same style in each.
    const HWND h = g_hTlpLineList;
    pCell->aSides[kTblPageLeft] = TlpEntry(h, c.ids[kTlpIdLeft], (c.lineFlags & kTlpNoneLeft) != 0, DlgTlfLineNumber);
    pCell->aSides[kTblPageRight] = TlpEntry(h, c.ids[kTlpIdRight], (c.lineFlags & kTlpNoneRight) != 0, DlgTlfLineNumber);
    pCell->aSides[kTblPageTop] = TlpEntry(h, c.ids[kTlpIdTop], (c.lineFlags & kTlpNoneTop) != 0, DlgTlfLineNumber);
    pCell->aSides[kTblPageBottom] = TlpEntry(h, c.ids[kTlpIdBottom], (c.lineFlags & kTlpNoneBottom) != 0, DlgTlfLineNumber);
    pCell->nFill = TlpEntry(g_hTlpFillList, c.ids[kTlpIdFill], (c.lineFlags & kTlpNoFill) != 0, DlgTlfFillNumber);
    pCell->dwFore = TlpColour(c.fillFore);
    pCell->dwBack = TlpColour(c.fillBack);
    return true;
}

// A slot of the reader as an entry: a selection without cells shows the default.
int TlpSlotEntry(int nSlot)
{
    return nSlot == kTblListUnset ? kTlfEntryDefault : nSlot;
}

int TlpSelection(HWND hPage, int nCombo)
{
    // CB_GETCURSEL answers -1 when nothing is selected. DlgTlfStyleOfEntry passes that on as -1,
    // and TlpChosenAltKind tests for it.
    return int(::SendDlgItemMessageA(hPage, nCombo, CB_GETCURSEL, 0, 0));
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so selections made here never reach OnCommand and mark
// nothing as changed.
void TlpSelect(HWND hPage, int nCombo, int iEntry)
{
    (void)::SendDlgItemMessageA(hPage, nCombo, CB_SETCURSEL, WPARAM(iEntry), 0);
}

// Disables as well as hides, since a control that is hidden but still enabled can be reached
// through its keyboard mnemonic.
void TlpShow(HWND hPage, int nId, bool fShow)
{
    const HWND h = ::GetDlgItem(hPage, nId);
    (void)::ShowWindow(h, fShow ? SW_SHOW : SW_HIDE);
    (void)::EnableWindow(h, fShow ? TRUE : FALSE);
}

// Sends a command with one style cell: a built-in style's number, 126 or 127.
void TlpSendStyle(WORD wCommand, LONG lStyle)
{
    (void)TokSendIntegers(wCommand, {lStyle});
}

void TlpSendFormat()
{
    CQMToken tok(kCmdTableFormat);
    (void)tok.Send();
}

// The order left, right, top, bottom is shared by the arrays below, by aiSide and by the first
// four slots of the reader's result. One index runs through all of them, so a change of order must
// be made everywhere.
constexpr int kTlpSideCombos[4] = {kTlcIdLeft, kTlcIdRight, kTlcIdTop, kTlcIdBottom};
constexpr WORD kTlpSideChanges[4] = {CTableLineFillCellPP::kChLeft, CTableLineFillCellPP::kChRight,
                                     CTableLineFillCellPP::kChTop, CTableLineFillCellPP::kChBottom};
// TableCellLine's positions for left, right, top, bottom: the selection's edges, and every
// selected cell.
constexpr LONG kTlpEdgePositions[4] = {0, 3, 1, 4};
// Example: a new left line goes out with position 6 in cell mode and with position 0 in outline
// mode.
constexpr LONG kTlpEveryPositions[4] = {6, 8, 7, 9};
constexpr LONG kTlpInsidePosition = 2;
constexpr LONG kTlpOutsidePosition = 5;
constexpr LONG kTlpSingleLine = 0;
constexpr int kTlpMinSpan = 1;
constexpr int kTlpMaxSpan = 64;

}  // namespace

// ---- The cell page ----

CTableLineFillCellPP::CTableLineFillCellPP() : CPropertyPage(kTlfCellTemplate)
{
}

BOOL CTableLineFillCellPP::OnInitDialog()
{
    CDialog::OnInitDialog();
    TBLLINEFILLSTATE& s = g_tblLineFillState;
    s.nPageMode = 0;
    // The sheet opens centred on the main window, as the other table dialogs do.
    DlgCentreOnMainWindow(::GetParent(GetSafeHwnd()));
    // The only call with fFirst true: the lists are loaded here once, and later calls just read
    // the cells again and move the selections. The page starts in cell mode.
    if (!FillCellPage(true, false)) {
        EndSheet();
        return TRUE;
    }
    return TRUE;
}

void CTableLineFillCellPP::EndSheet()
{
    if (GetSheet() != nullptr)
        GetSheet()->EndDialog(0);
}

// Reads the selected cells into the lists for one of the two modes. False means no table could be
// entered or a list could not be loaded, and the callers then close the sheet. m_fFilled is set
// only at the very end, so a fill that broke off does not count as done.
bool CTableLineFillCellPP::FillCellPage(bool fFirst, bool fOutline)
{
    const HWND hPage = GetSafeHwnd();
    TBLLINEFILLSTATE& s = g_tblLineFillState;
    if (!DlgEnterTable())
        return false;
    s.nOwnerKind = 4;
    s.nPageMode = SHORT(fOutline ? 1 : 0);
    // Several cells: the selection reaches beyond the current cell's join.
    TBLCELLRANGE r{};
    const bool fSelection = TblGetSelectedCellRange(&r) != FALSE;
    const DLGTABLESHAPE shape = DlgTableShape(r.iFirstRow, r.iFirstCol);
    // Compares the selection's end with the end of the first cell's join. A cell at column 3 that
    // spans 2 columns ends at 3 + 2 - 1 = 4: a selection up to column 4 is still one cell, one up
    // to column 5 is several.
    s.fSeveralCells = fSelection && (r.iLastCol > r.iFirstCol + shape.cColumnSpan - 1 ||
                                     r.iLastRow > r.iFirstRow + shape.cRowSpan - 1)
                          ? 1
                          : 0;
    if (fFirst) {
        // The loop relies on the ids from kTlcIdLeft to kTlcIdOutside being consecutive, and so
        // does the range test in OnCommand.
        for (int nCombo = kTlcIdLeft; nCombo <= kTlcIdOutside; ++nCombo)
            if (!DlgTlfFillStyleCombo(hPage, nCombo, kGfxRowLineStyles, true))
                return false;
        if (!DlgTlfFillStyleCombo(hPage, kTlcIdFill, kGfxRowFillStyles, true))
            return false;
    }
    ::CheckDlgButton(hPage, kTlcIdOutline, fOutline ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(hPage, kTlcIdEveryCell, fOutline ? BST_UNCHECKED : BST_CHECKED);
    for (int nId : {kTlcIdEveryCell, kTlcIdOutline, kTlcIdModeFrame})
        TlpShow(hPage, nId, s.fSeveralCells != 0);
    // Outline mode works on the four edges alone, so the inside and outside lists go away with
    // their labels.
    for (int nId : {kTlcIdInside, kTlcIdInsideLabel, kTlcIdOutside, kTlcIdOutsideLabel})
        TlpShow(hPage, nId, !fOutline);

    // The selection's sides (each cell's own in cell mode, the outline's in outline mode), its
    // fill, and the lines between its cells.
    // The walk leaves the insertion point at the start of its cell: it comes back to where it was.
    const BYTE hHere = EngMarkSave();
    // Must follow the loading of the lists: TlpReadCell searches them for each cell's style
    // numbers.
    g_hTlpLineList = ::GetDlgItem(hPage, kTlcIdLeft);
    g_hTlpFillList = ::GetDlgItem(hPage, kTlcIdFill);
    const TBLSELLINES sides = TblReadSelectionLines(!fOutline, kTlfEntryDefault, kTlfEntryDefault, TlpReadCell);
    // The lines between the cells come from slot 4 of a read with the first argument false.
    // Outline mode has just made that read and uses it again; cell mode needs a second walk.
    const TBLSELLINES inner = fOutline ? sides : TblReadSelectionLines(false, kTlfEntryDefault, kTlfEntryDefault, TlpReadCell);
    g_hTlpLineList = g_hTlpFillList = nullptr;
    EngMarkReturn(hHere);
    for (int i = 0; i < 4; ++i) {
        s.aiSide[i] = SHORT(TlpSlotEntry(sides.aSlots[i]));
        TlpSelect(hPage, kTlpSideCombos[i], s.aiSide[i]);
    }
    s.iInside = SHORT(TlpSlotEntry(inner.aSlots[4]));
    TlpSelect(hPage, kTlcIdInside, s.iInside);
    // Works from the current selections of the four side lists, so it has to come after the loop
    // that sets them.
    SyncOutside();
    TlpSelect(hPage, kTlcIdFill, TlpSlotEntry(sides.aSlots[5]));
    // A single cell has no lines between cells. TlpShow above enables the list whenever it shows
    // it, so this has to come later.
    if (s.fSeveralCells == 0)
        (void)::EnableWindow(::GetDlgItem(hPage, kTlcIdInside), FALSE);
    m_fFilled = true;
    return true;
}

// Shows in the outside list the entry that all four sides share, or the differing entry. Sides 5,
// 5, 5, 3 give 0, and once e is 0 no later side can change it back.
void CTableLineFillCellPP::SyncOutside()
{
    const HWND hPage = GetSafeHwnd();
    TBLLINEFILLSTATE& s = g_tblLineFillState;
    int e = TlpSelection(hPage, kTlcIdLeft);
    for (int nCombo : kTlpSideCombos)
        if (TlpSelection(hPage, nCombo) != e)
            e = kTlfEntryMixed;
    s.iOutside = SHORT(e);
    TlpSelect(hPage, kTlcIdOutside, e);
}

BOOL CTableLineFillCellPP::OnSetActive()
{
    TBLLINEFILLSTATE& s = g_tblLineFillState;
    const bool fOutline = ::IsDlgButtonChecked(GetSafeHwnd(), kTlcIdOutline) == BST_CHECKED;
    // The table page leaves 2 in this shared field, so the cell page puts its own mode back each
    // time it becomes active.
    s.nPageMode = SHORT(fOutline ? 1 : 0);
    if (!m_fFilled && !FillCellPage(false, fOutline)) {
        EndSheet();
        return FALSE;
    }
    return CPropertyPage::OnSetActive();
}

// Records a choice in the shared state and in m_wChanged. No command goes to the document before
// OnApply.
void CTableLineFillCellPP::ListChosen(int nCombo)
{
    const HWND hPage = GetSafeHwnd();
    TBLLINEFILLSTATE& s = g_tblLineFillState;
    int e = TlpSelection(hPage, nCombo);
    if (e == kTlfEntryMixed) {
        // The entry for cells that differ only shows them: choosing it takes the default.
        e = kTlfEntryDefault;
        TlpSelect(hPage, nCombo, e);
    }
    if (nCombo == kTlcIdOutside) {
        for (int i = 0; i < 4; ++i) {
            TlpSelect(hPage, kTlpSideCombos[i], e);
            s.aiSide[i] = SHORT(e);
        }
        s.iOutside = SHORT(e);
        // The side bits are set along with the outside bit so that a later change of one side
        // loses nothing. Outside set to entry 4 and then top to 6 clears kChOutside, and Apply
        // sends all four sides: 4, 4, 6, 4.
        m_wChanged |= kChOutside | kChLeft | kChRight | kChTop | kChBottom;
    } else if (nCombo == kTlcIdInside) {
        s.iInside = SHORT(e);
        m_wChanged |= kChInside;
    } else if (nCombo == kTlcIdFill) {
        m_wChanged |= kChFill;
    } else {
        for (int i = 0; i < 4; ++i) {
            if (kTlpSideCombos[i] != nCombo)
                continue;
            s.aiSide[i] = SHORT(e);
            m_wChanged |= kTlpSideChanges[i];
        }
        // A side chosen alone: the outside list no longer says all four, unless they agree.
        m_wChanged &= WORD(~kChOutside);
        // Outline mode has the outside list hidden, so there is nothing to bring into step.
        if (s.nPageMode == 0)
            SyncOutside();
    }
    SetModified(TRUE);
}

BOOL CTableLineFillCellPP::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const UINT uCode = HIWORD(wParam);
    if ((nId >= kTlcIdLeft && nId <= kTlcIdOutside) || nId == kTlcIdFill) {
        if (uCode == CBN_SELCHANGE)
            ListChosen(nId);
        return TRUE;
    }
    if ((nId == kTlcIdEveryCell || nId == kTlcIdOutline) && uCode == BN_CLICKED) {
        // The other mode reads the cells again; what was chosen in the first is given up.
        m_wChanged = 0;
        // FillCellPage sets both mode buttons itself, and with fFirst false it leaves the loaded
        // entries as they are.
        if (!FillCellPage(false, nId == kTlcIdOutline))
            EndSheet();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// Sends one command for each marked item, with the style read from its list at this moment.
void CTableLineFillCellPP::ApplyCellPage(bool fOutline)
{
    const HWND hPage = GetSafeHwnd();
    auto line = [hPage](LONG lPosition, int nCombo) {
        const HWND hCombo = ::GetDlgItem(hPage, nCombo);
        // Entry 1 becomes 126, a later entry its own style number. The differing entry and an
        // empty selection become -1, and nothing is sent for them.
        const LONG lStyle = DlgTlfStyleOfEntry(hCombo, TlpSelection(hPage, nCombo), true);
        if (lStyle >= 0)
            (void)TokSendIntegers(kCmdTableCellLine, {lPosition, lStyle});
    };
    // In cell mode one command covers the whole outside. Otherwise each marked side goes out
    // alone, at a position that depends on the mode.
    if ((m_wChanged & kChOutside) != 0 && !fOutline) {
        line(kTlpOutsidePosition, kTlcIdOutside);
    } else {
        for (int i = 0; i < 4; ++i)
            if ((m_wChanged & kTlpSideChanges[i]) != 0)
                line(fOutline ? kTlpEdgePositions[i] : kTlpEveryPositions[i], kTlpSideCombos[i]);
    }
    if ((m_wChanged & kChInside) != 0 && !fOutline)
        line(kTlpInsidePosition, kTlcIdInside);
    if ((m_wChanged & kChFill) != 0) {
        const HWND hCombo = ::GetDlgItem(hPage, kTlcIdFill);
        const LONG lStyle = DlgTlfStyleOfEntry(hCombo, TlpSelection(hPage, kTlcIdFill), true);
        if (lStyle >= 0)
            TlpSendStyle(kCmdTableCellFillStyle, lStyle);
    }
    // The staged cell settings are written as a command of another kind follows.
    TlpSendFormat();
}

BOOL CTableLineFillCellPP::OnApply()
{
    // Asks the button and not nPageMode, which holds 2 once the table page has been active.
    const bool fOutline = ::IsDlgButtonChecked(GetSafeHwnd(), kTlcIdOutline) == BST_CHECKED;
    if (TblInTable() || DlgEnterTable())
        ApplyCellPage(fOutline);
    // The changed items stay marked: an Apply followed by OK sends them again.
    return CPropertyPage::OnApply();
}

// ---- The table page ----

namespace {

// The string id does two jobs: it loads the entry's text and is stored as its item data, from
// which TlpChosenAltKind finds the kind again.
struct TLPALTKIND {
    UINT uString;
    BYTE bKind;   // TableAlternateFillSet's state
};
// The list's order is not the order of the kinds (0, 2, 3, 1), so an entry's index must never be
// taken for its kind.
constexpr TLPALTKIND kTlpAltKinds[] = {
    {kIdsTltAltOff, 0},
    {kIdsTltAltRows, 2},
    {kIdsTltAltColumns, 3},
    {kIdsTltAltChecker, 1},
};

// Selects the entry of a style (the first entry, no style, when the list does not hold it).
void TlpSelectStyle(HWND hPage, int nCombo, LONG lStyle)
{
    // The table page's lists have no fixed entries, so the search starts at 0 and entry 0 is an
    // ordinary style.
    const int i = DlgTlfEntryOfStyle(::GetDlgItem(hPage, nCombo), lStyle, 0);
    TlpSelect(hPage, nCombo, i < 0 ? 0 : i);
}

LONG TlpChosenStyle(HWND hPage, int nCombo)
{
    return DlgTlfStyleOfEntry(::GetDlgItem(hPage, nCombo), TlpSelection(hPage, nCombo), false);
}

// Goes from the selected entry to its string id and from there to the kind. No selection, or an id
// the table lacks, counts as 0, alternation off.
BYTE TlpChosenAltKind(HWND hPage)
{
    const int i = TlpSelection(hPage, kTltIdAltKind);
    const UINT u = i >= 0 ? UINT(::SendDlgItemMessageA(hPage, kTltIdAltKind, CB_GETITEMDATA, WPARAM(i), 0)) : 0;
    for (const TLPALTKIND& k : kTlpAltKinds)
        if (k.uString == u)
            return k.bKind;
    return 0;
}

}  // namespace

CTableLineFillTablePP::CTableLineFillTablePP() : CPropertyPage(kTlfTableTemplate)
{
}

BOOL CTableLineFillTablePP::OnInitDialog()
{
    CDialog::OnInitDialog();
    g_tblLineFillState.nPageMode = 2;
    if (!FillTablePage() && GetSheet() != nullptr)
        GetSheet()->EndDialog(0);
    return TRUE;
}

// Loads the lists and shows the current table's settings. The table must be entered before
// g_fmtTbl and g_tblLayout are read, since they describe the table at the insertion point.
bool CTableLineFillTablePP::FillTablePage()
{
    const HWND hPage = GetSafeHwnd();
    TBLLINEFILLSTATE& s = g_tblLineFillState;
    s.wTableChange = 0;
    s.nOwnerKind = 4;
    if (!DlgEnterTable())
        return false;
    if (!DlgTlfFillStyleCombo(hPage, kTltIdBorder, kGfxRowBorderStyles, false) ||
        !DlgTlfFillStyleCombo(hPage, kTltIdDefaultLine, kGfxRowLineStyles, false) ||
        !DlgTlfFillStyleCombo(hPage, kTltIdFill, kGfxRowFillStyles, false) ||
        !DlgTlfFillStyleCombo(hPage, kTltIdSecondFill, kGfxRowFillStyles, false))
        return false;
    // The table's own settings, as the formatter keeps them for the table at the insertion point.
    TlpSelectStyle(hPage, kTltIdBorder, DlgTlfBorderNumber(g_fmtTbl.packetIds[1]));
    // A table without a default line packet draws the single line between its cells.
    const WORD wDefaultLine = g_fmtTbl.packetIds[2];
    // A missing default line shows as style 0, unlike a missing fill below, which shows as 127.
    TlpSelectStyle(hPage, kTltIdDefaultLine, wDefaultLine == 0 ? kTlpSingleLine : DlgTlfLineNumber(wDefaultLine));
    TBLFILLVALUE fill;
    TlpSelectStyle(hPage, kTltIdFill, TblFirstFill(&fill) ? DlgTlfFillNumber(fill.id) : kTlfStyleNone);
    TlpSelectStyle(hPage, kTltIdSecondFill, TblSecondFill(&fill) ? DlgTlfFillNumber(fill.id) : kTlfStyleNone);
    const TBLLAYOUT& r = g_tblLayout;
    s.bAltKind = BYTE(TblAltStateOfKind(BYTE(r.bSettings & kTblAltKindMask)));
    // A stored span of 0 is raised to 1, the least the fields take: bands 3 and 0 show as 3 and 1.
    // With alternation off both are 1, whatever the record holds.
    s.wPrimarySpan = s.bAltKind != 0 ? std::max<WORD>(r.altBands[0], 1) : 1;
    s.wSecondarySpan = s.bAltKind != 0 ? std::max<WORD>(r.altBands[1], 1) : 1;
    const HWND hKind = ::GetDlgItem(hPage, kTltIdAltKind);
    (void)::SendMessageA(hKind, CB_RESETCONTENT, 0, 0);
    for (const TLPALTKIND& k : kTlpAltKinds) {
        LPSTR psz = WresLoadString(kWresModuleLanguage, k.uString);
        // A text that cannot be loaded goes in as an empty entry, so its kind can still be
        // selected; only a failed insertion stops the fill.
        const LRESULT i = ::SendMessageA(hKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz != nullptr ? psz : ""));
        WresFreeString(psz);
        if (i < 0)
            return false;
        (void)::SendMessageA(hKind, CB_SETITEMDATA, WPARAM(i), LPARAM(k.uString));
        if (k.bKind == s.bAltKind)
            TlpSelect(hPage, kTltIdAltKind, int(i));
    }
    // The setup is given the addresses of the shared spans, so they must have their values by now.
    DlgSetupMeasureControl(::GetDlgItem(hPage, kTltIdPrimarySpan), 0, kTlpMinSpan, kTlpMaxSpan, 0, &s.wPrimarySpan);
    DlgSetupMeasureControl(::GetDlgItem(hPage, kTltIdSecondarySpan), 0, kTlpMinSpan, kTlpMaxSpan, 0, &s.wSecondarySpan);
    EnableAlternation();
    m_fFilled = true;
    return true;
}

void CTableLineFillTablePP::EnableAlternation()
{
    const HWND hPage = GetSafeHwnd();
    const bool fOn = TlpChosenAltKind(hPage) != 0;
    // Ids in the range that have no control on the page are skipped.
    for (int nId = kTltIdAltFirst; nId <= kTltIdAltLast; ++nId)
        if (const HWND h = ::GetDlgItem(hPage, nId); h != nullptr)
            (void)::EnableWindow(h, fOn ? TRUE : FALSE);
}

BOOL CTableLineFillTablePP::OnSetActive()
{
    g_tblLineFillState.nPageMode = 2;
    if (!m_fFilled && !FillTablePage()) {
        if (GetSheet() != nullptr)
            GetSheet()->EndDialog(0);
        return FALSE;
    }
    return CPropertyPage::OnSetActive();
}

bool CTableLineFillTablePP::SpansValid()
{
    const HWND hPage = GetSafeHwnd();
    // With alternation off the spans are not sent, so whatever their disabled fields hold must not
    // keep the user on the page.
    if (TlpChosenAltKind(hPage) == 0)
        return true;
    for (int nId : {kTltIdPrimarySpan, kTltIdSecondarySpan})
        if (DlgValidateRangeEdit(::GetDlgItem(hPage, nId), kIdsTltSpan, TRUE) != 0)
            return false;
    return true;
}

BOOL CTableLineFillTablePP::OnKillActive()
{
    // Answering FALSE keeps this page active until the spans are in range.
    return SpansValid() ? CPropertyPage::OnKillActive() : FALSE;
}

BOOL CTableLineFillTablePP::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const UINT uCode = HIWORD(wParam);
    TBLLINEFILLSTATE& s = g_tblLineFillState;
    const HWND hPage = GetSafeHwnd();
    if (uCode == CBN_SELCHANGE) {
        switch (nId) {
        case kTltIdBorder: s.wTableChange |= kTlfTableBorder; break;
        case kTltIdFill: s.wTableChange |= kTlfTableFill; break;
        case kTltIdSecondFill: s.wTableChange |= kTlfTableSecondFill; break;
        // Has a flag of its own and no bit in wTableChange, because OnApply sends it after the
        // bracketed table edit has ended.
        case kTltIdDefaultLine: m_fDefaultLineChanged = true; break;
        case kTltIdAltKind:
            s.wTableChange |= kTlfTableAlternation;
            s.bAltKind = TlpChosenAltKind(hPage);
            EnableAlternation();
            break;
        default: return CPropertyPage::OnCommand(wParam, lParam);
        }
        SetModified(TRUE);
        return TRUE;
    }
    if ((nId == kTltIdPrimarySpan || nId == kTltIdSecondarySpan) && uCode == EN_CHANGE) {
        const HWND hField = ::GetDlgItem(hPage, nId);
        // Typing sets an edit's modify flag, but text put in by the program does not, so filling
        // the fields does not mark the alternation as changed.
        if (::SendMessageA(hField, EM_GETMODIFY, 0, 0) != 0) {
            s.wTableChange |= kTlfTableAlternation;
            SetModified(TRUE);
        }
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// Checks the spans first, so a bad one stops the Apply before any command is sent. Border, fills
// and alternation go between the edit's begin and end commands, the default line after them. The
// change marks are not cleared, so another Apply sends the same items again.
BOOL CTableLineFillTablePP::OnApply()
{
    const HWND hPage = GetSafeHwnd();
    TBLLINEFILLSTATE& s = g_tblLineFillState;
    if (!SpansValid())
        return FALSE;
    if (!TblInTable() && !DlgEnterTable())
        return CPropertyPage::OnApply();
    (void)TokSendIntegers(kCmdTableBorderEditBegin, {});
    if ((s.wTableChange & kTlfTableBorder) != 0)
        TlpSendStyle(kCmdTableBorder, TlpChosenStyle(hPage, kTltIdBorder));
    if ((s.wTableChange & kTlfTableFill) != 0)
        TlpSendStyle(kCmdTableFill, TlpChosenStyle(hPage, kTltIdFill));
    if ((s.wTableChange & kTlfTableAlternation) != 0) {
        s.bAltKind = TlpChosenAltKind(hPage);
        CQMToken tok(kCmdTableAlternateFillSet);
        // Rows with spans 2 and 1 go out as 2, 2, 1; switching off sends a single 0. If the
        // parameters cannot be had, this command is left out and the rest still go.
        if (tok.SetParamCount(s.bAltKind != 0 ? 3 : 1) != 0) {
            (void)tok.SetParamInteger(0, s.bAltKind);
            if (s.bAltKind != 0) {
                // Read from the fields here because the EN_CHANGE branch only marks the change and
                // does not copy the number.
                s.wPrimarySpan = WORD(DlgMeasureValue(::GetDlgItem(hPage, kTltIdPrimarySpan)));
                s.wSecondarySpan = WORD(DlgMeasureValue(::GetDlgItem(hPage, kTltIdSecondarySpan)));
                (void)tok.SetParamU16(1, s.wPrimarySpan);
                (void)tok.SetParamU16(2, s.wSecondarySpan);
            }
            (void)tok.Send();
        }
    }
    if ((s.wTableChange & kTlfTableSecondFill) != 0)
        TlpSendStyle(kCmdTableSecondFill, TlpChosenStyle(hPage, kTltIdSecondFill));
    (void)TokSendIntegers(kCmdTableBorderEditEnd, {1});
    if (m_fDefaultLineChanged)
        TlpSendStyle(kCmdTableDefaultLine, TlpChosenStyle(hPage, kTltIdDefaultLine));
    TlpSendFormat();
    return CPropertyPage::OnApply();
}
