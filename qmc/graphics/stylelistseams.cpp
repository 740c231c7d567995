// stylelistseams.cpp: the built-in border and fill style lists (see stylelistseams.h).
#include "graphics/stylelistseams.h"

#include "engine/resstring.h"
#include "engine/seamlog.h"
#include "platform/win/winuser.h"

#include <string>

namespace {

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
    const GFXSTYLEROW& row = *GfxBuiltinStyleRow(wRow);
    for (size_t i = 0; i < row.cEntries; ++i) {
        const SHORT nId = row.pIds[i];
        if (nId < 0)
            continue;   // made from its predefined record first, which is not built yet
        const std::string strName = EntryName(UINT(row.uFirstName + i));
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
