// loadcmds.cpp: the load commands and the steps they share: the conversion open, the prefix and
// text loads, the document's password and file name, and who keeps the open file afterwards;
// the open services other subsystems call; the file the loads work on.
#include "files/loadcmds.h"

#include "core/charmap.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/redrawflags.h"
#include "display/screen/viewcmds.h"
#include "display/wndservices.h"
#include "engine/docload.h"
#include "engine/doccreate.h"
#include "engine/docrelease.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "engine/watchedfiles.h"
#include "files/apphooks.h"
#include "files/convopen.h"
#include "files/docfiles.h"
#include "files/filecache.h"
#include "files/holder.h"
#include "files/samename.h"
#include "files/openstate.h"
#include "files/subdocfile.h"
#include "format/fileload.h"
#include "format/sigpacket.h"
#include "display/screen/blankquery.h"
#include "objects/docobjseams.h"
#include "engine/notices.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wio/wiodoc.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/path.h"
#include "platform/win/msgbox.h"

#include <cstring>
#include <vector>

FILOPENSTATE g_filOpenState{};

namespace {

WFILE* s_pLcCurrentFile = nullptr;

// The text of message 3862, asked when a subdocument cannot be found.
constexpr UINT kLcMsgSubdocMissing = 3862;
constexpr UINT kLcSubdocMissingStyle = 0x2024;   // yes/no, question, task-modal
constexpr const char* kLcDocExtension = ".qmd";
// The folder kind of documents (FilQualifyWithFolder).
constexpr int kLcDocumentsFolder = 21;
constexpr size_t kLcPathMax = 4096;
// The prefix load's flags of the data-file opens.
constexpr DWORD kLcDataFileFlags = 3;
constexpr DWORD kLcAnyFormatFlags = 2;

// Parameter 0 of a load command into pHolder: a file-name record, an 8-bit text or an engine
// text. FALSE when the cell holds none of them.
bool LcNameOfToken(const CQMToken& tok, FILNAMEHOLDER* pHolder)
{
    if (!tok.HasParam(0) || !tok.Param(0).IsSet())
        return false;
    const TOKENPARAM& cell = tok.Param(0);
    const void* pValue = tok.ParamPointer(0);
    if (pValue == nullptr)
        return false;
    if (cell.dwType == kTpFileName && (cell.wFlags & kTpfHeapPath) == 0) {
        char sz[kLcPathMax];
        if (WioQMFNameToAnsi(static_cast<const QMFNAME*>(pValue), sz, int(sizeof sz)) <= 0)
            return false;
        return FilNameSetCopy(pHolder, kQmfnAnsi, sz) != FALSE;
    }
    if (cell.dwType == kTpFileName || cell.dwType == kTpAnsiString)
        return *static_cast<const char*>(pValue) != '\0' &&
               FilNameSetCopy(pHolder, kQmfnAnsi, static_cast<const char*>(pValue)) != FALSE;
    if (cell.dwType == kTpString) {
        const auto* pwz = static_cast<LPCWSTR16>(pValue);
        size_t cch = 0;
        while (pwz[cch] != 0)
            ++cch;
        if (cch == 0)
            return false;
        // Each 16-bit character takes at most three bytes of 8-bit text.
        std::vector<char> buf(cch * 3 + 1);
        Q6wzToazN(buf.data(), pwz, UINT(buf.size()));
        return FilNameSetCopy(pHolder, kQmfnAnsi, buf.data()) != FALSE;
    }
    return false;
}

// A name holder that releases its name at the end of the command.
struct LCNAME {
    FILNAMEHOLDER h{};
    LCNAME() { FilNameConstruct(&h); }
    ~LCNAME() { FilNameDestroy(&h); }
    LCNAME(const LCNAME&) = delete;
    LCNAME& operator=(const LCNAME&) = delete;
};

// The current file name becomes a copy of pName; the previous copy is freed.
void LcSetCurrentName(const QMFNAME* pName)
{
    QMFNAME* pCopy = pName != nullptr ? wdupQMFNAME(pName) : nullptr;
    wfreeQMFNAME(g_filOpenState.pCurrentName);
    g_filOpenState.pCurrentName = pCopy;
}

// The file's password becomes the document's: its length, its block when it has one, its kind.
void LcTakeFilePassword(const WFILE* pFile)
{
    FILOPENSTATE& s = g_filOpenState;
    s.cbDocPassword = WORD(std::min<UINT>(pFile->cbPassword, kEngPasswordMax));
    if (s.cbDocPassword != 0 && pFile->pPasswordBlock != nullptr)
        std::memcpy(s.abDocPassword, pFile->pPasswordBlock, kEngPasswordMax);
    s.wDocPasswordKind = pFile->wCipherMode;
}

WFILE* LcWindowFile()
{
    return g_filAppHooks.pfnWindowFile != nullptr ? g_filAppHooks.pfnWindowFile() : nullptr;
}

// The window keeps pFile: TRUE when a window took it.
bool LcKeepInWindow(WFILE* pFile)
{
    return g_filAppHooks.pfnSetWindowFile != nullptr && g_filAppHooks.pfnSetWindowFile(pFile) != FALSE;
}

// A file the window cannot keep: closed, and with it the window's second kept file.
void LcCloseWithKeptFile(WFILE* pFile)
{
    (void)FilCacheCloseFile(pFile);
    WFILE* pKept = g_filAppHooks.pfnWindowKeptFile != nullptr ? g_filAppHooks.pfnWindowKeptFile() : nullptr;
    if (pKept == nullptr)
        return;
    (void)FilCacheCloseFile(pKept);
    if (g_filAppHooks.pfnSetWindowKeptFile != nullptr)
        g_filAppHooks.pfnSetWindowKeptFile(nullptr);
}

// The file the loads work on is pFile for the life of the object; the previous one comes back.
class CLcCurrentFile {
public:
    explicit CLcCurrentFile(WFILE* pFile) : m_pSaved(s_pLcCurrentFile) { s_pLcCurrentFile = pFile; }
    ~CLcCurrentFile() { s_pLcCurrentFile = m_pSaved; }
    CLcCurrentFile(const CLcCurrentFile&) = delete;
    CLcCurrentFile& operator=(const CLcCurrentFile&) = delete;

private:
    WFILE* m_pSaved;
};

// A cache hit rewound to its start, or null.
WFILE* LcCacheHitRewound(const QMFNAME* pName, WORD* pwKind)
{
    WFILE* pFile = FilCacheLookup(pName, pwKind);
    if (pFile != nullptr)
        (void)wseek(pFile, 0, 0);
    return pFile;
}

// A conversion open asked to cache its file.
WFILE* LcConvertCached(const QMFNAME* pName, DWORD dwMode)
{
    int nStatus = 1;
    WFILE* pFile = FilOpenWithConversion(pName, dwMode, &nStatus, /*fCache=*/1);
    if (pFile != nullptr && nStatus != 0) {
        (void)FilCacheCloseFile(pFile);
        return nullptr;
    }
    return pFile;
}

// The prefix load of a data file: a failure gives the file back and answers null.
WFILE* LcLoadDataHead(WFILE* pFile, CHARMAP** ppMap, DWORD dwFlags)
{
    (void)FmtQueryBlankDocument(3);
    if (EngLoadDocumentFile(pFile, ppMap, &dwFlags) == 0)
        return pFile;
    (void)FilCacheCloseFile(pFile);
    return nullptr;
}

bool LcFileExists(const std::string& strPath)
{
    return !strPath.empty() && WfsDoesFileExist(strPath.c_str()) != FALSE;
}

// Where a subdocument's name is found: as it stands when it holds a folder, else in the
// documents folder, then in the current folder. Empty when it is found nowhere.
std::string LcFindExisting(const std::string& strName)
{
    if (strName.find('/') != std::string::npos)
        return LcFileExists(strName) ? PathAbsolute(strName) : std::string();
    char szQualified[kLcPathMax] = {};
    if (g_filAppHooks.pfnQualifyWithFolder != nullptr &&
        g_filAppHooks.pfnQualifyWithFolder(strName.c_str(), szQualified, sizeof szQualified, kLcDocumentsFolder,
                                           FALSE) != 0 &&
        LcFileExists(szQualified))
        return szQualified;
    return LcFileExists(strName) ? PathAbsolute(strName) : std::string();
}

}  // namespace

