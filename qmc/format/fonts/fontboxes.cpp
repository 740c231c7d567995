// fontboxes.cpp: the property bar's face, size and style boxes' texts.
#include "format/fonts/fontboxes.h"

#include "bars/stylename.h"
#include "bars/propbar/droplists.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "dialogs/21/pointsize.h"
#include "engine/ctxseams.h"
#include "engine/engstate.h"
#include "engine/fontsel.h"
#include "format/fmtstate.h"
#include "format/fonts/cursorstate.h"
#include "format/fonts/fontcmds.h"
#include "format/fonts/quickfont.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/win/codepage.h"
#include "platform/win/dcwindow.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The drawing of the boxes' items: the text's room from the item's left edge (pixels), the size
// of the box's font when it has none (points), and the largest size an item may name.
constexpr int kFntBoxTextInset = 2;
constexpr int kFntBoxDefaultPoints = 9;
constexpr double kFntBoxMaxPoints = 1000;
constexpr int kPointsPerInch = 72;
// The preview's pause timer on a box.
constexpr UINT_PTR kFntBoxPreviewTimer = 10;

// Cuts an UTF-8 text to cchMax characters, never inside a character.
void CutToChars(std::string* p, size_t cchMax)
{
    size_t cch = 0;
    for (size_t i = 0; i < p->size(); ++i) {
        if ((BYTE((*p)[i]) & 0xC0) == 0x80)
            continue;
        if (cch == cchMax) {
            p->resize(i);
            return;
        }
        ++cch;
    }
}

// The actual font at the selection start of the font commands' channel: the selection-start
// slot refreshed from the saved mark.
WORD SelectionStartFont()
{
    const FMTCURSORSLOT& s = FmtSelectionStartState();
    return g_fntCmd.secondFontMode != 0 ? s.baseFont2 : s.baseFont;
}

}  // namespace

int DspFontBoxText(FNTBOXREQUEST* pRequest)
{
    pRequest->text.clear();
    switch (pRequest->wBox) {
    case kCmdPowerFont: {
        std::u16string face;
        std::u16string style;
        if (g_eng.doc.wSelection != 0 && DspGetFontFaceNames(SelectionStartFont(), &face, &style) != 0 && !face.empty()) {
            // The selection-start font's own names.
            if (!style.empty())
                face += u" " + style;
        } else {
            (void)FntQueryFontName(&face, &style, 0);
            // The library's face stands where the queried name does not begin with it.
            QMFM q{};
            if (FntSelectedFontMetrics(kFntCurrentFont, &q, nullptr) && q.szFace[0] != 0) {
                const std::u16string libFace = FntQmfmFace(q);
                if (face.compare(0, libFace.size(), libFace) != 0)
                    face = libFace;
            }
        }
        pRequest->text = FntUtf8(face);
        CutToChars(&pRequest->text, kBarFaceChars);
        BarSetBoxItemText(pRequest->wBox, pRequest->text);
        return kBarBoxTextShown;
    }
    case kCmdPowerSize: {
        // The selection-start font's size with a selection; FntQueryFontSize answers 12 points
        // when the query gives nothing or 0.
        std::u16string face;
        std::u16string style;
        WORD wSize = g_eng.doc.wSelection != 0 ? WORD(DspGetFontFaceNames(SelectionStartFont(), &face, &style)) : 0;
        if (wSize == 0)
            wSize = FntQueryFontSize(0);
        pRequest->text = DlgFormatPointSize(wSize);
        BarSetBoxItemText(pRequest->wBox, pRequest->text);
        return kBarBoxTextShown;
    }
    case kCmdPowerStyle:
    case kCmdPowerStyleCB:
        pRequest->text = EdtCurrentStyleName();
        return kBarBoxStylesDlg;
    case kCmdPromptAsYouGo:
        return kBarBoxProofList;
    case kBarBoxSgmlElements:
        return kBarBoxElementsDlg;
    default:
        return 0;
    }
}

FNTBOXDRAWN g_fntBoxDrawn{};

