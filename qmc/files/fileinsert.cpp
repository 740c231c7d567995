// fileinsert.cpp: the insert command: a file retrieved at the cursor through the retrieve
// command, or taken into a blank window as an open would take it (a template selected, a macro's
// file refused), with the question before a document in use is changed.
#include "files/fileinsert.h"

#include "cmdnumbers.h"
#include "commands/recentwork.h"
#include "core/appstate.h"
#include "core/nspath.h"
#include "core/startup.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "display/screen/viewcmds.h"
#include "display/wndservices.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "files/convopen.h"
#include "files/docfiles.h"
#include "files/filechecks.h"
#include "files/filelog.h"
#include "files/fileopen.h"
#include "files/filepaths.h"
#include "files/loadcmds.h"
#include "files/openstate.h"
#include "files/templatestores.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "objects/docobjseams.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/msgbox.h"
#include "platform/win/shellapi.h"
#include "platform/win/winuser.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

constexpr size_t kFiPathMax = 4096;
constexpr int kFiCancelled = -97;
// The file layer's failure of a document-management open, which ends the insert cancelled.
constexpr int kFiErrManagedFailed = 7;
// The insert's own open of a file for a blank window: read only, asking for the document kind.
constexpr DWORD kFiModeReadOnly = kWioRead | kWioDocKind;

// Gives back a file the insert opened for the conversion open and that nobody took.
void FiDropPreOpened()
{
    if (g_filConvOpen.pPreOpened != nullptr)
        wclose(g_filConvOpen.pPreOpened);
    g_filConvOpen.pPreOpened = nullptr;
    g_filConvOpen.wPreOpenedKind = 0;
}

// The integer of a cell, or lDefault when the cell is absent or holds no integer.
LONG FiIntegerParam(const CQMToken& tok, UINT i, LONG lDefault)
{
    if (!tok.HasParam(i) || !tok.IsParamIntType(i))
        return lDefault;
    return tok.ParamValue(i);
}

// The document's read-only bit, set or cleared.
void FiSetReadOnly(bool bReadOnly)
{
    if (bReadOnly)
        g_eng.doc.bDocFlags |= kEngDocFlagReadOnly;
    else
        g_eng.doc.bDocFlags &= BYTE(~kEngDocFlagReadOnly);
}

// The packets of a template's own that a file retrieved into its blank window replaces.
constexpr BYTE kFiTemplatePacketS = 'S';
constexpr BYTE kFiTemplatePacketT = 'T';

// A blank template window about to take a file: the data store of its template record closes
// and the record's packets of types 'S' and 'T' go, so that the file's own take their place.
// The record, or -1 when the window is no template window with an open record.
int FiResetTemplateStore(const DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr || pInfo->documentKind != kDocKindTemplate || pInfo->binding == nullptr)
        return -1;
    const int iStore = pInfo->binding->templateStore;
    if (iStore > kEngSlotLastGeneral)
        return -1;
    DOCSLOT& slot = EngDocSlotTable()[iStore];
    if (slot.wDataStore == 0)
        return -1;
    (void)WdsDataStoreClose(slot.wDataStore);
    slot.wDataStore = 0;
    if (slot.pArea != nullptr) {
        static constexpr BYTE kTypes[] = {kFiTemplatePacketS, kFiTemplatePacketT};
        for (DWORD dwId = getPrefixList(slot.pArea, kTypes, 2, 0); dwId != 0;
             dwId = getPrefixList(slot.pArea, kTypes, 2, dwId + 1))
            (void)deleteSinglePrefix(slot.pArea, dwId);
    }
    return iStore;
}

}   // namespace