WFILE* FilCurrentFile()
{
    return s_pLcCurrentFile;
}

void FilSetCurrentFile(WFILE* pFile)
{
    s_pLcCurrentFile = pFile;
}

// ---- The steps of a load ----

int FilOpenForLoad(const QMFNAME* pName, DWORD* pdwFlags, CHARMAP** ppMap, WFILE** ppFile)
{
    FILOPENSTATE& s = g_filOpenState;
    *ppFile = nullptr;
    const DWORD dwCallerFlags = *pdwFlags;
    // 1. The conversion mode, and whether the document can take the file as its own text.
    DWORD dwMode = s.fOpenChoice != 0 ? kFilConvertRead : kFilConvertReadWrite;
    if (!DspIsDocumentBlank() || s.bOpenMode == kFilOpenModeCache || (*pdwFlags & kFilLoadNotOwnText) != 0 ||
        s.fInsert != 0) {
        *pdwFlags &= ~kFilLoadOwnText;
        dwMode = kFilConvertRead;
    }
    // 2. The blank query; the load-flags byte is read after it.
    (void)FmtQueryBlankDocument(*pdwFlags);
    const BYTE bLoadFlags = g_bFmtBlankQuery;
    // 3. The open, told that the load commands run (a picture goes into a new box) and whether
    // the file is inserted.
    int nStatus = 1;
    const BOOL fWasLoading = g_filConvOpen.fLoading;
    const BOOL fWasInserting = g_filConvOpen.fInsertMode;
    g_filConvOpen.fLoading = TRUE;
    g_filConvOpen.fInsertMode = s.fInsert != 0 ? TRUE : FALSE;
    WFILE* pFile = FilOpenWithConversion(pName, dwMode, &nStatus, 0);
    g_filConvOpen.fLoading = fWasLoading;
    g_filConvOpen.fInsertMode = fWasInserting;
    // A converted document's source stays open with the window, in place of any before it.
    if (WFILE* pSource = g_filConvOpen.pKeptSource; pSource != nullptr) {
        g_filConvOpen.pKeptSource = nullptr;
        WFILE* pOld = g_filAppHooks.pfnWindowKeptFile != nullptr ? g_filAppHooks.pfnWindowKeptFile() : nullptr;
        if (g_filAppHooks.pfnSetWindowKeptFile != nullptr) {
            if (pOld != nullptr && pOld != pSource)
                (void)FilCacheCloseFile(pOld);
            g_filAppHooks.pfnSetWindowKeptFile(pSource);
        } else {
            (void)FilCacheCloseFile(pSource);
        }
    }
    const bool bKeepName = bLoadFlags == 0 && s.wFormatCode != kFilFormatKeepsName;
    // 4. No file: an open that failed is reported (the conversion open's own notice comes
    // first); one that took the file elsewhere (a picture box, the data import) names the
    // document as a load would.
    if (pFile == nullptr) {
        if (nStatus != 0) {
            (void)EngReportLoadError(kFilLoadErrorOpen, nullptr, *pdwFlags);
            return -1;
        }
        if (bKeepName)
            LcSetCurrentName(pName);
        return 0;
    }
    // 5. A file opened read-only and unshared cannot become the document's own text.
    *ppFile = pFile;
    const DWORD dwOpen = WioFileOpenFlags(pFile);
    if (((dwOpen & kWioRead) != 0 && (dwOpen & kWioWrite) == 0) || s.fOpenChoice != 0)
        *pdwFlags &= ~kFilLoadOwnText;
    if (bKeepName)
        LcSetCurrentName(pName);
    if (nStatus != 0)
        return -1;
    const bool bWasBlank = DspIsDocumentBlank();
    const int nHead = EngLoadDocumentFile(pFile, ppMap, pdwFlags);
    if (bWasBlank)
        EngTextCommitAll();
    if ((dwCallerFlags & kFilLoadOwnText) != 0 && s.fInsert == 0)
        *pdwFlags |= kFilLoadOwnText;
    return nHead;
}

