// tablebar.cpp: the table tools' bar (dialog 549) and the refresh of its controls from the cell
// at the cursor: line-style lists and pictures, the lock and the selection.
#include "frame/featbar/tablebar.h"

#include "core/errreport.h"
#include "dialogs/21/modelessseams.h"
#include "engine/tableflagseams.h"
#include "format/fmtstate.h"
#include "graphics/linestyleseams.h"
#include "graphics/stylelists.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "tables/seams.h"
#include "tables/tablebarseams.h"

#include <string>

namespace {

constexpr UINT kStrCustomLine = 6210;
constexpr UINT kStrMoreStyles = 5415;
constexpr int kErrNoText = 3;
constexpr UINT kMsgComboAddExtra = 2029;      // the bar's combo: an extra item after the styles
constexpr UINT kMsgComboSetText = 2028;       // the bar's combo: its shown text
constexpr UINT kMsgPictureSet = 5121;         // the bar's picture control: the picture shown
constexpr int kPictureNone = 127;
constexpr int kPictureCount = 32;
constexpr int kComboSideFirst = 31;           // left, right, top, bottom, then 35 and 36
constexpr int kComboSideLast = 36;
constexpr int kComboAll = 37;
constexpr int kPictureAll = 21;
constexpr int kPictureSideFirst = 16;
constexpr int kComboKept = 35;
constexpr int kPictureKept = 29;
constexpr int kKindSide = 3;
constexpr int kKindAll = 2;
constexpr UINT kMenuItemSplit = 203;
// The line controls the table's lock enables and disables.
constexpr int kLineControls[] = {10, 16, 12, 18, 11, 17, 13, 19, 28, 29, 14, 20, 15, 21};
// The controls a selection beyond the cell enables.
constexpr int kSelectionControls[] = {29, 35, 28};
constexpr int kAlwaysControl = 30;

// What the last refresh saw.
struct LASTREFRESH {
    bool fValid = false;
    TBLBARPOS pos{};
    BYTE fTableEdit = 0;
    bool fLockKnown = false;
    bool fLocked = false;
    int aiStyle[5] = {};       // the style ids kept: all lines, then each side
};
LASTREFRESH g_last;

// Shows list item nItem in combo box nCombo and its picture in control nPicture.
void ShowLine(HWND hDlg, int nCombo, int nPicture, int nItem, bool fSide)
{
    const HWND hCombo = GetDlgItem(hDlg, nCombo);
    const HWND hPicture = GetDlgItem(hDlg, nPicture);
    SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
    int nShown = kPictureNone;
    if (nItem == 0)
        SendMessageA(hCombo, kMsgComboSetText, 2, reinterpret_cast<LPARAM>(""));
    else if (nItem == 1)
        nShown = TblCustomLinePicture();
    else if (nItem - 2 < kPictureCount)
        nShown = fSide ? GfxPaletteGridTranspose(nItem - 2) : nItem - 2;
    SendMessageA(hPicture, kMsgPictureSet, static_cast<WPARAM>(nShown), 0);
}

// Fills the seven line lists; false when a text cannot be loaded (error 3 reported).
bool FillLists(HWND hDlg)
{
    LPSTR pszCustom = WresLoadString(kWresModuleLanguage, kStrCustomLine);
    LPSTR pszMore = WresLoadString(kWresModuleLanguage, kStrMoreStyles);
    if (pszCustom == nullptr || pszMore == nullptr) {
        WresFreeString(pszCustom);
        WresFreeString(pszMore);
        (void)AppErrorSetFatal(kErrNoText);
        return false;
    }
    for (int nCombo = kComboSideFirst; nCombo <= kComboAll; ++nCombo) {
        const HWND hCombo = GetDlgItem(hDlg, nCombo);
        SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
        TblFillLineStyles(hCombo, nCombo == kComboAll ? kKindAll : kKindSide);
        SendMessageA(hCombo, kMsgComboAddExtra, 0, reinterpret_cast<LPARAM>(pszCustom));
        SendMessageA(hCombo, kMsgComboAddExtra, 0, reinterpret_cast<LPARAM>(pszMore));
    }
    WresFreeString(pszCustom);
    WresFreeString(pszMore);
    return true;
}

bool SamePlace(const TBLBARPOS& a, const TBLBARPOS& b)
{
    return a.iRow == b.iRow && a.iCell == b.iCell && a.iTable == b.iTable;
}

}  // namespace

