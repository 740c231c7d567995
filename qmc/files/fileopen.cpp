// fileopen.cpp: the open command and its pipeline: the limits, the file opened and sorted
// (template, document with its template, foreign file), the load command for a new or a blank
// untitled window, and the dressing of the window afterwards.
#include "files/fileopen.h"

#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "commands/recentwork.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/errreport.h"
#include "core/exec.h"
#include "core/mainloop.h"
#include "core/nspath.h"
#include "core/settingreaders.h"
#include "core/startdocs.h"
#include "core/startup.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/25/signerrseams.h"
#include "engine/redrawflags.h"
#include "display/driver/update.h"
#include "display/screen/viewcmds.h"
#include "display/wndservices.h"
#include "docwnd/facingpages.h"
#include "core/charmap.h"
#include "engine/docload.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/seams.h"
#include "engine/signstate.h"
#include "engine/textstore.h"
#include "engine/watchedfiles.h"
#include "engine/tokenparam.h"
#include "files/convopen.h"
#include "files/docfiles.h"
#include "files/docnumbers.h"
#include "files/filecache.h"
#include "files/filechecks.h"
#include "files/filelog.h"
#include "files/filepaths.h"
#include "files/loadcmds.h"
#include "files/openstate.h"
#include "files/proofdata.h"
#include "files/odmapath.h"
#include "files/samename.h"
#include "files/templatecmds.h"
#include "files/templatestores.h"
#include "format/fmtstate.h"
#include "display/screen/blankquery.h"
#include "format/interp/services.h"
#include "frame/closedoc.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/seams.h"
#include "frame/assistant/vantelmgr.h"
#include "merge/openseams.h"
#include "objects/docobjseams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wio/wiodoc.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/shellapi.h"
#include "platform/win/winuser.h"
#include "print/printrun.h"
#include "tools/checkerseams.h"
#include "sgml/openseams.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

FILOPENDOC g_filOpenDoc{};

namespace {

constexpr size_t kFoPathMax = 4096;
constexpr int kFoCancelled = -97;
// The file layer's failures that end the open without a question.
constexpr int kFoErrRefused = 36;          // the open was refused
constexpr int kFoErrManagedFailed = 7;     // a document-management open failed
// The modes of the pipeline's own open: read only, or read and write shared for the conversion
// open; both ask for the document kind, which tells a native file from a foreign one.
constexpr DWORD kFoModeReadOnly = kWioRead | kWioDocKind;
constexpr DWORD kFoModeReadWrite = 0x4000083;
// The mode in which a converted document's source is opened again for its window.
constexpr DWORD kFoModeSource = 0x4000003;
// The merge-kind query and its answers.
constexpr WORD kFoQueryMergeKind = 0x4114;
enum : LONG { kFoMergeForm = 1, kFoMergeTextData = 2, kFoMergeTableData = 4 };
// Prefix packets the reuse test and the template attachment read.
constexpr BYTE kFoPacketBlocksReuse = 86;
constexpr BYTE kFoPacketReview = 47;
// Templates whose names mean "no template of its own".
constexpr char kFoBlankTemplate[] = "wblank.qmt";
constexpr char kFoHtmlTemplate[] = "html.qmt";

bool FoIsTextCell(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) && (tok.Param(i).dwType == kTpAnsiString || tok.Param(i).dwType == kTpString);
}

std::string FoLower(std::string str)
{
    for (char& c : str)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return str;
}



// Sends a command without parameters, or with one integer.
int FoSend(WORD wNumber)
{
    CQMToken tok(wNumber);
    return tok.Send();
}
// A template file: the path's extension is the template extension.
bool FoIsTemplatePath(const std::string& strPath)
{
    const std::string strExt = PathExtension(strPath);
    return !strExt.empty() && FoLower(strExt) == FoLower(g_appFileSettings.szTemplateExtension);
}

