// libraryseams.cpp: stand-ins of the style library records and the style list filler.
#include "codes/libraryseams.h"

#include "codes/autolist.h"
#include "codes/styledlg.h"
#include "engine/seamlog.h"
#include "platform/win/winuser.h"

STYLIBRARYSEAMS g_styLibrarySeams;

// SEAM: see libraryseams.h.
std::u16string StyLibraryFileName(int nLibrary)
{
    if (nLibrary == 1)
        return g_styLibrarySeams.personalFile;
    if (nLibrary == 2)
        return g_styLibrarySeams.sharedFile;
    return {};
}

// SEAM: see libraryseams.h.
BYTE StyLibraryRecordFlags(int nLibrary)
{
    return g_styLibrarySeams.abFlags[nLibrary == 1 || nLibrary == 2 ? nLibrary : 0];
}

// SEAM: see libraryseams.h.
int StyFillStyleList(HWND hList, DWORD dwSelector, DWORD dwLibraryBits, LPCWSTR16 pwzSelect)
{
    EngSeamRecord("StyFillStyleList", LONG(dwSelector));
    std::vector<STYLISTITEM> items = g_styLibrarySeams.list;
    if (!g_styLibrarySeams.fListSet) {
        items.clear();
        for (const std::u16string& name : StyDocumentOutlineStyles())
            items.push_back({name, 0xFF});
    }
    int cAdded = 0;
    for (const STYLISTITEM& item : items) {
        const int i = StyListBoxAdd(hList, item.text, item.dwData);
        if (i < 0)
            continue;
        ++cAdded;
        if (pwzSelect != nullptr && item.text == reinterpret_cast<const char16_t*>(pwzSelect))
            (void)SendMessageA(hList, LB_SETCURSEL, WPARAM(i), 0);
    }
    return cAdded;
}
