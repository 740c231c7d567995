// clipfile.cpp: the current clip file: writing it with error reports, finishing it, reading its
// code stream through a 256-byte buffer, the delayed formats, the saved states and the proofing
// word-rule file's path.
#include "docwnd/clipfile.h"

#include "core/errclasses.h"
#include "docwnd/uphooks.h"
#include "display/dspseams.h"
#include "engine/engstate.h"
#include "engine/enghooks.h"
#include "platform/afx/oledrop.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/afx/oledrop.h"
#include "platform/path.h"
#include "platform/win/heap.h"
#include "platform/win/registry.h"

#include <cstring>
#include <string>

namespace {

inline constexpr char kDictNameTemplate[] = "pw10xx.icr";
inline constexpr int kDictLanguageAt = 4;   // the two letters replace "xx"
inline constexpr int kErrClassClip = 4;
// The document header a clip file begins with: product 1, kind 10, version 2.1.
inline constexpr BYTE kClipProduct = 1;
inline constexpr BYTE kClipKind = 10;
inline constexpr BYTE kClipMajor = 2;
inline constexpr BYTE kClipMinor = 1;

// Fills the read buffer from the file's position: the count read (0 at the end or on a failure).
DWORD ClipFill()
{
    const LONG l = wread(g_vwClip.pCurrentClip, g_vwClip.abReadBuffer, kVwClipReadBufferSize);
    g_vwClip.iRead = 0;
    g_vwClip.cbUnread = l > 0 ? DWORD(l) : 0;
    return g_vwClip.cbUnread;
}

}  // namespace

// The saved state: the clip state as it was, and the state saved before it.
struct VWCLIPSAVED {
    VWCLIPSTATE state;
    VWCLIPSAVED* pOuter;
};

VWCLIPSTATE g_vwClip = {nullptr, nullptr, nullptr, "pw10xx.icr", 0, 0, {}, 0, {}, nullptr};

int VwClipCreateWithPrefix(PFXAREA* pArea)
{
    WFILE* pFile = EngCallHook(g_wndUpHooks.pfnObjClipFileForWrite, nullptr);
    if (pFile == nullptr)
        return 1;
    g_vwClip.pCurrentClip = pFile;
    // The current clip is a document file: its header tells where the code stream starts
    // (VwClipReadOpen, the engine's load) and takes the clip's size when it is finished.
    if (addQMCHeader(pFile, kClipProduct, kClipKind, kClipMajor, kClipMinor) != 0)
        return 1;
    return savePrefix(pArea, pFile) == 0 ? 0 : 1;
}

int VwClipWritePrefix(WFILE* pFile, PFXAREA* pArea, int nOptions)
{
    if (pFile == nullptr)
        return VwClipCreateWithPrefix(pArea);
    int nError = 0;
    if (nOptions == 1 && addQMCHeader(pFile, kClipProduct, kClipKind, kClipMajor, kClipMinor) != 0)
        nError = WioFileError();
    if (nError == 0)
        nError = savePrefix(pArea, pFile);
    if (nError != 0)
        DspPushError(WORD(nError), nullptr);
    return nError;
}

int VwFileWrite(WFILE* pFile, const void* pBytes, DWORD cb)
{
    if (pFile == nullptr)
        return 1;
    if (cb == 0)
        return 0;
    // A short count loses the rest of the clip as surely as a failed write.
    if (wwrite(pFile, pBytes, cb) != LONG(cb)) {
        (void)EngCallHook(g_wndUpHooks.pfnAppErrorSet, 0, kErrClassClip, kErrClipWrite, 0);
        return 1;
    }
    return 0;
}

int VwClipWrite(const void* pBytes, DWORD cb)
{
    return VwFileWrite(g_vwClip.pCurrentClip, pBytes, cb);
}

int VwClipFinish()
{
    WFILE* pFile = g_vwClip.pCurrentClip;
    if (pFile == nullptr)
        return 0;
    const int nResult = updateFileHeader(pFile, wfsize(pFile));
    if (EngCallHook(g_wndUpHooks.pfnObjClipDragging, FALSE))
        return nResult;
    if (EngCallHook(g_wndUpHooks.pfnObjClipHandOver, 1, pFile) != 0) {
        (void)EngCallHook(g_wndUpHooks.pfnAppErrorSet, 0, kErrClassClip, kErrClipHandOver, 0);
        return 1;
    }
    return 0;
}

