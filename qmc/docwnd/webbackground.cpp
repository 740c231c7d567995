// webbackground.cpp: the web page view's background image step.
#include "docwnd/webbackground.h"

#include "core/previewstate.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wds/wds.h"

WORD VwWebBackgroundNamePacket(PFXAREA* pArea)
{
    if (pArea == nullptr)
        return 0;
    const DWORD dwId = getPrefix(pArea, kVwWebBackgroundPacket, 0);
    if (dwId == 0 || (getPrefixFlags(pArea, dwId) & kVwWebBackgroundInUse) == 0)
        return 0;
    // The packet's first six bytes: the kind word, the file-name packet's id and a word after.
    BYTE ab[6] = {};
    if (getPrefixSize(pArea, dwId) < LONG(sizeof ab) || readPrefixData(pArea, dwId, 0, ab, sizeof ab) < 0)
        return 0;
    const WORD wKind = WORD(ab[0] | (ab[1] << 8));
    return wKind == kVwWebBackgroundByFile ? WORD(ab[2] | (ab[3] << 8)) : WORD(0);
}

namespace {

// The name of the file-name packet that the document's background packet points to, as an
// 8-bit path; empty when there is no such packet or its name does not fit.
std::string VwWebImageName(PFXAREA* pArea)
{
    const WORD wNamePacket = VwWebBackgroundNamePacket(pArea);
    if (wNamePacket == 0)
        return {};
    char szPath[kVwWebImagePathMax + 1] = {};
    if (QMFNAME* pName = EngCallHook(g_engHooks.pfnFilPacketName, nullptr, pArea, wNamePacket); pName != nullptr) {
        (void)WioQMFNameToAnsi(pName, szPath, sizeof szPath);
        wfreeQMFNAME(pName);
    }
    return szPath;
}

}  // namespace

int VwWebBackgroundStep(VIEWSTATE* pView)
{
    if (pView == nullptr || pView->wViewMode != kVwViewWeb)
        return 0;
    // A box's own content is drawn without the page behind it, except in print preview.
    if (g_vw.fDrawingBoxContent && !g_appPreview.fOn)
        return 0;
    if (pView->hWnd == nullptr || pView->hWnd == kVwReducedWindow || (g_eng.bDisplayOptions & kVwDisplayWebBackground) == 0)
        return 0;
    if (EngCallHook(g_wndUpHooks.pfnWebBackgroundWanted, FALSE) == FALSE)
        return 0;
    const std::string strName = VwWebImageName(g_eng.pfx.pArea);
    EngCallHook(g_wndUpHooks.pfnWebLoadBackground, strName.c_str(), g_vw.rgbWebBackground);
    return 1;
}
