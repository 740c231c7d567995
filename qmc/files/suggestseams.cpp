// suggestseams.cpp: the stand-in of the suggested document name (see suggestseams.h).
#include "files/suggestseams.h"

#include "engine/seamlog.h"
#include "files/apphooks.h"
#include "platform/maker/wres/wres.h"

#include <cstring>
#include <string>

namespace {
constexpr UINT kSgUntitledText = 2825;   // "Document"
}  // namespace

// SEAM: see suggestseams.h.
int FilSuggestFileName(LPSTR pszOut, UINT cbOut, int nUse)
{
    // Recorded ahead of the buffer check, so a call without a buffer is logged too.
    EngSeamRecord("FilSuggestFileName", nUse);
    if (pszOut == nullptr || cbOut == 0)
        return 0;
    pszOut[0] = '\0';
    FILSAVEWINDOW win{};
    // A missing hook and a FALSE answer count alike as no window, and the number is then 0.
    const bool fWindow = g_filAppHooks.pfnSaveWindowInfo != nullptr && g_filAppHooks.pfnSaveWindowInfo(&win) != FALSE;
    std::string str = WresLoadText(0, kSgUntitledText) + std::to_string(fWindow ? win.wDocumentNumber : 0);
    const bool fExtension = nUse != 0 && g_filAppHooks.pfnUseDefaultExtension != nullptr
                            && g_filAppHooks.pfnUseDefaultExtension() != FALSE;
    if (fExtension)
        str += ".qmd";
    // The closing zero needs room as well: 13 characters fit a cbOut of 14, while 13 answers 0 and
    // leaves the empty text set above.
    if (str.size() + 1 > cbOut)
        return 0;
    std::memcpy(pszOut, str.c_str(), str.size() + 1);
    return int(str.size());
}
