// libraryseams.cpp: stand-ins of the style library records and the style list filler.
#include "codes/libraryseams.h"

#include "codes/autolist.h"
#include "codes/styledlg.h"
#include "engine/namedpackets.h"
#include "engine/seamlog.h"
#include "engine/systemstyles.h"
#include "platform/win/winuser.h"

STYLIBRARYSEAMS g_styLibrarySeams;

namespace {

// The system styles' numbers and the kind of an outline definition among them.
constexpr UINT kStyFirstSystemStyle = 16;
constexpr UINT kStyLastSystemStyle = 237;
constexpr BYTE kStyOutlineKind = 255;

}  // namespace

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
        // The document's own outline styles, then the system definitions by their names.
        for (const std::u16string& name : StyDocumentOutlineStyles()) {
            UINT uNumber = 0;
            if (PfxPackedSystemNumber(reinterpret_cast<LPCWSTR16>(name.c_str()), &uNumber) == 0)
                items.push_back({name, 0xFF});
        }
        for (UINT u = kStyFirstSystemStyle; u <= kStyLastSystemStyle; ++u) {
            const PFXSYSSTYLE* p = PfxSystemStyleDescriptor(u);
            if (p == nullptr || p->bKind != kStyOutlineKind)
                continue;
            items.push_back({StySystemStyleListText(u), u});
        }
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