namespace {

// The pixels a size item's characters leave free in its row: the cell of a font is somewhat
// taller than its character height.
constexpr LONG kFntBoxRowMargin = 4;

// The points of a size box item ("14.5"); 0 for a text that is no size.
double ItemPoints(const std::string& text)
{
    char* pEnd = nullptr;
    const double d = std::strtod(text.c_str(), &pEnd);
    return pEnd != text.c_str() && d > 0 && d < kFntBoxMaxPoints ? d : 0;
}

// The number of recent faces that head the face box's list.
int RecentFaceCount()
{
    int n = 0;
    for (const FNTRECENTFACE& f : g_eng.fontSel.curRecentFaces)
        n += f.face != 0 ? 1 : 0;
    return n;
}

// The font an item of an open list is drawn in: the face box's face, or the current face at
// the size box item's size, held to what fits a row of cyRow pixels (the rows are of one height:
// larger sizes would run into the next rows); the box's own size where the item gives none. Null
// when the text names nothing to draw with.
HFONT ItemFont(HWND hBox, HDC hdc, const std::string& text, bool fFaceBox, LONG cyRow)
{
    LOGFONTA lf{};
    HFONT hBoxFont = reinterpret_cast<HFONT>(SendMessageA(hBox, WM_GETFONT, 0, 0));
    if (hBoxFont == nullptr || GetObjectA(hBoxFont, sizeof lf, &lf) == 0)
        lf.lfHeight = -LONG(kFntBoxDefaultPoints * GetDeviceCaps(hdc, LOGPIXELSY) / kPointsPerInch);
    std::string face = text;
    if (!fFaceBox) {
        const double dPoints = ItemPoints(text);
        if (dPoints == 0)
            return nullptr;
        const LONG cyFits = std::max(LONG(1), cyRow - kFntBoxRowMargin);
        lf.lfHeight = -std::min(LONG(dPoints * GetDeviceCaps(hdc, LOGPIXELSY) / kPointsPerInch + 0.5), cyFits);
        std::u16string wface;
        std::u16string style;
        (void)FntQueryFontName(&wface, &style, 0);
        face = FntUtf8(wface);
    }
    if (face.empty())
        return nullptr;
    const size_t cch = std::min(face.size(), size_t(LF_FACESIZE - 1));
    std::memcpy(lf.lfFaceName, face.data(), cch);
    lf.lfFaceName[cch] = 0;
    HFONT hFont = CreateFontIndirectA(&lf);
    // A face whose cell (its ascent and descent, which some faces make far taller than their
    // letters) is taller than the row is made again at the row's height for its cell: whatever
    // the face draws then lies inside the row, smaller, instead of cut off by the row's edges.
    TEXTMETRICA tm{};
    HGDIOBJ hOld = hFont != nullptr ? SelectObject(hdc, hFont) : nullptr;
    const bool fMeasured = hFont != nullptr && GetTextMetricsA(hdc, &tm) != FALSE;
    if (hOld != nullptr)
        SelectObject(hdc, hOld);
    if (fMeasured && tm.tmHeight > cyRow && cyRow > 0) {
        DeleteObject(hFont);
        lf.lfHeight = cyRow;
        hFont = CreateFontIndirectA(&lf);
    }
    return hFont;
}

}  // namespace

std::string FntComboItemText(HWND hBox, UINT i)
{
    const LRESULT cch = SendMessageA(hBox, CB_GETLBTEXTLEN, i, 0);
    if (cch <= 0)
        return std::string();
    std::string text(size_t(cch) + 1, 0);
    if (SendMessageA(hBox, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data())) <= 0)
        return std::string();
    text.resize(std::strlen(text.c_str()));
    return text;
}