HWND FrmTableToolsDialog()
{
    HWND hOwner = nullptr;
    return DlgModelessFind(kFrmTableToolsDialog, &hOwner);
}

BOOL FrmTableToolsDialogOpen()
{
    return FrmTableToolsDialog() != nullptr ? TRUE : FALSE;
}

void FrmUpdateBarControls(int nFlags)
{
    const HWND hDlg = FrmTableToolsDialog();
    if (hDlg == nullptr)
        return;
    if (g_engTableFlags.fSavedMark == 0)
        FmtGotoSavedMark();
    TBLBARPOS pos{};
    TblBarPosition(&pos);
    if (!pos.fInTable) {
        if (g_engTableFlags.fTableEdit == 0)
            TblCloseTableBar();
        return;
    }
    if ((nFlags & kFrmBarFillLists) != 0 && !FillLists(hDlg))
        return;
    const bool fUnchanged = g_last.fValid && SamePlace(g_last.pos, pos) && g_last.fTableEdit == g_engTableFlags.fTableEdit;
    if ((nFlags & kFrmBarForce) == 0 && fUnchanged)
        return;
    g_last.fValid = true;
    g_last.pos = pos;
    g_last.fTableEdit = g_engTableFlags.fTableEdit;

    TBLCELLLINES lines{};
    TblCurrentCellLines(&lines);
    ShowLine(hDlg, kComboAll, kPictureAll, lines.iAll, false);
    g_last.aiStyle[0] = GfxGetStyleId(kKindAll, lines.iAll);
    for (int i = 0; i < 4; ++i) {
        ShowLine(hDlg, kComboSideFirst + i, kPictureSideFirst + i, lines.aiSide[i], true);
        g_last.aiStyle[1 + i] = GfxGetStyleId(kKindSide, lines.aiSide[i]);
    }
    TblRefreshBarControls(hDlg, kPictureSideFirst, 20);
    const LRESULT nKept = SendMessageA(GetDlgItem(hDlg, kComboKept), CB_GETCURSEL, 0, 0);
    if (nKept >= 0)
        ShowLine(hDlg, kComboKept, kPictureKept, static_cast<int>(nKept), true);

    const bool fLocked = (g_engTableFlags.bTableFlags & kEngTableLocked) != 0;
    if (!g_last.fLockKnown || g_last.fLocked != fLocked) {
        for (int nId : kLineControls)
            EnableWindow(GetDlgItem(hDlg, nId), !fLocked);
        g_last.fLockKnown = true;
        g_last.fLocked = fLocked;
    }

    TBLCELLRANGE range{};
    const bool fRange = TblGetSelectedCellRange(&range) != FALSE;
    const bool fBeyondCell = fRange && (range.iLastCol > range.iFirstCol || range.iLastRow > range.iFirstRow);
    if (!fLocked) {
        for (int nId : kSelectionControls)
            EnableWindow(GetDlgItem(hDlg, nId), fBeyondCell);
        EnableWindow(GetDlgItem(hDlg, kAlwaysControl), TRUE);
    }
    if (const HMENU hMenu = TblTableBarMenu(); hMenu != nullptr) {
        const bool fColumns = fRange && range.iLastCol > range.iFirstCol;
        EnableMenuItem(hMenu, kMenuItemSplit, MF_BYCOMMAND | (fColumns ? MF_ENABLED : MF_GRAYED));
    }
    TblRefreshBarControls(hDlg, 26, 26);
}
