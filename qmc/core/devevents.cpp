// devevents.cpp: the display and volume events: the off-screen surface made again and document
// windows rearranged after a display change; removable volumes refused while the program or an
// open document uses them, and the documents' files let go when a volume goes.
#include "core/devevents.h"

#include "core/app.h"
#include "core/offscreen.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "frame/frmseams.h"
#include "frame/seams.h"
#include "display/viewstate.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/enumerators.h"
#include "frame/mainservices.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/msgbox.h"
#include "platform/win/process.h"
#include "platform/win/shellapi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <vector>

namespace {

constexpr DWORD kPathBufferSize = 300;
constexpr char kDocListPlaceholder[] = "%s";

struct DEVSTATE {
    UINT uLastDepth = 0;
    DWORD dwLastResolution = 0;
    std::vector<std::string> removed;   // mount points of volumes removed or being removed
};
DEVSTATE s_dev;

// Whether pszPath lies at or below the mount point, compared as normalised paths.
bool DevPathOnVolume(const std::string& strPath, const std::string& strMount)
{
    if (strPath.empty() || strMount.empty() || !PathIsAbsolute(strPath))
        return false;
    const std::string strP = PathNormalize(strPath);
    const std::string strM = PathNormalize(strMount);
    if (strP == strM)
        return true;
    if (strM.back() == kPathSep)
        return strP.compare(0, strM.size(), strM) == 0;
    return strP.size() > strM.size() && strP.compare(0, strM.size(), strM) == 0 && strP[strM.size()] == kPathSep;
}

// Two texts of the language library joined, with an argument in place of its "%s".
std::string DevJoinTexts(UINT uFirst, UINT uSecond, const std::string& strArg = {})
{
    std::string str = WresLoadText(kWresModuleLanguage, uFirst) + WresLoadText(kWresModuleLanguage, uSecond);
    if (const size_t i = str.find(kDocListPlaceholder); i != std::string::npos)
        str.replace(i, sizeof kDocListPlaceholder - 1, strArg);
    return str;
}

int DevMessage(UINT uFirst, UINT uSecond, UINT uStyle, const std::string& strArg = {})
{
    const std::string strText = DevJoinTexts(uFirst, uSecond, strArg);
    const std::string strCaption = WresLoadText(kWresModuleLanguage, kStrVolumeCaption);
    return MessageBoxA(g_hWndMain, strText.c_str(), strCaption.c_str(), uStyle);
}

// Reads the rest of a document's text in from its file, with the document current meanwhile,
// so that letting the file go loses nothing. FALSE when a block could not be read.
BOOL DevReadDocumentTail(DOCSTATE* hDoc)
{
    if (hDoc == nullptr)
        return TRUE;
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    if (EngSelectDocument(hDoc) == nullptr)
        return FALSE;
    int nRead = 0;
    while ((nRead = EngLoadNextTextBlock()) == 0) {
    }
    if (hPrevious != hDoc)
        EngSelectDocument(hPrevious);
    return nRead == kEngLoadConsumed || nRead == kEngLoadNoFile;
}

// After a failed read, when the volume goes anyway: the text store forgets the file, so that
// nothing reads from it once it is closed. The blocks already read stay; the text is cut there.
void DevForgetDocumentFile(DOCSTATE* hDoc, const WFILE* pFile)
{
    if (hDoc == nullptr || hDoc->pTextBuf == nullptr || hDoc->pTextBuf->pFile != pFile)
        return;
    TEXTBUF& t = *hDoc->pTextBuf;
    DWORD cChain = 0;
    for (const TEXTPENDING* p = t.pPendHead; p != nullptr; p = p->pNext)
        ++cChain;
    t.pFile = nullptr;
    t.cBlocksAfter = cChain;
}

// Cascades the document windows when one reaches past the MDI client's right or bottom edge.
class CCascadeIfClippedEnumerator : public CDocFrameEnumerator {
public:
    BOOL OnDocFrame(CDocFrame* pFrame) override
    {
        const HWND hFrame = pFrame->GetSafeHwnd();
        const HWND hClient = GetParent(hFrame);
        if (hClient == nullptr)
            return TRUE;
        RECT rcFrame{};
        RECT rcClient{};
        GetWindowRect(hFrame, &rcFrame);
        GetClientRect(hClient, &rcClient);
        MapWindowPoints(hClient, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
        if (rcFrame.right <= rcClient.right && rcFrame.bottom <= rcClient.bottom)
            return TRUE;
        SendMessageA(hClient, WM_MDICASCADE, 0, 0);
        return FALSE;
    }
};

// Collects the names of the open documents on a volume, one a line.
class CCheckDocEnumerator : public CDocFrameEnumerator {
public:
    explicit CCheckDocEnumerator(std::string strMount) : m_strMount(std::move(strMount)) {}
    BOOL OnDocFrame(CDocFrame* pFrame) override
    {
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(pFrame->GetSafeHwnd());
        if (pInfo == nullptr || pInfo->fileName.IsEmpty())
            return TRUE;
        const char* pszPath = static_cast<const char*>(pInfo->fileName);
        if (!DevPathOnVolume(pszPath, m_strMount))
            return TRUE;
        if (!m_strNames.empty())
            m_strNames += '\n';
        m_strNames += pszPath;
        return TRUE;
    }
    std::string m_strMount;
    std::string m_strNames;
};

// Lets go of the files of the open documents on a volume; the documents stay open. Each
// document's text is read in first; when that fails the file is kept, unless fForce (the
// volume is going whatever happens).
class CCloseDocEnumerator : public CDocFrameEnumerator {
public:
    CCloseDocEnumerator(std::string strMount, BOOL fForce) : m_strMount(std::move(strMount)), m_fForce(fForce) {}
    BOOL OnDocFrame(CDocFrame* pFrame) override
    {
        DOCWNDINFO* pInfo = FrmGetDocWndInfo(pFrame->GetSafeHwnd());
        if (pInfo == nullptr || pInfo->openFile == nullptr || pInfo->fileName.IsEmpty())
            return TRUE;
        if (!DevPathOnVolume(static_cast<const char*>(pInfo->fileName), m_strMount))
            return TRUE;
        DOCSTATE* hDoc = pInfo->view != nullptr ? pInfo->view->hDoc : nullptr;
        if (!DevReadDocumentTail(hDoc)) {
            m_fAllRead = FALSE;
            if (!m_fForce)
                return TRUE;
            DevForgetDocumentFile(hDoc, pInfo->openFile);
        }
        wclose(pInfo->openFile);
        pInfo->openFile = nullptr;
        return TRUE;
    }
    std::string m_strMount;
    BOOL m_fForce;
    BOOL m_fAllRead = TRUE;
};

BOOL DevReleaseDocs(const std::string& strMount, BOOL fForce)
{
    CCloseDocEnumerator walk(strMount, fForce);
    walk.m_fIncludeInPlace = 1;
    walk.EnumerateAll();
    return walk.m_fAllRead;
}

void DevAddRemoved(const std::string& strMount)
{
    if (std::find(s_dev.removed.begin(), s_dev.removed.end(), strMount) == s_dev.removed.end())
        s_dev.removed.push_back(strMount);
}

// One volume of a query-remove: TRUE when it may go.
BOOL DevQueryRemove(const std::string& strMount)
{
    if (AppDriveUsedByProgram(strMount.c_str())) {
        DevMessage(kStrVolumeUsedByProgram, kStrVolumeUsedByProgram + 1, kVolumeUsedStyle);
        return FALSE;
    }
    std::string strNames;
    if (!AppListDocsOnDrive(strMount.c_str(), &strNames))
        return TRUE;
    if (DevMessage(kStrVolumeHasDocs, kStrVolumeHasDocs + 1, kVolumeAskStyle, strNames) != IDYES)
        return FALSE;
    return DevReleaseDocs(strMount, /*fForce=*/FALSE);
}

}  // namespace

LRESULT AppOnDisplayChange(HWND /*hWnd*/, UINT uDepth, DWORD dwResolution)
{
    if (uDepth == s_dev.uLastDepth && dwResolution == s_dev.dwLastResolution)
        return 1;
    s_dev.uLastDepth = uDepth;
    s_dev.dwLastResolution = dwResolution;
    HDC hdcScreen = GetDC(nullptr);
    DspInitOffscreenSurface(hdcScreen);
    ReleaseDC(nullptr, hdcScreen);
    FrmReleaseOffscreenDc();
    // A maximised window fills the client whatever its size; only a window that keeps its own
    // place can be left reaching off the new screen.
    const HWND hActive = FrmCurDocWnd();
    if (hActive != nullptr && IsZoomed(hActive))
        return 1;
    CCascadeIfClippedEnumerator walk;
    walk.m_fIncludeInPlace = 1;
    walk.EnumerateAll();
    return 1;
}

LRESULT AppOnDeviceChange(UINT uEvent, const void* pData)
{
    const std::vector<std::string> mounts = PlatVolumeMounts(pData);
    switch (uEvent) {
    case DBT_DEVICEARRIVAL:
        for (const std::string& m : mounts)
            std::erase(s_dev.removed, m);
        return 1;
    case DBT_DEVICEQUERYREMOVE: {
        // Every volume is asked about, even after one was refused.
        bool fRefused = false;
        for (const std::string& m : mounts) {
            if (!DevQueryRemove(m))
                fRefused = true;
        }
        return fRefused ? BROADCAST_QUERY_DENY : 1;
    }
    case DBT_DEVICEREMOVEPENDING:
    case DBT_DEVICEREMOVECOMPLETE:
        for (const std::string& m : mounts) {
            DevAddRemoved(m);
            AppReleaseDocsOnDrive(m.c_str());
        }
        return 1;
    default:
        return 1;
    }
}

int AppCheckDriveAvailable(LPCSTR pszPath, BOOL fReport)
{
    if (pszPath == nullptr || !PathIsAbsolute(pszPath))
        return 1;
    const bool fRemoved = std::any_of(s_dev.removed.begin(), s_dev.removed.end(),
                                      [pszPath](const std::string& m) { return DevPathOnVolume(pszPath, m); });
    if (!fRemoved)
        return 1;
    if (fReport)
        DevMessage(kStrVolumeRemovedSave, kStrVolumeRemovedSave + 1, kVolumeRemovedStyle);
    return 0;
}

BOOL AppDriveUsedByProgram(LPCSTR pszMount)
{
    char szPath[kPathBufferSize] = {};
    if (GetModuleFileNameA(nullptr, szPath, kPathBufferSize) != 0 && DevPathOnVolume(szPath, pszMount))
        return TRUE;
    if (WioGetTempFilesPath(szPath, kPathBufferSize) != 0 && DevPathOnVolume(szPath, pszMount))
        return TRUE;
    const HMODULE hComponent = GetModuleHandleA(kVolumeComponentName);
    if (hComponent != nullptr && GetModuleFileNameA(hComponent, szPath, kPathBufferSize) != 0 &&
        DevPathOnVolume(szPath, pszMount))
        return TRUE;
    return FALSE;
}

BOOL AppListDocsOnDrive(LPCSTR pszMount, std::string* pstrNames)
{
    CCheckDocEnumerator walk(pszMount);
    walk.m_fIncludeInPlace = 1;
    walk.EnumerateAll();
    if (pstrNames != nullptr)
        *pstrNames += walk.m_strNames;
    return !walk.m_strNames.empty();
}

BOOL AppReleaseDocsOnDrive(LPCSTR pszMount)
{
    return DevReleaseDocs(pszMount, /*fForce=*/TRUE);
}

void AppResetDeviceState()
{
    s_dev = DEVSTATE{};
}