// Whether one of template stores 0 to 14 holds pszPath with a data store.
bool FoTemplateIsOpen(const std::string& strPath)
{
    const DOCSLOT* pSlots = EngDocSlotTable();
    for (int i = 0; i <= kEngSlotTemplateCommands; ++i) {
        if (pSlots[i].wDataStore == 0)
            continue;
        QMFNAME slot{kQmfnAnsi, const_cast<char*>(pSlots[i].szName), nullptr};
        QMFNAME path{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        if (FilSameFileName(&slot, &path))
            return true;
    }
    return false;
}

// A template file goes to TemplateSelect, never into a window of its own.
int FoHandOverTemplate(const std::string& strPath)
{
    const bool bOpen = FoTemplateIsOpen(strPath);
    if (!bOpen) {
        g_filConvOpen.pPreOpened = nullptr;
        g_filConvOpen.wPreOpenedKind = 0;
    }
    CQMToken select(kCmdTemplateSelect);
    if (select.SetParamCount(1) != 0 && select.SetParamAnsiString(0, strPath.c_str()) != 0)
        (void)select.Send();
    if (!bOpen) {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        SgmRefreshTemplateElements(pInfo != nullptr && pInfo->binding != nullptr ? pInfo->binding->templateStore : 0);
    }
    if (g_sgmOpenState.fStructuredMode && (g_sgmOpenState.dwViewFlags & (kSgmViewRedrawA | kSgmViewRedrawB)) != 0) {
        SgmRedrawStructuredView();
        g_sgmOpenState.dwViewFlags &= ~(kSgmViewRedrawA | kSgmViewRedrawB);
    }
    return 0;
}

// The template the opened document file names (packet 22), referenced in the template stores;
// store 0 gains the reference when the file names none, names the blank or (after a native
// detection) the HTML template, or is not a native document.
void FoAttachTemplate(WFILE* pFile, WORD wKind)
{
    FILOPENDOC& s = g_filOpenDoc;
    s.iAttachedTemplate = 0;
    s.fTemplateAttached = FALSE;
    if (pFile != nullptr && wKind == kWioKindDocument) {
        const DWORD dwPacket = getFilePrefix(pFile, kFilTemplateNamePacket, 1);
        std::string strTemplate;
        if (dwPacket != 0 && FilAttachedTemplatePath(pFile, dwPacket, &strTemplate)) {
            const std::string strName = FoLower(PathFileName(strTemplate));
            const bool bNone = strName == kFoBlankTemplate
                               || (strName == kFoHtmlTemplate && g_filConvOpen.wDetectedFormat == kFilFmtNative);
            if (!bNone) {
                s.iAttachedTemplate = FilReferenceTemplate(strTemplate.c_str());
                s.fTemplateAttached = s.iAttachedTemplate != 0 ? TRUE : FALSE;
                // The stores fall back on store 0 (with its use taken) when the template
                // cannot be opened.
                return;
            }
        }
        // Reading packets moved the file: the loader starts from its head.
        (void)wseek(pFile, 0, 0);
    }
    ++EngDocSlotTable()[kEngSlotDefault].cUses;
}

// Gives back the template reference the open took, when the document did not keep it.
void FoReleaseTemplate()
{
    const FILOPENDOC& s = g_filOpenDoc;
    FilReleaseTemplate(s.fTemplateAttached ? s.iAttachedTemplate : kEngSlotDefault);
}

// Whether the current window takes the file in place of a new one: documents are open, the
// current one is untitled and blank, has no packet 86 and no template of its own, a main frame
// exists and the current window is in no design mode. A document with a file name is never
// taken as blank: its text may still wait in its file.
bool FoReuseCurrentWindow()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (FilOpenDocumentCount() < 1 || g_eng.hDocCurrent == nullptr || pInfo == nullptr || !pInfo->fileName.IsEmpty())
        return false;
    if (!DspIsDocumentBlank() || EngHasPacketOfType(kFoPacketBlocksReuse))
        return false;
    if (g_filOpenDoc.iAttachedTemplate != 0)
        return false;
    return g_hWndMain != nullptr && FrmDocWndDesignMode() == 0;
}

