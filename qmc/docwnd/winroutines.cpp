// winroutines.cpp: the window layer's shared colour, pattern, combo, path, timer, library and
// window-class routines.
#include "docwnd/winroutines.h"

#include "core/displaysettings.h"
#include "core/filesettings.h"
#include "core/unitsetting.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "files/odmapath.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/win32.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Helpers the window layer shares for drawing, dialog pages, paths and window classes. The colour
// and PatBlt routines ask VwCurrentDC for their target, so they follow whichever view
// g_vw.pDrawView names at that moment. The combo routines work as a pair: filling stores each
// string's number as item data, and selecting searches for that number, which is how the Document
// page turns stored settings into selections. The brush and the preview window handle are kept
// here between calls.
HBRUSH s_hPatternBrush = nullptr;
HWND s_hPreviewWnd = nullptr;

// The DC that drawing goes to now: the drawing view's memory DC while it draws off screen,
// else its window DC.
HDC VwCurrentDC()
{
    // With no drawing view there is no DC; both callers test for null.
    const VIEWSTATE* v = g_vw.pDrawView;
    if (v == nullptr)
        return nullptr;
    // The flag alone is not enough: without a memory DC the drawing falls back to the view's own
    // DC.
    if ((v->draw.drawFlags & kVwDrawMemoryDC) != 0 && g_vw.hdcMemory != nullptr)
        return g_vw.hdcMemory;
    return v->hdc;
}

LRESULT CALLBACK VwPreviewWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_NCCREATE)
        s_hPreviewWnd = hWnd;
    // WM_NCCREATE must still reach the default procedure, since a FALSE answer to it would stop
    // the window's creation.
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

COLORREF VwDeviceColour(BYTE bRed, BYTE bGreen, BYTE bBlue)
{
    const COLORREF cr = RGB(bRed, bGreen, bBlue);
    if (cr == RGB(0, 0, 0) || cr == RGB(255, 255, 255) || g_vw.fForeignDC)
        return cr;
    const HDC hdc = VwCurrentDC();
    if (hdc == nullptr)
        return cr;
    const COLORREF crNearest = GetNearestColor(hdc, cr);
    // The flag in the high byte makes GDI match the colour against the DC's logical palette:
    // RGB(10, 20, 30), 0x001E140A, becomes 0x021E140A.
    if (g_vw.hPalette != nullptr && crNearest != cr)
        return cr | kVwPaletteRelative;
    return crNearest;
}

HBRUSH VwPatternBrush()
{
    // Only a brush that was made is kept, so after a failure the next call tries again.
    if (s_hPatternBrush != nullptr)
        return s_hPatternBrush;
    // Monochrome rows are word-aligned: one byte of pattern and one of padding each.
    static constexpr WORD kRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    // 0x55 is 01010101 and 0xAA is 10101010, so neighbouring rows are shifted by one pixel and
    // form a checkerboard.
    const HBITMAP hbm = CreateBitmap(8, 8, 1, 1, kRows);
    if (hbm == nullptr)
        return nullptr;
    // A one-bit pattern has no colours of its own: 0 bits paint in the DC's text colour, 1 bits in
    // its background colour.
    s_hPatternBrush = CreatePatternBrush(hbm);
    DeleteObject(hbm);
    return s_hPatternBrush;
}

void VwFreePatternBrush()
{
    if (s_hPatternBrush != nullptr)
        DeleteObject(s_hPatternBrush);
    // Clearing the handle makes a second call harmless and lets VwPatternBrush build a new brush.
    s_hPatternBrush = nullptr;
}

void VwPatBltRect(LONG x, LONG y, LONG cx, LONG cy, DWORD dwRop)
{
    const RECT rc = VwRotateRect(x, y, cx, cy);
    // The test is made after the turn, on the rectangle PatBlt will get.
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    const HDC hdc = VwCurrentDC();
    if (hdc != nullptr)
        PatBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, dwRop);
}

