// suggestname.cpp: the file name a window suggests for itself, and the name of a path to show.
#include "files/suggestname.h"

#include "files/apphooks.h"
#include "files/odmapath.h"
#include "display/screen/blankquery.h"
#include "platform/maker/wfs/wfsops.h"
#include "platform/maker/wres/wres.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// The document kind of a template window (the window record's kind).
constexpr int kSnTemplateKind = 1;
}  // namespace

void FilDisplayName(LPCSTR pszPath, LPSTR pszOut, UINT cbOut)
{
    if (pszOut == nullptr || cbOut == 0)
        return;
    const std::string strPath = pszPath != nullptr ? pszPath : "";
    if (FmtIsOdmaPath(strPath.c_str())) {
        std::snprintf(pszOut, cbOut, "%s", strPath.c_str());
        return;
    }
    char szName[MAX_PATH] = {};
    (void)WfsGetFileName(strPath.c_str(), szName, sizeof szName);
    std::snprintf(pszOut, cbOut, "%s", szName);
}

// The engine's load-flags bit under which a window's own name is not suggested.
constexpr BYTE kSnLoadFlagNoName = 0x02;

int FilSuggestFileName(LPSTR pszOut, UINT cbOut, int nUse)
{
    if (pszOut == nullptr || cbOut == 0)
        return 0;
    pszOut[0] = '\0';
    FILSAVEWINDOW win{};
    const bool fWindow = g_filAppHooks.pfnSaveWindowInfo != nullptr && g_filAppHooks.pfnSaveWindowInfo(&win) != FALSE;
    std::string strName = fWindow ? win.szPath : "";
    const bool fOdma = FmtIsOdmaPath(strName.c_str()) != FALSE;
    if (fOdma && win.szManagementName[0] != '\0')
        strName = win.szManagementName;
    if (!strName.empty() && (nUse == 2 || nUse == 3)) {
        const bool fFails = g_filAppHooks.pfnCheckFileName != nullptr
                            && g_filAppHooks.pfnCheckFileName(strName.c_str(), FALSE, FALSE) != 0;
        if (fFails || (nUse == 3 && fOdma))
            strName.clear();
    }
    // While a load holds its second load flag the window's name is not shown: a name is made.
    if ((g_bFmtBlankQuery & kSnLoadFlagNoName) != 0)
        strName.clear();
    std::string str;
    if (!strName.empty()) {
        std::string strShown(strName.size() + 1, '\0');
        FilDisplayName(strName.c_str(), strShown.data(), UINT(strShown.size()));
        str = strShown.c_str();
    } else {
        const bool fShort = nUse == 2 || nUse == 3;
        const bool fTemplate = fWindow && g_filAppHooks.pfnWindowDocumentKind != nullptr
                               && g_filAppHooks.pfnWindowDocumentKind(win.hFrame) == kSnTemplateKind;
        std::string strExtension;
        if (fTemplate) {
            str = fShort ? "Tem" : "Template";
            strExtension = "qmt";
        } else {
            str = WresLoadText(0, fShort ? kFilStrUntitledShort : kFilStrUntitled);
            if (nUse != 0 && g_filAppHooks.pfnUseDefaultExtension != nullptr && g_filAppHooks.pfnUseDefaultExtension() != FALSE)
                strExtension = "qmd";
        }
        str += std::to_string(fWindow ? win.wDocumentNumber : 0);
        if (!strExtension.empty())
            str += "." + strExtension;
    }
    if (str.size() + 1 > cbOut)
        return 0;
    std::memcpy(pszOut, str.c_str(), str.size() + 1);
    return int(str.size());
}