// The source file of a converted document for its window: the one the load kept, else the
// source opened again. Null when it cannot be opened.
WFILE* FoSourceFile(DOCWNDINFO* pInfo, const std::string& strPath)
{
    if (pInfo->keptFile != nullptr)
        return pInfo->keptFile;
    QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
    WFILE* pSource = wopen(&name, kFoModeSource);
    if (pSource == nullptr)
        pSource = wopen(&name, kWioRead);
    pInfo->keptFile = pSource;
    return pSource;
}

// The window after a good load: read-only state, document object, source file, object hooks,
// format, recent lists, title, display name and untitled number. The result: 0, or -96 when
// the object layer failed.
int FoDressWindow(const std::string& strPath, bool bReused, WORD wFormat)
{
    int nResult = 0;
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const HWND hFrame = pInfo != nullptr ? pInfo->frameWnd : nullptr;
    const bool bImport = g_filConvOpen.fImportDialogRan != FALSE;
    // 1. Read-only: a file opened for reading only, or asked to be.
    bool bReadOnly = g_filOpenDoc.fReadOnlyRequest != FALSE;
    if (pInfo != nullptr && pInfo->openFile != nullptr) {
        const DWORD dwOpen = WioFileOpenFlags(pInfo->openFile);
        if ((dwOpen & kWioRead) != 0 && (dwOpen & kWioWrite) == 0)
            bReadOnly = true;
    }
    if (bReadOnly) {
        g_eng.doc.bDocFlags |= kEngDocFlagReadOnly;
        if (pInfo != nullptr && pInfo->openFile != nullptr && EngLoadNextTextBlock() == kEngLoadNoFile) {
            (void)FilCacheCloseFile(pInfo->openFile);
            pInfo->openFile = nullptr;
        }
    }
    // 2. A converted document keeps its source with the window; without one it is read-only.
    const bool bNative = wFormat == kFilFmtNative || wFormat == kFilFmtNativeCompound;
    if (!bNative && wFormat != kFilFmtHtml && pInfo != nullptr && FoSourceFile(pInfo, strPath) == nullptr) {
        g_eng.doc.bDocFlags |= kEngDocFlagReadOnly;
        bReadOnly = true;
    }
    // 3. The document object's path and embedded part.
    if (wFormat != kFilFmtHtml && hFrame != nullptr) {
        if (ObjSetDocumentPath(hFrame, strPath.c_str()) != 0 && !bReadOnly)
            nResult = kTokFailed;
        if (ObjRefreshEmbeddedPart(hFrame) != 0)
            nResult = kTokFailed;
    }
    // 4. The object layer's open hooks.
    if (hFrame != nullptr && (ObjMarkContainerLoaded(hFrame) == 0 || ObjRefreshLinksOnOpen(hFrame) == 0))
        nResult = kTokFailed;
    if (pInfo == nullptr)
        return nResult;
    // 5. The format, the web view's as the native one.
    pInfo->fileFormat = wFormat == kFilFmtHtml ? kFilFmtNative : wFormat;
    // 6. The recent lists, unless an automation client drives the program without a user.
    FilAddToRecentLists(strPath.c_str());
    // 7. The title, the path and the untitled number.
    if (wFormat == kFilFmtHtml) {
        if (!bReused && !bImport) {
            const int nNumber = SysAllocSlotNumber();
            pInfo->documentNumber = WORD(nNumber);
            pInfo->numberTable = kFilNumberDocument;
            const std::string strTitle = WresLoadText(kWresModuleLanguage, kIdsUntitledDocument) + std::to_string(nNumber);
            AppDrawFileNameText(strTitle.c_str(), 1, kIdsMainTextSuffix, 0);
            if (pInfo->binding != nullptr)
                pInfo->binding->mergeKind = kMergeNone;
        }
        return nResult;
    }
    if (bReadOnly)
        AppDrawFileNameText(strPath.c_str(), 1, kFilStrReadOnlySuffix, kIdsMainTextSuffix);
    else
        AppDrawFileNameText(strPath.c_str(), 1, kIdsMainTextSuffix, 0);
    pInfo->fileName = strPath.c_str();
    pInfo->managementName = strPath.c_str();
    if (!bReused && !bImport && pInfo->documentNumber == 0) {
        pInfo->documentNumber = WORD(SysAllocSlotNumber());
        pInfo->numberTable = kFilNumberDocument;
    }
    return nResult;
}