int FilFinishLoad(DWORD dwFlags, CHARMAP* pMap, WFILE* pFile)
{
    FILOPENSTATE& s = g_filOpenState;
    const int nResult = EngFinishDocumentOpen(pFile, dwFlags, pMap);
    if (nResult == 0 && s.fPasswordGiven != 0)
        LcTakeFilePassword(pFile);
    if (s.bOpenMode == kFilOpenModeCache || (dwFlags & kFilLoadCloseAfter) != 0)
        (void)FilCacheCloseFile(pFile);
    else if (s.fInsert != 0 || LcWindowFile() != nullptr || !LcKeepInWindow(pFile))
        (void)FilCacheCloseFile(pFile);
    s.fPasswordGiven = 0;
    return nResult;
}

int FilOpenAndLoad(const QMFNAME* pName, DWORD dwFlags)
{
    WFILE* pFile = nullptr;
    CHARMAP* pMap = nullptr;
    const int nOpen = FilOpenForLoad(pName, &dwFlags, &pMap, &pFile);
    CLcCurrentFile current(pFile);
    int nResult = 0;
    if (nOpen != 0) {
        if (nOpen != -1)
            (void)EngQueueNoticeCode(WORD(nOpen));
        if (pFile != nullptr)
            (void)FilCacheCloseFile(pFile);
        nResult = pFile != nullptr || nOpen != -1 ? 1 : -1;
    } else if (pFile == nullptr) {
        nResult = -1;
    } else {
        nResult = FilFinishLoad(dwFlags, pMap, pFile);
    }
    if (pMap != nullptr)
        SysCharMapFree(pMap);
    return nResult;
}

