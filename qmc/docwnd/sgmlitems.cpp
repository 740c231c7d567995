// sgmlitems.cpp: the owner-drawn element items of the SGML context menu: measured and drawn
// with the element's name (or one of three fixed texts), and the empty element popup filled by
// the element list.
#include "docwnd/docclientwnd.h"
#include "display/viewstate.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "frame/docwndinfo.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/win32.h"

#include <string>
#include <vector>

namespace {

// Answers the measure and draw messages for one range of owner-drawn menu items, and has an empty
// popup filled as it opens. Both messages build the text from the item's data with the same
// function, so the measured size fits what is painted later. Each path first looks up the window's
// document; without an element list the items get the default handling and the popup stays as it
// is.
constexpr UINT kVwElementItemFirst = 32211;
constexpr UINT kVwElementItemLast = 32222;
// Shares the item data with the element number: 0x8005 looks up element 5 and puts the prefix
// before its name.
constexpr ULONG_PTR kVwEndTagBit = 0x8000;
constexpr WORD kVwFixedItemFirst = 0x7FFD;          // 0x7FFD..0x7FFF show strings 1536..1538
constexpr UINT kVwFixedItemString = 1536;
constexpr UINT kVwElementPopupTitle = 1677;
constexpr UINT kVwItemDrawFlags = 0x1080;
constexpr char kVwEndTagPrefix[] = "</> ";

// The document of the window when it is an SGML document with an element list, else null.
DOCSTATE* VwElementListDoc(HWND hWnd)
{
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hWnd);
    DOCSTATE* hDoc = pInfo != nullptr && pInfo->view != nullptr ? pInfo->view->hDoc : nullptr;
    return EngCallHook(g_wndUpHooks.pfnSgcHasElementList, FALSE, hDoc) ? hDoc : nullptr;
}

void VwAppendAnsi(std::vector<WCHAR16>* pstr, const std::string& str)
{
    // The unsigned type matters: a byte such as 0xE9 widens to 0x00E9, where a signed char would
    // give 0xFFE9.
    for (unsigned char c : str)
        pstr->push_back(static_cast<WCHAR16>(c));
}

}  // namespace

// The text of an element item's data: a fixed text, or the element's name after "</> " for
// an end tag. Empty for an element the list does not know.
std::vector<WCHAR16> VwElementItemText(DOCSTATE* hDoc, ULONG_PTR uData)
{
    std::vector<WCHAR16> str;
    // The fixed range is tested before the end-tag bit is masked off: 0x7FFE loads string 1537,
    // while 0xFFFE lies above the range and is looked up as element 0x7FFE.
    if (uData >= kVwFixedItemFirst && uData <= kVwFixedItemFirst + 2) {
        VwAppendAnsi(&str, WresLoadText(kWresModuleLanguage, kVwFixedItemString + static_cast<UINT>(uData - kVwFixedItemFirst)));
    } else if (const LPCWSTR16 pwzName = EngCallHook(g_wndUpHooks.pfnSgcElementName, nullptr, hDoc,
                                                     static_cast<WORD>(uData & ~kVwEndTagBit));
               pwzName != nullptr) {
        if ((uData & kVwEndTagBit) != 0)
            VwAppendAnsi(&str, kVwEndTagPrefix);
        for (const WCHAR16* p = pwzName; *p != 0; ++p)
            str.push_back(*p);
    }
    // The terminator is added even when no name was found, so callers can pass data() on as an
    // empty string.
    str.push_back(0);
    return str;
}

LRESULT CDocClientWnd::OnMeasureItem(WPARAM, LPARAM lParam)
{
    auto* pmis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (pmis == nullptr || pmis->itemID < kVwElementItemFirst || pmis->itemID > kVwElementItemLast)
        return Default();
    DOCSTATE* hDoc = VwElementListDoc(m_hWnd);
    if (hDoc == nullptr)
        return Default();
    const std::vector<WCHAR16> str = VwElementItemText(hDoc, pmis->itemData);
    HDC hdc = ::GetDC(m_hWnd);
    if (hdc == nullptr)
        return FALSE;
    // The measuring flags make the call report the text's extent in this rectangle, from which the
    // item's size is taken.
    RECT rc{0, 0, 0, 0};
    TpiWzDrawText(hdc, str.data(), &rc, kTpiMeasureWidth | kTpiMeasureHeight);
    ::ReleaseDC(m_hWnd, hdc);
    pmis->itemWidth = static_cast<UINT>(rc.right - rc.left);
    pmis->itemHeight = static_cast<UINT>(rc.bottom - rc.top);
    return TRUE;
}

LRESULT CDocClientWnd::OnDrawItem(WPARAM, LPARAM lParam)
{
    auto* pdis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if (pdis == nullptr || pdis->itemID < kVwElementItemFirst || pdis->itemID > kVwElementItemLast)
        return Default();
    DOCSTATE* hDoc = VwElementListDoc(m_hWnd);
    if (hDoc == nullptr || pdis->hDC == nullptr)
        return Default();
    HDC hdc = pdis->hDC;
    RECT rc = pdis->rcItem;
    const bool fSelected = (pdis->itemState & ODS_SELECTED) != 0;
    if (fSelected) {
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        // The window's own answer to the button colour message supplies the background. The text
        // colour is set after it, because the handler receives the same DC and may change it.
        auto hbr = reinterpret_cast<HBRUSH>(::SendMessageA(m_hWnd, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(hdc),
                                                           reinterpret_cast<LPARAM>(m_hWnd)));
        FillRect(hdc, &rc, hbr != nullptr ? hbr : GetSysColorBrush(COLOR_BTNFACE));
        SetTextColor(hdc, RGB(0, 0, 0));
    }
    if (pdis->itemAction == ODA_FOCUS)
        DrawFocusRect(hdc, &rc);
    // Transparent mode keeps the text from painting its own background over the fill; the old mode
    // is put back because the DC is the menu's.
    const int nMode = SetBkMode(hdc, TRANSPARENT);
    const std::vector<WCHAR16> str = VwElementItemText(hDoc, pdis->itemData);
    TpiWzDrawText(hdc, str.data(), &rc, kVwItemDrawFlags);
    SetBkMode(hdc, nMode);
    return TRUE;
}

void CDocClientWnd::OnInitMenuPopup(HMENU hPopup, UINT nIndex, BOOL bSysMenu)
{
    if (bSysMenu || hPopup == nullptr)
        return;
    m_hLastPopup = hPopup;
    DOCSTATE* hDoc = VwElementListDoc(m_hWnd);
    // Only a popup without items is filled, so opening it a second time does not add the elements
    // again.
    if (hDoc == nullptr || GetMenuItemCount(hPopup) != 0 || m_hContextMenu == nullptr)
        return;
    const std::string strTitle = WresLoadText(kWresModuleLanguage, kVwElementPopupTitle);
    char sz[256] = {};
    // The popup is recognised by its caption in the context menu, where nIndex is a position and
    // not a command id.
    if (strTitle.empty() || GetMenuStringA(m_hContextMenu, nIndex, sz, sizeof sz, MF_BYPOSITION) <= 0)
        return;
    if (strTitle == sz)
        EngCallHook(g_wndUpHooks.pfnSgcFillElementPopup, hPopup);
}