// The merge role of the opened document; true when the role replaces the default view.
bool FoSetMergeRole()
{
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const LONG lKind = EngQueryEnvValue(kFoQueryMergeKind, 0);
    BYTE bRole = kMergeNone;
    if (lKind != 0) {
        MrgAttachDataSource(BYTE(lKind), TRUE);
        switch (lKind) {
        case kFoMergeForm:
            MrgSetFormRole();
            bRole = BYTE(lKind);
            break;
        case kFoMergeTextData:
            MrgSetDataRole();
            bRole = BYTE(lKind);
            break;
        case kFoMergeTableData:
            MrgSetTableDataRole();
            bRole = BYTE(lKind);
            break;
        default:
            break;
        }
    }
    if (pInfo != nullptr && pInfo->binding != nullptr)
        pInfo->binding->mergeKind = bRole;
    return lKind == kFoMergeTextData || lKind == kFoMergeTableData;
}

// The default view of the settings: two pages, or the zoom of "Zoom Type".
void FoApplyDefaultView()
{
    const APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    if (d.wDefaultView == 2 && d.fSuppressFacingPages == 0) {
        (void)FoSend(kCmdViewTwoPage);
        // The pages just shown follow the insertion point once the window has its layout.
        DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        if (pInfo != nullptr && pInfo->facingPages != nullptr) {
            pInfo->facingPages->fFollow = 1;
            VwPostFollowMessage();
        }
        return;
    }
    static constexpr WORD kZoomCommands[3] = {kCmdZoomToMarginWidth, kCmdZoomToPageWidth, kCmdZoomToFullPage};
    if (d.wZoomType >= 1 && d.wZoomType <= 3)
        (void)FoSend(kZoomCommands[d.wZoomType - 1]);
}

// A plain-text file gets the character mapping that string 3447 names, from the program's folder.
void FoApplyTextMapping()
{
    const std::string strMap = WresLoadText(kWresModuleLanguage, kFilStrMappingFile);
    if (strMap.empty())
        return;
    char szFolder[kFoPathMax] = {};
    if (FilGetModuleFolder(szFolder, sizeof szFolder) == 0)
        return;
    const std::string strFile = std::string(szFolder) + strMap;
    std::vector<WCHAR16> wsName(strMap.size() + 1, 0);
    Q6azTowzN(wsName.data(), strMap.c_str(), UINT(wsName.size()));
    QMFNAME name{kQmfnAnsi, const_cast<char*>(strFile.c_str()), nullptr};
    CQMToken map(kCmdSetDocumentMapping);
    if (map.SetParamCount(3) != 0 && map.SetParamString(0, wsName.data()) != 0 && map.SetParamInteger(1, 1) != 0
        && map.SetParamFileName(2, &name) != 0)
        (void)map.Send();
}

// The flags with which start-up applies the default template to its blank document.
constexpr DWORD kFoDefaultTemplateFlags = kEngLoadFromTemplate | kEngLoadMapOnly | kEngLoadDefaultTemplate;