int FilOpenAndLoadInsert(const QMFNAME* pName, DWORD dwFlags)
{
    const BYTE fSaved = g_filOpenState.fInsert;
    g_filOpenState.fInsert = 1;
    const int nResult = FilOpenAndLoad(pName, dwFlags);
    g_filOpenState.fInsert = fSaved;
    return nResult;
}

int FilLoadIntoNewDocument(WFILE* pFile)
{
    g_filOpenState.fOpenIntoNewWindow = 0;
    DOCSTATE* hDoc = EngCreateDocument(1);
    if (hDoc == nullptr)
        return 1;
    if (DspMakeDocumentCurrent(hDoc) == nullptr) {
        EngReleaseDocument(hDoc);
        return 1;
    }
    (void)FmtQueryBlankDocument(0);
    const int nResult = FmtLoadFileIntoDocument(pFile, kFilLoadNewDocument);
    g_eng.redraw.flags = DSPREDRAWFLAGS(kFilRedrawAfterLoad);
    return nResult;
}

// ---- The load commands ----

int FilNewDocumentSlotCommand(CQMToken* /*pToken*/)
{
    FILOPENSTATE& s = g_filOpenState;
    s.nLoadResult = kTokFailed;
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    DOCSTATE* hDoc = EngCreateDocument(1);
    if (hDoc == nullptr)
        return kTokFailed;
    if (DspMakeDocumentCurrent(hDoc) == nullptr) {
        EngReleaseDocument(hDoc);
        if (hPrevious != nullptr)
            (void)DspMakeDocumentCurrent(hPrevious);
        return kTokFailed;
    }
    // A document nobody can see is no new document: without its window it goes again.
    const HWND hFrame = g_pfnVwOpenDocumentWindow != nullptr ? g_pfnVwOpenDocumentWindow(hDoc) : nullptr;
    if (hFrame == nullptr) {
        EngReleaseDocument(hDoc);
        if (hPrevious != nullptr)
            (void)DspMakeDocumentCurrent(hPrevious);
        return kTokFailed;
    }
    s.nLoadResult = 0;
    return 0;
}