void VwFillComboFromStrings(HWND hCombo, UINT uFirst, UINT uLast)
{
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    // Both ends are included: 2728 to 2733 gives six items.
    for (UINT u = uFirst; u <= uLast; ++u) {
        const std::string str = WresLoadText(kWresModuleLanguage, u);
        const LRESULT i = SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(str.c_str()));
        // A sorted box may insert the string anywhere, so the data goes to the returned index; a
        // negative result is an error and has no item.
        if (i >= 0)
            SendMessageA(hCombo, CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(u));
    }
    SendMessageA(hCombo, CB_SETCURSEL, 0, 0);
}

void VwComboSelectByData(HWND hCombo, LPARAM lValue)
{
    const LRESULT cItems = SendMessageA(hCombo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < cItems; ++i) {
        if (SendMessageA(hCombo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == lValue) {
            SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return;
        }
    }
}

namespace {

inline constexpr UINT kVwIdsUnitsFirst = 2728;
inline constexpr UINT kVwIdsUnitsLast = 2733;
inline constexpr UINT kVwIdsBrowseFirst = 2734;
inline constexpr UINT kVwIdsBrowseLast = 2736;
inline constexpr int kVwPageShadowText = 330;     // radios 330-332: text, white space, both
inline constexpr int kVwPageSnapFirst = 333;      // 333-336: margins, tabs, indents, spaces
inline constexpr int kVwPageSnapCount = 4;
inline constexpr int kVwPageQuickSpots = 136;
inline constexpr int kVwPageShadowColor = 338;
inline constexpr int kVwPageShadowShape = 340;
inline constexpr UINT kVwColorButtonStyle = 0x4CD;
inline constexpr UINT kVwColorButtonSet = 0x4CF;
inline constexpr UINT kVwShapePickerSelect = 0x1401;
inline constexpr BYTE kVwViewHiddenOff = 0x02;   // DOCSTATE::bViewFlags: hidden text not shown

void VwCheckItem(HWND hPage, int nId, bool fChecked)
{
    CheckDlgButton(hPage, nId, fChecked ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

void VwFillDocumentPage(HWND hPage)
{
    APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    const struct {
        int nId;
        bool fOn;
    } checks[] = {
        {131, d.fTableGridlines != 0},       {140, d.fTableFormulaIndicators != 0},
        {134, d.fGraphics != 0},             {133, d.fWindowsSystemColors != 0},
        {148, d.fShowMarginIcons != 0},      {149, d.fRealVizidar != 0},
        {138, d.fVerticalScrollBar != 0},    {kVwPageQuickSpots, d.fQuickSpots != 0},
        {139, d.wHorizontalScrollBar != 0},
    };
    for (const auto& c : checks)
        VwCheckItem(hPage, c.nId, c.fOn);
    // Filling the page also writes this setting: a set bit, as in flags 0x02, stores 0 and clears
    // box 135.
    d.fShowHiddenText = (g_eng.doc.bViewFlags & kVwViewHiddenOff) == 0 ? 1 : 0;
    VwCheckItem(hPage, 135, d.fShowHiddenText != 0);

    // A value above 2 has no radio button and leaves the group untouched; 1 checks 331.
    if (d.bShadowActiveIn <= 2)
        CheckRadioButton(hPage, kVwPageShadowText, kVwPageShadowText + 2, kVwPageShadowText + d.bShadowActiveIn);
    // Bit i belongs to box 333 + i, so 0x05 checks 333 and 335.
    for (int i = 0; i < kVwPageSnapCount; ++i)
        VwCheckItem(hPage, kVwPageSnapFirst + i, (d.bShadowSnap & (1u << i)) != 0);
    // The setting keeps the complement of the colour the button shows.
    if (const HWND hColor = GetDlgItem(hPage, kVwPageShadowColor); hColor != nullptr) {
        SendMessageA(hColor, kVwColorButtonStyle, 0, 0);
        // A stored 0x00FFFF shows as 0xFF0000; masking first keeps the high byte out of the
        // subtraction.
        SendMessageA(hColor, kVwColorButtonSet, 0, static_cast<LPARAM>(0xFFFFFFu - (d.dwShadowColor & 0xFFFFFFu)));
    }
    if (const HWND hShape = GetDlgItem(hPage, kVwPageShadowShape); hShape != nullptr)
        SendMessageA(hShape, kVwShapePickerSelect, 0, static_cast<LPARAM>(d.bShadowShape));
    if (d.bShadowActiveIn == 0) {
        for (int i = 0; i < kVwPageSnapCount; ++i) {
            if (const HWND h = GetDlgItem(hPage, kVwPageSnapFirst + i); h != nullptr)
                EnableWindow(h, FALSE);
        }
    }

    const struct {
        int nId;
        UINT uFirst, uLast;
        LONG lValue;
    } combos[] = {
        {144, kVwIdsUnitsFirst, kVwIdsUnitsLast, g_nAppUnitOfMeasure},
        {146, kVwIdsUnitsFirst, kVwIdsUnitsLast, d.wStatusBarDisplay},
        {157, kVwIdsBrowseFirst, kVwIdsBrowseLast, d.wBrowseByPage},
    };
    for (const auto& c : combos) {
        const HWND hCombo = GetDlgItem(hPage, c.nId);
        if (hCombo == nullptr)
            continue;
        VwFillComboFromStrings(hCombo, c.uFirst, c.uLast);
        // The settings count from 0 within their string range: unit 2 looks for item data 2730. A
        // value past the range, such as 6, finds nothing and the first item stays selected.
        VwComboSelectByData(hCombo, static_cast<LPARAM>(c.uFirst) + c.lValue);
    }
    if (const HWND hQuick = GetDlgItem(hPage, kVwPageQuickSpots); hQuick != nullptr)
        ShowWindow(hQuick, SW_HIDE);
}

void CmdQualifyPath(LPSTR pszPath, size_t cbBuffer, int nFolder)
{
    if (pszPath == nullptr || pszPath[0] == '\0' || cbBuffer == 0)
        return;
    const size_t cchName = strnlen(pszPath, cbBuffer);
    if (cchName >= cbBuffer)
        return;                                         // no terminator inside the buffer
    if (FmtIsOdmaPath(pszPath) || std::strchr(pszPath, '/') != nullptr ||
        std::strstr(pszPath, "http://") != nullptr)
        return;
    // Any nFolder other than 0 takes the template folder.
    std::string strFolder = nFolder == 0 ? g_appFileSettings.szDocuments : g_appFileSettings.szTemplateFolder;
    if (strFolder.empty()) {
        char szCwd[MAX_PATH] = {};
        const DWORD cch = GetCurrentDirectoryA(sizeof(szCwd), szCwd);
        // 0 means the call failed, and a count not below the buffer size means the directory did
        // not fit; either way the name stays bare.
        if (cch == 0 || cch >= sizeof(szCwd))
            return;
        strFolder = szCwd;
    }
    // back() needs a non-empty string, which the fallback above guarantees.
    if (strFolder.back() != '/')
        strFolder += '/';
    const std::string strJoined = strFolder + pszPath;
    // The terminator counts too: a 9-character folder with its separator and a 7-character name
    // need 17 bytes.
    if (strJoined.size() + 1 > cbBuffer)
        return;
    std::memcpy(pszPath, strJoined.c_str(), strJoined.size() + 1);
}

void VwFreeLibrary(HMODULE hLib)
{
    // Small values are treated as load error codes, not modules. The resource module must stay
    // loaded because MFC takes the program's resources from it.
    if (reinterpret_cast<UINT_PTR>(hLib) <= 32 || hLib == AfxGetResourceHandle())
        return;
    FreeLibrary(hLib);
}

BOOL VwRegisterPreviewClass()
{
    WNDCLASSA wc{};
    // Registering an existing class name again would fail, so a class already found counts as
    // success.
    if (GetClassInfoA(nullptr, kVwPreviewClass, &wc))
        return TRUE;
    wc.style = CS_SAVEBITS | CS_HREDRAW;
    wc.lpfnWndProc = VwPreviewWndProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kVwPreviewClass;
    return RegisterClassA(&wc) != 0;
}

HWND VwPreviewWindow()
{
    return s_hPreviewWnd;
}

// VwSetCancelCommand calls this before it sends the command that ends a box's edit.
void CmdCloseGraphicsToolWindow()
{
    EngCallHook(g_wndUpHooks.pfnCloseGfxToolWindow);
}
