// stylecombo.cpp: the style combo filler (see stylecombo.h).
#include "dialogs/21/stylecombo.h"

#include "codes/levelstyles.h"
#include "codes/styledlg.h"
#include "engine/pfxcontext.h"
#include "format/fonts/fontboxes.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/codepage.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <string>

namespace {

// The system styles the list offers: the five headings, which the heading keys turn on too.
constexpr UINT kHeadingStyles[] = {68, 69, 70, 71, 72};

void Add(HWND hCombo, const std::string& utf8, DWORD dwData)
{
    const LRESULT i = SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(utf8.c_str()));
    // CB_ADDSTRING answers the new row's index, or a negative value on failure; the data goes to
    // that index because a sorting box need not put the row last.
    if (i >= 0)
        (void)SendMessageA(hCombo, CB_SETITEMDATA, WPARAM(i), LPARAM(dwData));
}

void Add(HWND hCombo, const std::u16string& text, DWORD dwData)
{
    Add(hCombo, PlatUtf16ToUtf8(text.data(), text.size()), dwData);
}

// The gap between a row's left edge and its text.
constexpr int kRowTextInset = 2;

void DrawRow(const DRAWITEMSTRUCT& item, HWND hBox)
{
    // An itemID of -1 means there is no row to draw. A change of focus alone is skipped too, as no
    // focus rectangle is painted here.
    if (item.hDC == nullptr || int(item.itemID) < 0 || (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0)
        return;
    const bool fSelected = (item.itemState & ODS_SELECTED) != 0;
    RECT rc = item.rcItem;
    FillRect(item.hDC, &rc, GetSysColorBrush(fSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const std::string text = FntComboItemText(hBox, item.itemID);
    const auto hFont = reinterpret_cast<HFONT>(SendMessageA(hBox, WM_GETFONT, 0, 0));
    // Without a font set on the box the device context keeps its own, and the null hOldFont skips
    // the restore below.
    const HGDIOBJ hOldFont = hFont != nullptr ? SelectObject(item.hDC, hFont) : nullptr;
    const COLORREF crOld = SetTextColor(item.hDC, GetSysColor(fSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // Transparent mode lets the fill show behind the letters.
    const int nOldMode = SetBkMode(item.hDC, TRANSPARENT);
    rc.left += kRowTextInset;
    (void)DrawTextA(item.hDC, text.c_str(), int(text.size()), &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The device context belongs to the sender of WM_DRAWITEM, so its mode, colour and font are
    // put back.
    SetBkMode(item.hDC, nOldMode);
    SetTextColor(item.hDC, crOld);
    if (hOldFont != nullptr)
        SelectObject(item.hDC, hOldFont);
}

}  // namespace

WNDPROC g_pfnDlgStyleComboFormer = nullptr;

LRESULT CALLBACK DlgStyleComboProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_DRAWITEM:
        // The list's rows name the list as their window; the texts are the box's.
        DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), hWnd);
        return TRUE;
    case WM_MEASUREITEM:
        FntLineHeightFromFont(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), hWnd);
        return TRUE;
    default:
        break;
    }
    // CallWindowProcA is used because a replaced procedure may be a handle rather than a callable
    // address.
    return g_pfnDlgStyleComboFormer != nullptr ? CallWindowProcA(g_pfnDlgStyleComboFormer, hWnd, uMsg, wParam, lParam)
                                               : DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

int DlgFillStyleCombo(HWND hCombo, BOOL fAddNone)
{
    if (hCombo == nullptr)
        return 0;
    (void)SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    // A string that fails to load still adds an empty row, so that the later selection of index 0
    // finds the no-style entry.
    if (fAddNone) {
        LPSTR psz = WresLoadString(kWresModuleLanguage, kDlgStrNoStyle);
        Add(hCombo, std::string(psz != nullptr ? psz : ""), 0);
        WresFreeString(psz);
    }
    // The data is the system number, 68 to 72, so a heading can't be mistaken for the no-style
    // entry's 0.
    for (const UINT u : kHeadingStyles)
        Add(hCombo, StySystemStyleListText(u), u);
    // All named styles carry the same data value, so only their text tells them apart.
    for (const std::u16string& name : StyDocumentStyleNames())
        Add(hCombo, name, kStyComboNamedItem);
    // Before any document is bound (the bar made at start-up) there is no cursor to read.
    if (PfxBoundArea() != nullptr && StyStyleInEffect() != 0)
        (void)StySelectCurrentStyle(hCombo);
    else if (fAddNone)
        (void)SendMessageA(hCombo, CB_SETCURSEL, 0, 0);
    // The count is read back from the box, since a row may have failed to go in or been added by
    // the selection step.
    return int(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
}