int FilOpenFileCommand(CQMToken* pToken)
{
    FILOPENSTATE& s = g_filOpenState;
    LCNAME name;
    s.nLoadResult = kTokBadParam;
    if (pToken == nullptr || !LcNameOfToken(*pToken, &name.h))
        return kTokBadParam;
    const QMFNAME* pName = name.h.pName;
    // 1. and 2. An open in open mode 1 or 2 asks the cache first.
    s.fOpenInProgress = 1;
    WFILE* pFile = nullptr;
    if (s.bOpenMode == kFilOpenModeCache || s.bOpenMode == kFilOpenModeMerge) {
        WORD wKind = 0;
        pFile = LcCacheHitRewound(pName, &wKind);
        if (pFile != nullptr)
            s.wFormatCode = wKind;
    }
    // 3. Otherwise the conversion open.
    int nStatus = 0;
    if (pFile == nullptr) {
        s.fConverting = 1;
        nStatus = 1;
        pFile = FilOpenWithConversion(pName, s.fOpenChoice != 0 ? kFilConvertRead : kFilConvertReadWrite, &nStatus, 0);
        s.fConverting = 0;
    }
    int nResult = kTokFailed;
    if (pFile != nullptr) {
        CLcCurrentFile current(pFile);
        // 4. and 5. The load, then the name and the password of the file.
        if (nStatus == 0) {
            int nLoad = 0;
            if (s.fLoadIntoCurrent != 0) {
                s.fLoadIntoCurrent = 0;
                nLoad = DspOpenForDisplay(pFile);
                if (nLoad == 0)
                    FilHolderReplaceName(g_eng.doc.pHolder, wdupQMFNAME(pName));
            } else if (s.fOpenIntoNewWindow != 0) {
                nLoad = FilLoadIntoNewDocument(pFile);
                if (nLoad == 0)
                    FilHolderReplaceName(g_eng.doc.pHolder, wdupQMFNAME(pName));
                // The open that asked for the new window held the macro state around it.
                MacSuspendFlags(0, 0);
            } else {
                nLoad = DspOpenNewForDisplay(pFile, wdupQMFNAME(pName));
            }
            LcSetCurrentName(pName);
            LcTakeFilePassword(pFile);
            // The load ends with the signature's check, while the file still serves the text.
            if (nLoad == 0)
                FmtDeletePacket58();
            if (nLoad == 0)
                nResult = 0;
        }
        // 6. Who keeps the handle. The handle of an open that reported an error is closed:
        // an open that fails leaves nothing open.
        if (nStatus != 0 || s.bOpenMode == kFilOpenModeCache)
            (void)FilCacheCloseFile(pFile);
        else if (LcWindowFile() == nullptr) {
            if (!LcKeepInWindow(pFile))
                (void)FilCacheCloseFile(pFile);
        } else {
            LcCloseWithKeptFile(pFile);
        }
    }
    // 7.
    s.fOpenInProgress = 0;
    (void)FilClearChangePending();
    s.nLoadResult = nResult;
    return nResult;
}

int FilRetrieveFileCommand(CQMToken* pToken)
{
    FILOPENSTATE& s = g_filOpenState;
    LCNAME name;
    s.nLoadResult = kTokBadParam;
    if (pToken == nullptr || !LcNameOfToken(*pToken, &name.h))
        return kTokBadParam;
    g_bFmtBlankQuery = 0;
    (void)FmtQueryBlankDocument(0);
    DWORD dwFlags = kFilLoadRetrieve;
    if (g_bFmtBlankQuery == 0 && s.fSummaryWork == 0)
        dwFlags |= kFilLoadOwnText;
    if (s.fOpenIntoNewWindow != 0)
        dwFlags |= kFilLoadNewWindow;
    s.fOpenInProgress = 1;
    const int nLoad = FilOpenAndLoad(name.h.pName, dwFlags);
    s.fOpenInProgress = 0;
    // The retrieved file is the document's own when it became its text.
    if (nLoad == 0 && (dwFlags & kFilLoadOwnText) != 0 && s.fInsert == 0)
        FilHolderReplaceName(g_eng.doc.pHolder, wdupQMFNAME(name.h.pName));
    g_eng.redraw.flags = DSPREDRAWFLAGS(kFilRedrawAfterLoad);
    if (s.fOpenIntoNewWindow != 0) {
        s.fOpenIntoNewWindow = 0;
        MacSuspendFlags(0, 0);
    }
    (void)FilClearChangePending();
    s.nLoadResult = nLoad == 0 ? 0 : kTokFailed;
    return s.nLoadResult;
}