void VwClipFinishDefault(WFILE* pFile)
{
    if (pFile == nullptr)
        (void)VwClipFinish();
}

WFILE* VwClipForget(WFILE* pFile)
{
    if (g_vwClip.pCurrentClip == pFile)
        g_vwClip.pCurrentClip = nullptr;
    return pFile;
}

int VwAnnounceFormat(COleDataSource* pSource, UINT uFormat)
{
    if (pSource != nullptr) {
        pSource->DelayRenderData(uFormat);
        return 1;
    }
    if (g_vwClip.cDelayedFormats >= kVwClipDelayedMax)
        return 0;
    g_vwClip.auDelayedFormats[g_vwClip.cDelayedFormats++] = uFormat;
    return 1;
}

int VwClipStateSave()
{
    auto* pSaved = static_cast<VWCLIPSAVED*>(HeapAlloc(EngHeap(), 0, sizeof(VWCLIPSAVED)));
    if (pSaved == nullptr) {
        (void)EngCallHook(g_engHooks.pfnSetFatalError, 0, kFatalOutOfMemory);
        return 0;
    }
    pSaved->state = g_vwClip;
    pSaved->pOuter = g_vwClip.pSaved;
    g_vwClip.pSaved = pSaved;
    g_vwClip.pPendingClip = nullptr;
    g_vwClip.cDelayedFormats = 0;
    return 1;
}

void VwClipStateRestore()
{
    VWCLIPSAVED* pSaved = g_vwClip.pSaved;
    if (pSaved == nullptr)
        return;
    if (g_vwClip.pPendingClip != nullptr && g_vwClip.pPendingClip != pSaved->state.pPendingClip)
        (void)wclose(g_vwClip.pPendingClip);
    g_vwClip = pSaved->state;
    g_vwClip.pSaved = pSaved->pOuter;
    EngHeapFree(pSaved);
}

int VwClipReadOpen(WFILE* pFile)
{
    if (pFile == nullptr)
        pFile = EngCallHook(g_wndUpHooks.pfnEdtOpenClipForRead, nullptr);
    g_vwClip.cbUnread = 0;
    g_vwClip.iRead = 0;
    if (pFile == nullptr)
        return 1;
    g_vwClip.pCurrentClip = pFile;
    BYTE abHeader[kQmcHeaderSize];
    if (wseek(pFile, 0, 0) != 0 || wread(pFile, abHeader, kQmcHeaderSize) != kQmcHeaderSize)
        return 1;
    const LONG lStream = LONG(WdsGetU32(abHeader + kQmcOffDocArea));
    const LONG lSize = wfsize(pFile);
    if (lStream < kQmcHeaderSize || lSize < 0 || lStream >= lSize)
        return 1;
    if (wseek(pFile, lStream, 0) != lStream)
        return 1;
    return ClipFill() == 0 ? 1 : 0;
}

BYTE VwClipReadByte(int* pfEnd)
{
    // Nothing to read ends the reading, so a caller that reads until the end flag stops.
    if (g_vwClip.pCurrentClip == nullptr || g_vwClip.cbUnread == 0) {
        *pfEnd = 1;
        return 1;
    }
    const BYTE b = g_vwClip.abReadBuffer[g_vwClip.iRead++];
    if (--g_vwClip.cbUnread == 0)
        *pfEnd = ClipFill() > 0 ? 0 : 1;
    return b;
}

QMFNAME* VwProofDictPath(const char* pszLanguage)
{
    std::memcpy(g_vwClip.szDictName, kDictNameTemplate, sizeof kDictNameTemplate);
    for (int i = 0; i < 2 && pszLanguage != nullptr && pszLanguage[i] != 0; ++i)
        g_vwClip.szDictName[kDictLanguageAt + i] = pszLanguage[i];
    std::string strPath = g_vwClip.szDictName;
    // Opened for reading only: looking the folder up never creates the key.
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kVwProofwellSubKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        char szFolder[MAX_PATH] = {};
        DWORD cb = sizeof szFolder - 1;
        DWORD dwType = 0;
        if (RegQueryValueExA(hKey, "Location", nullptr, &dwType, reinterpret_cast<BYTE*>(szFolder), &cb) ==
                ERROR_SUCCESS &&
            dwType == REG_SZ && cb < sizeof szFolder) {
            szFolder[cb] = 0;
            if (szFolder[0] != 0)
                strPath = PathJoin(szFolder, g_vwClip.szDictName);
        }
        (void)RegCloseKey(hKey);
    }
    return WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
}