// A load into the blank window that failed has left the document an empty prefix area (or the
// file's): the default template's prefix goes back in as start-up gave it, so the document is as
// it was before the open.
void FoRestoreDefaultPrefix()
{
    WFILE* pTemplate = EngDocSlotTable()[kEngSlotDefault].pFile;
    if (pTemplate == nullptr)
        return;
    DWORD dwFlags = kFoDefaultTemplateFlags;
    (void)FmtQueryBlankDocument(dwFlags);
    CHARMAP* pMap = nullptr;
    if (EngLoadDocumentFile(pTemplate, &pMap, &dwFlags) == 0)
        (void)EngFinishDocumentOpen(pTemplate, dwFlags, pMap);
    if (pMap != nullptr)
        SysCharMapFree(pMap);
}

}   // namespace

void FilRefreshCurrentPane()
{
    const HWND hFrame = FrmCurDocWnd();
    if (hFrame == nullptr)
        return;
    InvalidateRect(hFrame, /*lpRect=*/nullptr, /*bErase=*/TRUE);
    UpdateWindow(hFrame);
}

void FilReportText(int nCode, const std::string& strArg)
{
    if (g_pAppErrorReport != nullptr)
        (void)AppErrorSetWithArgs(g_pAppErrorReport, kFilCheckErrClass, nCode, kFilCheckErrStyle,
                                  {AppErrArgText(strArg.c_str())});
}

void FilCloseWindowUnsaved(HWND hFrame)
{
    if (hFrame == nullptr || !IsWindow(hFrame))
        return;
    const WORD wSaved = g_frmClose.wPresetAnswer;
    g_frmClose.wPresetAnswer = 1;   // "no" to the save question: nothing of it is worth keeping
    SendMessageA(hFrame, WM_CLOSE, 0, 0);
    g_frmClose.wPresetAnswer = wSaved;
}

bool FilTemplateStoreHolds(const std::string& strPath)
{
    return FoTemplateIsOpen(strPath);
}

bool FilSetLoadedMergeRole()
{
    return FoSetMergeRole();
}

int FilOpenDocumentCount()
{
    const std::vector<DOCWNDINFO*> list = FrmDocWndRecords();
    return int(std::count_if(list.begin(), list.end(),
                             [](const DOCWNDINFO* p) { return p->ownsBinding != 0 && p->inPlace == 0; }));
}

std::string FilTokenPath(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i) || !tok.Param(i).IsSet())
        return {};
    const TOKENPARAM& cell = tok.Param(i);
    const void* pValue = tok.ParamPointer(i);
    if (pValue == nullptr)
        return {};
    if (cell.dwType == kTpFileName) {
        if ((cell.wFlags & kTpfHeapPath) != 0)
            return static_cast<const char*>(pValue);
        std::vector<char> buf(kFoPathMax);
        if (WioQMFNameToAnsi(static_cast<const QMFNAME*>(pValue), buf.data(), int(buf.size())) <= 0)
            return {};
        return buf.data();
    }
    if (cell.dwType == kTpAnsiString)
        return static_cast<const char*>(pValue);
    if (cell.dwType == kTpString) {
        const auto* pwz = static_cast<LPCWSTR16>(pValue);
        size_t cch = 0;
        while (pwz[cch] != 0)
            ++cch;
        // Each 16-bit character takes at most three bytes of 8-bit text.
        std::vector<char> buf(cch * 3 + 1);
        Q6wzToazN(buf.data(), pwz, UINT(buf.size()));
        return buf.data();
    }
    return {};
}

void FilAddToRecentLists(LPCSTR pszPath)
{
    const CQMApp* pApp = AppGetApp();
    if (pApp != nullptr && pApp->m_bRunAutomated && !AfxOleGetUserCtrl())
        return;
    QMFNAME name{kQmfnAnsi, const_cast<char*>(pszPath), nullptr};
    (void)CmdAddRecentFile(&name);
    SHAddToRecentDocs(SHARD_PATHA, pszPath);
}

