// stylelistseams.cpp: the built-in border and fill style lists (see stylelistseams.h).
#include "graphics/stylelistseams.h"

#include "engine/resstring.h"
#include "engine/seamlog.h"
#include "platform/win/winuser.h"

#include <array>
#include <string>

namespace {

// The built-in entries of a row: its style ids by list position and the first name's resource
// string (position p is string first + p).
constexpr std::array<SHORT, 33> kBorderIds = {127, -1, 1,  13, 5,  -1, -1, 3,  4,  -1, -1, -1, 9,  -1, 2,  14, 8,
                                              -1,  7,  -1, -1, 10, -1, -1, -1, -1, -1, 6,  12, 0,  11, -1, -1};
constexpr std::array<SHORT, 32> kFillIds = {127, 11, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, -1, -1, -1,
                                            -1,  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// The line row: no line, then the built-in line styles 0 to 11 (their numbers are their ids).
constexpr std::array<SHORT, 13> kLineIds = {127, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr UINT kBorderNames = 2610;
constexpr UINT kFillNames = 2643;
constexpr UINT kLineNames = 2660;

// The entry's name without its '&', as the list shows it; empty when the library has none.
std::string EntryName(UINT uString)
{
    std::string s;
    WCHAR16* pwz = EngLoadStringW(uString);
    for (const WCHAR16* p = pwz; p != nullptr && *p != 0; ++p) {
        if (*p == u'&')
            continue;
        // The names are plain: one byte each.
        s.push_back(*p < 0x80 ? char(*p) : '?');
    }
    EngFreeStringW(pwz);
    return s;
}

}  // namespace

// SEAM: see stylelistseams.h.
int GfxFillStyleListControl(HWND hDlg, int nItem, WORD wRow, int nSelection, BOOL fListBox)
{
    EngSeamRecord("GfxFillStyleListControl", wRow);
    if (wRow != kGfxRowBorderStyles && wRow != kGfxRowFillStyles && wRow != kGfxRowLineStyles)
        return -1;
    const HWND hList = ::GetDlgItem(hDlg, nItem);
    if (hList == nullptr)
        return -1;
    // A list box or a combo box: the same operations under their own messages.
    const UINT uReset = fListBox != FALSE ? LB_RESETCONTENT : CB_RESETCONTENT;
    const UINT uAdd = fListBox != FALSE ? LB_ADDSTRING : CB_ADDSTRING;
    const UINT uData = fListBox != FALSE ? LB_SETITEMDATA : CB_SETITEMDATA;
    const UINT uCount = fListBox != FALSE ? LB_GETCOUNT : CB_GETCOUNT;
    const UINT uSelect = fListBox != FALSE ? LB_SETCURSEL : CB_SETCURSEL;
    (void)::SendMessageA(hList, uReset, 0, 0);
    const SHORT* pIds = wRow == kGfxRowBorderStyles ? kBorderIds.data() : wRow == kGfxRowFillStyles ? kFillIds.data() : kLineIds.data();
    const size_t cEntries = wRow == kGfxRowBorderStyles ? kBorderIds.size() : wRow == kGfxRowFillStyles ? kFillIds.size() : kLineIds.size();
    const UINT uFirstName = wRow == kGfxRowBorderStyles ? kBorderNames : wRow == kGfxRowFillStyles ? kFillNames : kLineNames;
    for (size_t i = 0; i < cEntries; ++i) {
        const SHORT nId = pIds[i];
        if (nId < 0)
            continue;   // made from its predefined record first, which is not built yet
        const std::string strName = EntryName(UINT(uFirstName + i));
        if (strName.empty())
            continue;
        const LRESULT iAt = ::SendMessageA(hList, uAdd, 0, reinterpret_cast<LPARAM>(strName.c_str()));
        if (iAt >= 0)
            (void)::SendMessageA(hList, uData, WPARAM(iAt), LPARAM(nId));
    }
    const LRESULT cItems = ::SendMessageA(hList, uCount, 0, 0);
    if (cItems <= 0)
        return -1;
    const int iSel = nSelection < 0 ? 0 : (nSelection < int(cItems) ? nSelection : int(cItems) - 1);
    (void)::SendMessageA(hList, uSelect, WPARAM(iSel), 0);
    return iSel;
}