// ---- Open services ----

WFILE* FilOpenDataFile(const QMFNAME* pName, CHARMAP** ppMap)
{
    WORD wKind = 0;
    WFILE* pFile = LcCacheHitRewound(pName, &wKind);
    if (pFile == nullptr)
        pFile = LcConvertCached(pName, kFilConvertRead);
    if (pFile == nullptr)
        return nullptr;
    return LcLoadDataHead(pFile, ppMap, kLcDataFileFlags);
}

WFILE* FilOpenDataFileAnyFormat(const QMFNAME* pName, CHARMAP** ppMap)
{
    WORD wKind = 0;
    WFILE* pFile = LcCacheHitRewound(pName, &wKind);
    if (pFile == nullptr)
        pFile = LcConvertCached(pName, kFilConvertReadWrite);
    if (pFile == nullptr)
        pFile = LcConvertCached(pName, kFilConvertRead);
    if (pFile == nullptr || ppMap == nullptr)
        return pFile;
    return LcLoadDataHead(pFile, ppMap, kLcAnyFormatFlags);
}

WFILE* FilOpenCachedOrConvert(const QMFNAME* pName)
{
    WORD wKind = 0;
    WFILE* pFile = LcCacheHitRewound(pName, &wKind);
    return pFile != nullptr ? pFile : LcConvertCached(pName, kFilConvertRead);
}

WFILE* FilOpenForReading(const QMFNAME* pName)
{
    int nStatus = 1;
    WFILE* pFile = FilOpenWithConversion(pName, kFilConvertRead, &nStatus, 0);
    if (pFile != nullptr && nStatus != 0) {
        (void)wclose(pFile);
        return nullptr;
    }
    return pFile;
}

WFILE* FilOpenReadWriteOrRead(const QMFNAME* pName, BOOL* pfFellBack)
{
    if (pfFellBack != nullptr)
        *pfFellBack = FALSE;
    WFILE* pFile = wopen(pName, kWioRead | kWioWrite | kWioExclusive);
    if (pFile != nullptr)
        return pFile;
    pFile = wopen(pName, kWioRead);
    if (pFile != nullptr && pfFellBack != nullptr)
        *pfFellBack = TRUE;
    return pFile;
}

WFILE* FilOpenNamedFile(const FILNAMEHOLDER* pHolder)
{
    WFILE* pFile = pHolder != nullptr ? wopen(pHolder->pName, kWioRead) : nullptr;
    if (pFile == nullptr)
        (void)EngQueueNoticeCode(WORD(commonerr != 0 ? commonerr : kWioErrNotFound));
    return pFile;
}

WFILE* FilOpenSubdocument(const char* pszName, int* pnAnswer, std::string* pstrFound)
{
    *pnAnswer = 0;
    const std::string strName = pszName != nullptr ? pszName : "";
    std::string strFound = LcFindExisting(strName);
    // A name without a dot in its file part is tried again as a document.
    const size_t iFile = strName.find_last_of('/');
    const std::string strFilePart = iFile == std::string::npos ? strName : strName.substr(iFile + 1);
    if (strFound.empty() && !strFilePart.empty() && strFilePart.find('.') == std::string::npos)
        strFound = LcFindExisting(strName + kLcDocExtension);
    if (strFound.empty()) {
        const int nButton = g_filAppHooks.pfnAskMessage != nullptr
                                ? g_filAppHooks.pfnAskMessage(kLcMsgSubdocMissing, strName.c_str(), kLcSubdocMissingStyle)
                                : IDNO;
        *pnAnswer = nButton == IDYES ? 1 : 0;
        return nullptr;
    }
    if (pstrFound != nullptr)
        *pstrFound = strFound;
    const QMFNAME name{kQmfnAnsi, const_cast<char*>(strFound.c_str()), nullptr};
    return FilOpenForReading(&name);
}