int FilInsertDocument(CQMToken* pToken)
{
    // 1. No forced format; the documents folder is the current folder; the read-only bit is
    //    remembered.
    g_filConvOpen.wForcedFormat = 0;
    CFilCurrentFolder folder;
    folder.Enter(FilFolderOfKind(kFilFolderCurrentDocuments));
    const bool bWasReadOnly = (g_eng.doc.bDocFlags & kEngDocFlagReadOnly) != 0;
    // 2. The file.
    const std::string strPath = pToken != nullptr ? FilTokenPath(*pToken, kFilInsertParamFile) : std::string();
    if (strPath.empty())
        return kTokBadParam;
    // Without a current document there is nothing to insert into.
    if (g_eng.hDocCurrent == nullptr || g_eng.pText == nullptr)
        return kTokFailed;
    // 3. A blank document takes the file as an open would.
    const bool bBlank = DspIsDocumentBlank() != FALSE;
    char szLocal[kFiPathMax] = {};
    std::snprintf(szLocal, sizeof szLocal, "%s", strPath.c_str());
    if (bBlank) {
        // 3.1 A template the stores hold is selected, not inserted.
        if (FilTemplateStoreHolds(strPath)) {
            folder.Restore();
            FilRefreshCurrentPane();
            CQMToken select(kCmdTemplateSelect);
            if (select.SetParamCount(1) != 0 && select.SetParamAnsiString(0, strPath.c_str()) != 0)
                (void)select.Send();
            return 0;
        }
        // 3.2 The local path, opened read-only with the screen brought up to date around any
        //     question; the file goes to the conversion open.
        if (FilResolveDocumentPath(strPath.c_str(), szLocal, sizeof szLocal, nullptr, nullptr) == 0)
            return kTokFailed;
        WORD wKind = 0;
        const int nHold = g_eng.pText != nullptr ? FilSuspendRefreshHold(FALSE, 0) : 0;
        WFILE* pFile = SysParseNamespacePath(szLocal, kFiModeReadOnly, 0, &wKind);
        (void)FilSuspendRefreshHold(TRUE, nHold);
        if (pFile != nullptr) {
            // 3.3 A native file of a macro is no text to insert: nothing changes.
            if (wKind == kWioKindDocument && getFilePrefix(pFile, kFilMacroPacket, 1) != 0) {
                folder.Restore();
                FilRefreshCurrentPane();
                wclose(pFile);
                return 0;
            }
            // Reading packets moved the file: the loader starts from its head.
            (void)wseek(pFile, 0, 0);
            g_filConvOpen.pPreOpened = pFile;
            g_filConvOpen.wPreOpenedKind = wKind;
        } else if (WioFileError() == kFiErrManagedFailed) {
            // 3.4 A document-management open that failed ends the insert.
            folder.Restore();
            FilRefreshCurrentPane();
            return kFiCancelled;
        }
        // Any other failure goes on: the load reports it.
    } else if (pToken->HasParam(kFilInsertParamIntoDoc) && FiIntegerParam(*pToken, kFilInsertParamIntoDoc, 1) == 0) {
        // 4. A document in use is changed only when the user agrees.
        const int nHold = g_eng.pText != nullptr ? FilSuspendRefreshHold(FALSE, 0) : 0;
        DLGMSGBOX box{};
        DlgMsgBoxInitArgs(&box, kFilMsgAskInsert, {}, kFilAskInsertStyle);
        const int nAnswer = DlgMsgBoxShow(&box);
        (void)FilSuspendRefreshHold(TRUE, nHold);
        if (nAnswer != IDYES) {
            folder.Restore();
            return 0;
        }
    }
    // 5. The wait, the forced format, the loading flags and the insert mode.
    CmdBeginWaitCursor();
    if (bBlank)
        ++g_filOpenDoc.cLoadNesting;
    if (FiIntegerParam(*pToken, kFilInsertParamAutoDetect, 0) == 1)
        g_filConvOpen.wForcedFormat = kFilFmtKeep;
    g_filConvOpen.fLoading = TRUE;
    g_filConvOpen.fInsertMode = TRUE;
    // 6. A template window: a blank one gives up its template record's store and packets, which
    //    the retrieved document's prefix replaces.
    const DOCWNDINFO* pWindow = FrmCurDocWndInfo();
    int iResetStore = -1;
    if (pWindow != nullptr && pWindow->documentKind == kDocKindTemplate) {
        g_eng.doc.bModified &= BYTE(~0x01);
        if (bBlank)
            iResetStore = FiResetTemplateStore(pWindow);
        g_eng.doc.bModified |= 0x01;
    }
    // 7. The retrieve command; the recent lists gain the file.
    QMFNAME name{kQmfnAnsi, szLocal, nullptr};
    CQMToken load(kFilCmdRetrieveFile);
    int nLoad = kTokFailed;
    if (load.SetParamCount(2) != 0 && load.SetParamFileName(0, &name) != 0) {
        g_filOpenState.nLoadResult = kTokFailed;
        nLoad = load.Send();
        if (nLoad == 0)
            nLoad = g_filOpenState.nLoadResult;
    }
    g_eng.doc.bModified |= 0x01;
    if (nLoad == 0) {
        const RECENTWORKNAMES names{szLocal, szLocal, szLocal, szLocal};
        (void)CmdAddRecentWork(names);
        SHAddToRecentDocs(SHARD_PATHA, szLocal);
    }
    FiDropPreOpened();
    // 8. The record takes the document's prefix again and its store opens over it.
    if (iResetStore >= 0)
        (void)FilReopenStoreWithArea(iResetStore, g_eng.pfx.pArea);
    // 9. The loading flags end; the object layer refreshes the window's objects and links.
    g_filConvOpen.fLoading = FALSE;
    const HWND hFrame = FrmCurDocWnd();
    if (hFrame != nullptr) {
        (void)ObjMarkContainerLoaded(hFrame);
        (void)ObjRefreshLinksOnOpen(hFrame);
    }
    g_filConvOpen.wForcedFormat = 0;
    bool bHandled = false;
    if (g_filConvOpen.fImportDialogRan) {
        g_filConvOpen.fImportDialogRan = FALSE;
        bHandled = true;
    }
    g_filConvOpen.fInsertMode = FALSE;
    int nResult = 0;
    if (nLoad != 0 && !bHandled)
        nResult = g_filConvOpen.fOpenCancelled ? kFiCancelled : kTokFailed;
    g_filConvOpen.fOpenCancelled = FALSE;
    // 10. A blank document takes the merge role the file gives it.
    if (bBlank) {
        if (nResult == 0)
            (void)FilSetLoadedMergeRole();
        --g_filOpenDoc.cLoadNesting;
    }
    // 11. A blank window with a name keeps the file's format as its own.
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (nResult != kTokFailed && bBlank && pInfo != nullptr && !pInfo->managementName.IsEmpty())
        pInfo->fileFormat = g_filConvOpen.wDetectedFormat;
    // 12. The wait ends, the folder comes back, the log, the read-only bit as it was.
    CmdEndWaitCursor();
    folder.Restore();
    if (g_fAppActivityLog)
        FilWriteLog("File retrieve", szLocal, FALSE);
    FiSetReadOnly(bWasReadOnly);
    return nResult;
}

int FileInsert(CQMToken* pToken)
{
    const bool bQuiet = (g_dwAppMode & kAppModeCommandReplay) != 0 && (WioFlags() & kWioFlagQuiet) == 0;
    if (bQuiet)
        (void)WioFlagsSet(kWioFlagQuiet);
    const int nResult = FilInsertDocument(pToken);
    if (bQuiet)
        (void)WioFlagsClear(kWioFlagQuiet);
    return nResult;
}