int FilOpenDocument(CQMToken* pToken)
{
    FILOPENDOC& s = g_filOpenDoc;
    // 1. A fresh start: no forced format, no template attached, no structured failure.
    g_sgmOpenState.dwViewFlags &= ~(kSgmViewRedrawA | kSgmViewRedrawB);
    g_sgmOpenState.fImportFailed = FALSE;
    g_filConvOpen.wForcedFormat = 0;
    s.fTemplateAttached = FALSE;
    s.iAttachedTemplate = 0;
    if (pToken == nullptr)
        return kTokBadParam;
    // 2. The limit, before anything changes.
    if (FilOpenDocumentCount() >= kFilMaxOpenDocuments) {
        FilReportText(kFilMsgTooManyDocuments, FilTokenPath(*pToken, 0));
        return kTokRefused;
    }
    // 3. The open state, the held redraws and the documents folder as the current folder.
    s.fOpening = TRUE;
    struct OPENINGEND {
        ~OPENINGEND() { g_filOpenDoc.fOpening = FALSE; }
    } openingEnd;
    CmdBeginWaitCursor();
    // Redraws of the current document wait; without one (a file named at start-up before the
    // first document) there is nothing to hold, and a release would refresh no text.
    struct HOLDEND {
        bool bHeld = false;
        ~HOLDEND()
        {
            if (bHeld && g_eng.cRefreshHold != 0 && g_eng.pText != nullptr)
                EngRefreshHoldRelease();
            else if (bHeld && g_eng.cRefreshHold != 0)
                --g_eng.cRefreshHold;
            CmdEndWaitCursor();
        }
    } holdEnd;
    if (g_eng.pText != nullptr) {
        ++g_eng.cRefreshHold;
        holdEnd.bHeld = true;
    }
    EngResetStateWord();
    CFilCurrentFolder folder;
    folder.Enter(FilFolderOfKind(kFilFolderCurrentDocuments));
    // 4. No file name.
    const std::string strPath = FilTokenPath(*pToken, 0);
    if (strPath.empty()) {
        folder.Restore();
        FilRefreshCurrentPane();
        return kTokBadParam;
    }
    // 6. A template is selected, not opened.
    if (FoIsTemplatePath(strPath)) {
        folder.Restore();
        FilRefreshCurrentPane();
        return FoHandOverTemplate(strPath);
    }
    // 7. The local path of the name.
    char szLocal[kFoPathMax] = {};
    if (FilResolveDocumentPath(strPath.c_str(), szLocal, sizeof szLocal, nullptr, nullptr) == 0)
        return kTokFailed;
    // 8. and 9. The open, with the screen brought up to date around any question.
    WORD wKind = 0;
    int nHold = g_eng.pText != nullptr ? FilSuspendRefreshHold(FALSE, 0) : 0;
    WFILE* pFile = SysParseNamespacePath(szLocal, s.fReadOnlyRequest ? kFoModeReadOnly : kFoModeReadWrite, 0, &wKind);
    (void)FilSuspendRefreshHold(TRUE, nHold);
    if (pFile == nullptr) {
        const int nError = WioFileError();
        switch (nError) {
        case kWioErrAccess: {
            const int nYes = s.fDoNotAskReadOnly ? 1 : FilAskOpenReadOnly(szLocal);
            if (nYes == 0)
                return kFoCancelled;
            s.fReadOnlyRequest = TRUE;
            nHold = g_eng.pText != nullptr ? FilSuspendRefreshHold(FALSE, 0) : 0;
            pFile = SysParseNamespacePath(szLocal, kFoModeReadOnly, 0, &wKind);
            (void)FilSuspendRefreshHold(TRUE, nHold);
            break;
        }
        case kWioErrNotFound:
        case kWioErrNoPath:
            if (!FmtIsOdmaPath(szLocal))
                FilReportText(kFilMsgFileMissing, szLocal);
            return kTokFailed;
        case kFoErrRefused:
            return kFoCancelled;
        case kFoErrManagedFailed:
            // A document-management handle for the path would be closed here; local paths
            // have none (FilResolveDocumentPath hands out no handle).
            folder.Restore();
            FilRefreshCurrentPane();
            return kFoCancelled;
        default:
            break;
        }
    }
    // 10. The template the document uses; the file goes to the load command's conversion open.
    FoAttachTemplate(pFile, wKind);
    g_filConvOpen.pPreOpened = pFile;
    g_filConvOpen.wPreOpenedKind = wKind;
    g_filConvOpen.fReadOnly = s.fReadOnlyRequest;
    // 11. The window: a blank untitled one is reused.
    ++s.cLoadNesting;
    const bool bReuse = FoReuseCurrentWindow();
    const HWND hFrameBefore = FrmCurDocWnd();
    if (CQMApp* pApp = AppGetApp(); pApp != nullptr)
        pApp->FireBeforeOpen();
    // 12. and 13. The load command, with the file's name and the forced format.
    CQMToken load(bReuse ? kFilCmdRetrieveFile : kFilCmdOpenFile);
    const bool bFormat = pToken->HasParam(1) && pToken->IsParamIntType(1);
    QMFNAME name{kQmfnAnsi, szLocal, nullptr};
    int nLoad = kTokFailed;
    if (load.SetParamCount(bFormat ? 2 : 1) != 0 && load.SetParamFileName(0, &name) != 0) {
        if (bFormat) {
            g_filConvOpen.wForcedFormat = WORD(pToken->ParamValue(1));
            (void)load.SetParamInteger(1, pToken->ParamValue(1));
        }
        if (bReuse)
            FrmClosePanelDocument();
        // The dispatcher answers for the command's run; the load's own answer comes with it.
        g_filOpenState.nLoadResult = kTokFailed;
        nLoad = load.Send();
        if (nLoad == 0)
            nLoad = g_filOpenState.nLoadResult;
    }
    // The file the load command did not take is closed here.
    if (g_filConvOpen.pPreOpened != nullptr) {
        wclose(g_filConvOpen.pPreOpened);
        g_filConvOpen.pPreOpened = nullptr;
        g_filConvOpen.wPreOpenedKind = 0;
    }
    g_filConvOpen.fReadOnly = FALSE;
    PrnShowPrepareDialog(0, nullptr);
    g_filConvOpen.wForcedFormat = 0;
    // 14. Cancelled, refused or taken by the import dialog.
    int nResult = kTokFailed;
    bool bHandled = false;
    if (g_filConvOpen.fOpenCancelled) {
        if (g_filConvOpen.fImportDialogRan)
            bHandled = true;
        else if (!g_sgmOpenState.fImportFailed)
            nResult = kFoCancelled;
    }
    g_filConvOpen.fOpenCancelled = FALSE;
    const HWND hFrameAfter = FrmCurDocWnd();
    // 15. The window is dressed after a good load.
    const WORD wFormat = g_filConvOpen.wDetectedFormat;
    if (nLoad == 0 || bHandled) {
        nResult = 0;
        if (wFormat != kFilFmtGraphicsBox)
            nResult = FoDressWindow(szLocal, bReuse, wFormat);
    }
    // 16. and 17. The merge role and the default view.
    if (nResult == 0 && wFormat != kFilFmtGraphicsBox) {
        if (!FoSetMergeRole())
            FoApplyDefaultView();
    }
    // 18. A failed open gives its template reference back; a new window that took nothing goes.
    if (nResult != 0 && !bReuse) {
        FoReleaseTemplate();
        if (hFrameAfter != hFrameBefore && nLoad != 0)
            FilCloseWindowUnsaved(hFrameAfter);
    }
    // A blank window whose load failed keeps its blank document.
    if (nLoad != 0 && bReuse && !bHandled)
        FoRestoreDefaultPrefix();
    // 19. The window keeps its template; its macro triggers; the folder comes back.
    if (nResult == 0) {
        DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        if (pInfo != nullptr && pInfo->binding != nullptr)
            pInfo->binding->templateStore = WORD(s.iAttachedTemplate);
        (void)FilCheckScriptTemplate(pInfo != nullptr ? pInfo->frameWnd : nullptr, s.iAttachedTemplate);
    }
    if (g_sgmOpenState.fStructuredMode && (g_sgmOpenState.dwViewFlags & (kSgmViewRedrawA | kSgmViewRedrawB)) != 0)
        SgmRedrawStructuredView();
    --s.cLoadNesting;
    folder.Restore();
    // 20. Plain text gets the character mapping.
    if (nResult == 0 && (wFormat == kFilFmtText || wFormat == kFilFmtTextLines))
        FoApplyTextMapping();
    // 21. The screen, the find settings, the events and the log. The loaded text is formatted
    //     at the cursor and drawn, so that the window shows it before any edit.
    if (nResult == 0 && g_eng.pText != nullptr) {
        (void)FmtRefreshAtCursor(0);
        DspRequestWholeRedrawAt(&g_eng.redraw.flags);
        DspUpdateDisplay();
    }
    FilRefreshCurrentPane();
    if (nResult == 0) {
        if (g_appEnvSettings.fZadudezevOnOpen != 0) {
            // Its failure to find a mark is no error of the open.
            (void)FoSend(kCmdZadudezevFind);
        }
        if (g_appEnvSettings.fSearchWrapOnOpen != 0)
            (void)TokSendIntegers(kCmdSearchWrap, {1});
        (void)FoSend(kFilEventDocumentOpened);
        if (CQMApp* pApp = AppGetApp(); pApp != nullptr)
            pApp->FireAfterOpen();
        if (g_fAppActivityLog)
            FilWriteLog("File open", szLocal, FALSE);
    }
    return nResult;
}