int FilOpenWithCache(const QMFNAME* pName)
{
    FILOPENSTATE& s = g_filOpenState;
    const BYTE bSaved = s.bOpenMode;
    s.bOpenMode = kFilOpenModeCache;
    WORD wKind = 0;
    WFILE* pFile = FilCacheLookup(pName, &wKind);
    int nResult = 0;
    if (pFile != nullptr) {
        CLcCurrentFile current(pFile);
        (void)wseek(pFile, 0, 0);
        nResult = FmtLoadFileIntoDocument(pFile, kFilLoadCached);
        (void)FilCacheCloseFile(pFile);
    } else {
        nResult = FilOpenAndLoad(pName, kFilLoadCachedOpen);
    }
    s.bOpenMode = bSaved == kFilOpenModeMerge ? bSaved : BYTE(kFilOpenModeNormal);
    return nResult;
}

void FilSetOpenMode(BOOL fMerge)
{
    g_filOpenState.bOpenMode = fMerge ? kFilOpenModeMerge : BYTE(kFilOpenModeNormal);
}

// ---- The end of a background read ----

void FilCloseLoadedFile(WFILE* pFile)
{
    WFILE* pKept = LcWindowFile();
    if (pFile == nullptr || pKept != pFile)
        return;
    if ((WioFileOpenFlags(pKept) & kWioWrite) != 0)
        return;
    (void)FilCacheCloseFile(pKept);
    (void)LcKeepInWindow(nullptr);
}

// ---- Subdocument files ----

int FilOpenSubdocFile(FILNAMEHOLDER* pName, int nMode, WFILE** ppFile)
{
    *ppFile = nullptr;
    char szName[kLcPathMax] = {};
    if (pName == nullptr || pName->pName == nullptr || !FilNameToAnsi(pName, szName, int(sizeof szName)) ||
        szName[0] == '\0')
        return kFilSubdocFailed;
    if (nMode == kFilSubdocWrite) {
        LCNAME newName;
        int nState = kFilOutputRefused;
        WFILE* pFile = FilCreateOutputFile(pName, &newName.h, &nState, kFilOutputDirect, /*pPassword=*/nullptr,
                                           /*cbPassword=*/0, /*wKind=*/0);
        if (nState == kFilOutputCancelled)
            return kFilSubdocCancelled;
        if (pFile == nullptr)
            return kFilSubdocFailed;
        *ppFile = pFile;
        if (nState != kFilOutputRenamed)
            return kFilSubdocOpened;
        (void)FilNameCopyFrom(pName, &newName.h);
        return kFilSubdocNewName;
    }
    int nAnswer = 0;
    std::string strFound;
    WFILE* pFile = FilOpenSubdocument(szName, &nAnswer, &strFound);
    if (pFile == nullptr) {
        // Found but not opened fails; a missing file goes on (yes) or stops the run.
        if (!strFound.empty() || nAnswer == 1)
            return kFilSubdocFailed;
        return kFilSubdocCancelled;
    }
    const QMFNAME found{kQmfnAnsi, const_cast<char*>(strFound.c_str()), nullptr};
    if (FilSameFileName(pName->pName, &found) != FALSE) {
        *ppFile = pFile;
        return kFilSubdocOpened;
    }
    (void)wclose(pFile);
    if (!FilNameSetCopy(pName, kQmfnAnsi, strFound.c_str()))
        return kFilSubdocFailed;
    return kFilSubdocNewName;
}