void FntLineHeightFromFont(MEASUREITEMSTRUCT* pItem, HWND hWnd)
{
    const HDC hdc = GetDC(hWnd);
    if (hdc == nullptr)
        return;
    const auto hFont = reinterpret_cast<HFONT>(SendMessageA(hWnd, WM_GETFONT, 0, 0));
    HGDIOBJ hOld = SelectObject(hdc, hFont != nullptr ? HGDIOBJ(hFont) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm{};
    if (GetTextMetricsA(hdc, &tm))
        pItem->itemHeight = UINT(tm.tmHeight + 2);
    SelectObject(hdc, hOld);
    ReleaseDC(hWnd, hdc);
}

void FntDrawBoxItem(const DRAWITEMSTRUCT* pItem, bool fFaceBox)
{
    if (pItem == nullptr || pItem->hDC == nullptr || int(pItem->itemID) < 0)
        return;
    if ((pItem->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0)
        return;
    const HDC hdc = pItem->hDC;
    const HWND hBox = pItem->hwndItem;
    const bool fSelected = (pItem->itemState & ODS_SELECTED) != 0;
    RECT rc = pItem->rcItem;
    FillRect(hdc, &rc, GetSysColorBrush(fSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));

    const std::string text = FntComboItemText(hBox, pItem->itemID);
    const bool fOpen = SendMessageA(hBox, CB_GETDROPPEDSTATE, 0, 0) != 0;
    HFONT hFont = fOpen ? ItemFont(hBox, hdc, text, fFaceBox, rc.bottom - rc.top) : nullptr;
    HGDIOBJ hOldFont = hFont != nullptr ? SelectObject(hdc, hFont) : nullptr;
    const COLORREF crOld = SetTextColor(hdc, GetSysColor(fSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    RECT rcText = rc;
    rcText.left += kFntBoxTextInset;
    (void)DrawTextA(hdc, text.c_str(), int(text.size()), &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(hdc, nOldMode);
    SetTextColor(hdc, crOld);
    if (hFont != nullptr) {
        SelectObject(hdc, hOldFont);
        DeleteObject(hFont);
    }
    // The recent faces are set apart from the others by a line under the last of them.
    if (fFaceBox && int(pItem->itemID) + 1 == RecentFaceCount()) {
        HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
        MoveToEx(hdc, rc.left, rc.bottom - 1, nullptr);
        LineTo(hdc, rc.right, rc.bottom - 1);
        SelectObject(hdc, hOldPen);
    }
    if (fOpen && fSelected) {
        g_fntBoxDrawn.hBox = hBox;
        g_fntBoxDrawn.rcItem = rc;
        g_fntBoxDrawn.iItem = int(pItem->itemID);
        (void)SendMessageA(hBox, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&g_fntBoxDrawn.rcList));
    }
}

int FntFaceBoxCompare(const char* pszA, const char* pszB)
{
    return lstrcmpiA(pszA, pszB);
}

void FntBoxPreviewTimer(bool fFaceBox)
{
    const bool fDropCap = fFaceBox && EngDropCapEditing() && g_eng.doc.wSelection == 0;
    if (fDropCap) {
        CQMToken begin(kCmdDropCapBegin);
        (void)begin.Send();
    }
    BarRunFontPreview(fFaceBox);
    if (fDropCap) {
        CQMToken end(kCmdDropCapEnd);
        (void)end.SetParamCount(1);
        (void)end.SetParamInteger(0, 1);
        (void)end.Send();
    }
}

BOOL FntMeasureMenuItem(HDC hdc, const char* pszText, BOOL fLargeIcons, MEASUREITEMSTRUCT* pItem)
{
    if (pItem->itemID >= kBarPopupItemFirst && pItem->itemID <= kBarPopupItemLast)
        return FALSE;
    SIZE size{};
    (void)GetTextExtentPoint32A(hdc, pszText, int(std::strlen(pszText)), &size);
    UINT cx = UINT(size.cx) + UINT(GetSystemMetrics(SM_CXMENUCHECK));
    if (fLargeIcons)
        cx += kMenuLargeIconExtra;
    pItem->itemWidth = cx;
    pItem->itemHeight = UINT(size.cy) + kMenuItemExtraHeight;
    return TRUE;
}

WNDPROC g_pfnFntFaceBoxFormer = nullptr;
WNDPROC g_pfnFntSizeBoxFormer = nullptr;

namespace {

LRESULT BoxProc(bool fFaceBox, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_DRAWITEM: {
        // The list's items name the list as their window; the drawing asks the box.
        DRAWITEMSTRUCT item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        item.hwndItem = hWnd;
        FntDrawBoxItem(&item, fFaceBox);
        return TRUE;
    }
    case WM_MEASUREITEM:
        FntLineHeightFromFont(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), hWnd);
        return TRUE;
    case WM_COMPAREITEM: {
        if (!fFaceBox)
            break;
        const auto* pCompare = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        return FntFaceBoxCompare(FntComboItemText(hWnd, pCompare->itemID1).c_str(), FntComboItemText(hWnd, pCompare->itemID2).c_str());
    }
    case WM_TIMER:
        if (wParam != kFntBoxPreviewTimer)
            break;
        FntBoxPreviewTimer(fFaceBox);
        return 0;
    default:
        break;
    }
    const WNDPROC pfnFormer = fFaceBox ? g_pfnFntFaceBoxFormer : g_pfnFntSizeBoxFormer;
    return pfnFormer != nullptr ? CallWindowProcA(pfnFormer, hWnd, uMsg, wParam, lParam) : DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK FntFaceComboProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return BoxProc(/*fFaceBox=*/true, hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK FntSizeComboProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return BoxProc(/*fFaceBox=*/false, hWnd, uMsg, wParam, lParam);
}

WORD FntRefreshComboText(BARINFO* /*pBar*/, int /*iControl*/, const BARCTLINFO* pInfo)
{
    if (pInfo == nullptr)
        return 0;
    FNTBOXREQUEST request{pInfo->wCommand, {}};
    const int nAnswer = DspFontBoxText(&request);
    const bool fBusy = pInfo->hWnd == nullptr || !IsWindow(pInfo->hWnd) ||
                       SendMessageA(pInfo->hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0 ||
                       (GetFocus() != nullptr && (GetFocus() == pInfo->hWnd || IsChild(pInfo->hWnd, GetFocus())));
    if (pInfo->wCommand == kCmdPowerFont || pInfo->wCommand == kCmdPowerSize) {
        // The box itself shows the text too, unless the user is typing in it or its list is open.
        if (!fBusy)
            (void)SetWindowTextA(pInfo->hWnd, request.text.c_str());
        return kCmdFontDlg;
    }
    // A style box shows the style name in its field unless the user is typing there.
    if (nAnswer == kBarBoxStylesDlg && !fBusy)
        (void)SetWindowTextA(pInfo->hWnd, request.text.c_str());
    return nAnswer != 0 ? WORD(nAnswer) : pInfo->wCommand;
}