int FileOpen(CQMToken* pToken)
{
    (void)EngStatusNotifyA(1);
    // 1. The proofing tools' changed data go into the document they belong to first.
    FilFlushProofingDocument(&g_prfAsYouType);
    // 2. A playing macro opens without the file layer's own questions.
    const bool bQuiet = (g_dwAppMode & kAppModeCommandReplay) != 0 && (WioFlags() & kWioFlagQuiet) == 0;
    if (bQuiet)
        (void)WioFlagsSet(kWioFlagQuiet);
    // 3. A bare name is a name in the current documents folder.
    if (pToken != nullptr && FoIsTextCell(*pToken, 0)) {
        std::string strPath = FilTokenPath(*pToken, 0);
        if (!strPath.empty() && strPath.find_first_of("\\:/") == std::string::npos)
            strPath = PathJoin(FilFolderOfKind(kFilFolderCurrentDocuments), strPath);
        QMFNAME name{kQmfnAnsi, strPath.data(), nullptr};
        (void)pToken->SetParamFileName(0, &name);
    }
    // 4. and 5. The pipeline; a signature that did not verify is shown.
    const int nResult = FilOpenDocument(pToken);
    if (nResult == 0) {
        // The flags of the verification the load ran; a document never verified has none.
        const SIGNSTATE* pSign = g_eng.doc.pSignState;
        const DWORD dwSign = pSign != nullptr && pSign->valid != 0 ? pSign->status : 0;
        if (dwSign != 0 && (dwSign & kSigStatusOnlyUntrusted) == 0) {
            CSignatureErrorDlg dlg(dwSign);
            (void)dlg.DoModal();
        }
    }
    // 6. and 7. A document under review opens its review dialog.
    if (nResult == 0 && EngHasPacketOfType(kFoPacketReview))
        (void)FoSend(kCmdReviewDocDlg);
    g_filOpenDoc.fReadOnlyRequest = FALSE;
    if (bQuiet)
        (void)WioFlagsClear(kWioFlagQuiet);
    // A macro window current after the open takes its macro state hold afresh.
    if (const DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr && pInfo->documentKind == kDocKindMacro) {
        MacSuspendFlags(0, 0);
        MacSuspendFlags(1, 0);
    }
    (void)EngStatusNotifyB(1);
    CmdRefreshAfterChange();
    return nResult;
}
