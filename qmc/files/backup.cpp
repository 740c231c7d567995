// backup.cpp: the timed backup: names of the backup files, the run over the document windows,
// the deletion of this run's backups, the questions about a backup found on disk, and the
// commands Backup, BackupOriginalDoc and BackupMinutes.
#include "files/backup.h"

#include "bars/notifyseams.h"
#include "commands/settingsave.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/errreport.h"
#include "core/idle.h"
#include "core/pathtokens.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "dialogs/25/backupdlgseams.h"
#include "display/wndservices.h"
#include "display/driver/errstack.h"
#include "engine/redrawflags.h"
#include "display/screen/viewcmds.h"
#include "engine/backupbits.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "engine/windowglue.h"
#include "files/closeseams.h"
#include "files/filesave.h"
#include "engine/notices.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "frame/enumerators.h"
#include "graphics/seams.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/maker/wfs/wfsops.h"
#include "platform/maker/wnet/wnet.h"
#include "platform/maker/wio/wio.h"
#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "tables/editedcell.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

FILBACKUPSTATE g_filBackup{};

namespace {

// The save notices that become reported errors, and how.
constexpr WORD kBackupSmallFirst = 1;
constexpr WORD kBackupSmallLast = 37;
constexpr int kBackupSmallOffset = 255;
constexpr WORD kBackupLargeFirst = 4096;
constexpr WORD kBackupLargeLast = 20638;
constexpr int kBackupLargeOffset = 0x4000;
constexpr int kBackupNoMemory = 259;          // "not enough memory", reported as 3927
// The fatal error when the rename record cannot be allocated.
constexpr int kBackupFatalNoMemory = 3;

// The bit of a slot (1 to 9) in FILBACKUPSTATE::wBackupBits.
WORD BackupBit(int nSlot)
{
    return WORD(1u << (nSlot - 1));
}

// The backup file of a slot under a base name: the base and the slot's digit.
std::string BackupFileOf(const std::string& strBase, int nSlot)
{
    return strBase + char('0' + nSlot);
}

bool BackupSlotValid(int nSlot)
{
    return nSlot >= 1 && nSlot <= kFilBackupSlots;
}

// The backup slot of the current document: its engine number + 1; 0 when the number has no
// digit of its own (the engine numbers every document, but only nine can have a backup).
int BackupCurrentSlot()
{
    const int nNumber = int(g_eng.doc.bDocNumber);
    return nNumber < kFilBackupSlots ? nNumber + 1 : 0;
}

// Flushes the data store that belongs to the window's document: the template it edits, else the
// template store its record names.
void BackupFlushStore(HWND hFrame, const DOCWNDINFO& info)
{
    DOCSLOT* pSlots = EngDocSlotTable();
    if (pSlots == nullptr)
        return;
    for (int i = 0; i < kEngDocSlots; ++i) {
        if (pSlots[i].hEditor == hFrame && pSlots[i].wDataStore != 0) {
            (void)WdsDataStoreFlush(pSlots[i].wDataStore);
            return;
        }
    }
    if (info.binding == nullptr || info.binding->templateStore >= kEngDocSlots)
        return;
    const WORD wStore = pSlots[info.binding->templateStore].wDataStore;
    if (wStore != 0)
        (void)WdsDataStoreFlush(wStore);
}

// Takes what a failed backup save left queued: the newest entry of the error stack, else the
// newest notice, else the save's own error. Everything the save queued is dropped either way, so
// nothing of a backup reaches the user after the command.
WORD BackupTakeFailure(WORD cErrorsBefore, WORD cNoticesBefore)
{
    WORD wCode = 0;
    if (DspErrorCount() > cErrorsBefore)
        wCode = DspPopError(nullptr, 0);
    while (DspErrorCount() > cErrorsBefore)
        (void)DspPopError(nullptr, 0);
    if (g_eng.cNotices > cNoticesBefore) {
        WORD wNotice = 0;
        char szText[2];
        if (EngPopNotice(&wNotice, szText, sizeof szText, FALSE) != 0 && wCode == 0)
            wCode = wNotice;
        EngDropNoticesTo(cNoticesBefore);
    }
    if (wCode == 0)
        wCode = g_filSaveState.wSaveError;
    return wCode;
}

// Reports a failed backup save (error class 3) when its code is one that is reported.
void BackupReportFailure(WORD wCode)
{
    const int nError = FilBackupErrorCode(wCode);
    if (nError == 0)
        return;
    (void)AppErrorSet(g_pAppErrorReport, kErrClassEngine, nError, 0);
    (void)AppErrorReport(g_pAppErrorReport, TRUE);
}

// The walk of a run over the document frames: each frame's document saved into its backup file.
class CTimedBackupEnumerator : public CDocFrameEnumerator {
public:
    CTimedBackupEnumerator(std::string strBase, BOOL fForce, BOOL fReport)
        : m_strBase(std::move(strBase)), m_fForce(fForce), m_fReport(fReport)
    {
        m_fIncludeInPlace = 1;
    }
    BOOL OnDocFrame(CDocFrame* pFrame) override;

private:
    std::string m_strBase;
    BOOL m_fForce;
    BOOL m_fReport;
};

BOOL CTimedBackupEnumerator::OnDocFrame(CDocFrame* pFrame)
{
    const HWND hFrame = pFrame->GetSafeHwnd();
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo == nullptr || pInfo->frameWnd != hFrame || pInfo->inPlace != 0)
        return TRUE;
    (void)EngActivateDocWindow(hFrame, FALSE);
    if (FrmCurDocWndInfo() != pInfo || g_eng.hDocCurrent == nullptr)
        return TRUE;   // its document could not be made current
    if ((g_eng.doc.bDocState & kEngDocChangedSinceBackup) == 0 && !m_fForce)
        return TRUE;
    if (DspIsDocumentBlank())
        return TRUE;
    const int nSlot = BackupCurrentSlot();
    if (nSlot == 0)
        return TRUE;

    // 1. A file of that name that this run did not write was left by an earlier run: the user
    //    says what becomes of it before it is overwritten.
    const std::string strFile = BackupFileOf(m_strBase, nSlot);
    if ((g_filBackup.wBackupBits & BackupBit(nSlot)) == 0 && WfsDoesExist(strFile.c_str()) == kWfsFile) {
        g_filBackup.nAskSlot = nSlot;
        (void)FilAskBackupExists(0);
        g_filBackup.nAskSlot = 0;
    }

    // 2. The save, unless the program became busy meanwhile (the question runs messages).
    CQMToken save(kFilCmdSaveAs);
    QMFNAME name{kQmfnAnsi, const_cast<char*>(strFile.c_str()), nullptr};
    if (save.SetParamCount(1) == 0 || save.SetParamFileName(0, &name) == 0)
        return TRUE;
    if (FilBackupEngineBusy(TRUE)) {
        g_filBackup.fPending = TRUE;
        return FALSE;
    }

    // 3. The template store goes to its file first, so the backup and the store agree.
    BackupFlushStore(hFrame, *pInfo);

    // 4. The save, with the whole-area redraw request held back for its length.
    const WORD cErrors = DspErrorCount();
    const WORD cNotices = g_eng.cNotices;
    const DSPREDRAWFLAGS wWhole = DSPREDRAWFLAGS(g_eng.redraw.flags & kRedrawWhole);
    g_eng.redraw.flags = DSPREDRAWFLAGS(g_eng.redraw.flags & ~kRedrawWhole);
    g_filSaveState.wSaveError = 0;
    const BOOL fWasBackup = g_filSaveState.fTimedBackup;
    g_filSaveState.fTimedBackup = TRUE;
    // The dispatcher reports what a command queued; a backup's failure is reported here, by its
    // own rules, or not at all.
    const int nSuppressed = g_pAppErrorReport != nullptr ? AppErrorSuppress(g_pAppErrorReport, 1) : 0;
    const int nSent = save.Send();
    if (g_pAppErrorReport != nullptr)
        (void)AppErrorSuppress(g_pAppErrorReport, nSuppressed);
    g_filSaveState.fTimedBackup = fWasBackup;
    g_eng.redraw.flags = DSPREDRAWFLAGS(g_eng.redraw.flags | wWhole);

    // 5. The outcome.
    const bool bFailed = nSent != 0 || g_filSaveState.wSaveError != 0 || g_eng.cNotices != cNotices
                         || DspErrorCount() != cErrors;
    if (!bFailed) {
        g_eng.doc.bDocState = BYTE((g_eng.doc.bDocState & ~kEngDocChangedSinceBackup) | kEngDocBackedUp);
        g_filBackup.wBackupBits |= BackupBit(nSlot);
        return TRUE;
    }
    const WORD wCode = BackupTakeFailure(cErrors, cNotices);
    if (m_fReport)
        BackupReportFailure(wCode);
    return TRUE;   // 6. the other documents are still backed up
}

// The application bar's callback and the wait cursor while a run is under way, when the main
// window is not minimised.
class CBackupRunShow {
public:
    CBackupRunShow()
    {
        if (g_hWndMain == nullptr || IsIconic(g_hWndMain))
            return;
        m_fShown = true;
        CmdBeginWaitCursor();
        m_pfnOld = BarSetNotifyCallback(BarDrawBackupMessage, TRUE);
    }
    ~CBackupRunShow()
    {
        if (!m_fShown)
            return;
        (void)BarSetNotifyCallback(m_pfnOld, TRUE);
        CmdEndWaitCursor();
    }
    CBackupRunShow(const CBackupRunShow&) = delete;
    CBackupRunShow& operator=(const CBackupRunShow&) = delete;

private:
    bool m_fShown = false;
    BARPAINTPROC m_pfnOld = nullptr;
};

// Posts the backup timer's message when a run is waiting.
void BackupPostIfPending()
{
    if (!g_filBackup.fPending || g_hWndMain == nullptr)
        return;
    (void)PostMessageA(g_hWndMain, WM_TIMER, kAppBackupTimerId, 0);
}

} // namespace

std::string FilBackupFolder()
{
    const char* pszSetting = g_appFileSettings.szBackupFolder;
    std::string strFolder;
    if (pszSetting[0] != '\0') {
        strFolder = SysExpandPathTokens(pszSetting).value_or(pszSetting);
        char szExpanded[kAppPathMax * 2];
        if (WfsExpandPath(strFolder.c_str(), szExpanded, sizeof szExpanded) >= 0)
            strFolder = szExpanded;
    }
    if (strFolder.empty())
        return PlatUserDataDir();
    while (strFolder.size() > 1 && PathIsSep(strFolder.back()))
        strFolder.pop_back();
    return strFolder;
}

std::string FilBackupBaseName()
{
    char szName[MAX_PATH] = {};
    if (!WnetCr8MangledFile(kFilBackupPrefix, kFilBackupExtension, kFilBackupBase, szName, sizeof szName))
        return PathJoin(FilBackupFolder(), std::string(kFilBackupBase) + kFilBackupExtension);
    return PathJoin(FilBackupFolder(), szName);
}

std::string FilBackupFileName(int nSlot)
{
    if (!BackupSlotValid(nSlot))
        return {};
    return BackupFileOf(FilBackupBaseName(), nSlot);
}

int FilBackupErrorCode(WORD wNotice)
{
    if (wNotice >= kBackupSmallFirst && wNotice <= kBackupSmallLast) {
        const int nCode = wNotice + kBackupSmallOffset;
        return nCode == kBackupNoMemory ? kFilMsgBackupNoMemory : nCode;
    }
    if (wNotice >= kBackupLargeFirst && wNotice <= kBackupLargeLast)
        return wNotice + kBackupLargeOffset;
    return 0;
}

BOOL FilBackupEngineBusy(BOOL fMeanwhile)
{
    if (g_eng.selBracket.cDepth != 0)
        return TRUE;
    if (g_eng.fRunningUserFunction != 0)
        return TRUE;
    if (g_eng.fOutlineLock != 0)
        return TRUE;
    // A table cell being edited: its commit posts the timer again.
    if (g_tblEditedCell.bKind != 0)
        return TRUE;
    return fMeanwhile && AppGraphicEditMode() != 0 ? TRUE : FALSE;
}

void FilRunTimedBackup(BOOL fForce, BOOL fReport)
{
    if (g_filBackup.fBlocked || g_filBackup.fRunning)
        return;
    g_filBackup.fPending = FALSE;
    if (FilBackupEngineBusy(FALSE)) {
        g_filBackup.fPending = TRUE;
        return;
    }
    // 1. The folder must exist: a run without it would fail for every document.
    const HWND hFocus = GetFocus();
    if (WfsDoesExist(FilBackupFolder().c_str()) != kWfsFolder) {
        (void)AppErrorSet(g_pAppErrorReport, kErrClassStartup, kFilMsgBackupFolderMissing, 0);
        return;
    }
    // 2. and 3. The walk, with the bar's text and the wait cursor, and back to where we were.
    g_filBackup.fRunning = TRUE;
    const HWND hBefore = FrmCurDocWnd();
    {
        CBackupRunShow show;
        CTimedBackupEnumerator walk(FilBackupBaseName(), fForce, fReport);
        walk.EnumerateAll();
        if (hBefore != nullptr)
            (void)EngActivateDocWindow(hBefore, FALSE);
    }
    g_filBackup.fRunning = FALSE;
    if (hFocus != nullptr && IsWindow(hFocus))
        (void)SetFocus(hFocus);
}

void FilResumePendingBackup()
{
    BackupPostIfPending();
}

void FilPostBackupTimer()
{
    BackupPostIfPending();
}

void FilDeleteTimedBackup(int nSlot)
{
    if (nSlot != 0 && !BackupSlotValid(nSlot))
        return;
    const std::string strBase = FilBackupBaseName();
    for (int i = 1; i <= kFilBackupSlots; ++i) {
        if (nSlot != 0 && i != nSlot)
            continue;
        if ((g_filBackup.wBackupBits & BackupBit(i)) == 0)
            continue;   // a backup of an earlier run stays for the user
        const std::string strFile = BackupFileOf(strBase, i);
        (void)WfsFileDelete(strFile.c_str(), 0);
        g_filBackup.wBackupBits = WORD(g_filBackup.wBackupBits & ~BackupBit(i));
    }
}

int FilAskBackupExists(int nMode)
{
    const HWND hParent = g_hWndMain != nullptr ? GetActiveWindow() : nullptr;
    CBackupExistsDlg dlg(hParent, nMode, g_dwAppMode, g_filBackup.nAskSlot);
    return dlg.DoModal();
}

int FilAskBackupRename(LPCSTR pszOld, LPSTR pszNew, UINT cbNew)
{
    std::unique_ptr<BYTE[]> pRecord(new (std::nothrow) BYTE[kDlgBackupRenameBytes]());
    if (!pRecord) {
        (void)AppErrorSetFatal(kBackupFatalNoMemory);
        return 0;
    }
    BYTE* p = pRecord.get();
    if (pszNew != nullptr && cbNew != 0)
        std::strncpy(reinterpret_cast<char*>(p + kDlgBackupRenameProposal), pszNew, kDlgBackupRenameField - 1);
    if (pszOld != nullptr)
        std::strncpy(reinterpret_cast<char*>(p + kDlgBackupRenameOld), pszOld, kDlgBackupRenameField - 1);
    CBackupFileRenameDlg dlg(p);
    if (dlg.DoModal() != IDOK)
        return 0;
    const char* pszResult = reinterpret_cast<const char*>(p + kDlgBackupRenameResult);
    const size_t cch = strnlen(pszResult, kDlgBackupRenameField - 1);
    if (pszNew == nullptr || cch + 1 > cbNew)
        return 0;
    std::memcpy(pszNew, pszResult, cch);
    pszNew[cch] = '\0';
    return 1;
}

BOOL FilRecoverBackup(int nSlot)
{
    g_filBackup.nAskSlot = nSlot;
    const int nAnswer = FilAskBackupExists(1);
    g_filBackup.nAskSlot = 0;
    return nAnswer != 0 ? TRUE : FALSE;
}

int Backup(CQMToken* pToken)
{
    APPFILESETTINGS& s = g_appFileSettings;
    pToken->SetResult(kTokResultTypeA, LONG(s.fTimedBackup));
    if (!pToken->HasParam(0) || !pToken->Param(0).IsSet())
        return 0;
    s.fTimedBackup = pToken->GetParamByte(0);
    VwSetBackupTimer(s.fTimedBackup != 0 ? s.wBackupMinutes : WORD(0));
    g_cmdSettingFlags.fFileLocations = 1;
    return 0;
}

int BackupOriginalDoc(CQMToken* pToken)
{
    if (!pToken->HasParam(0) || !pToken->Param(0).IsSet())
        return kTokBadParam;
    g_appFileSettings.fOriginalBackup = pToken->GetParamByte(0);
    g_cmdSettingFlags.fFileLocations = 1;
    return 0;
}

int BackupMinutes(CQMToken* pToken)
{
    if (!pToken->HasParam(0) || !pToken->Param(0).IsSet())
        return kTokBadParam;
    const WORD wMinutes = WORD(pToken->GetParamShort(0));
    if (wMinutes == 0) {
        (void)EngQueueNoticeCode(kFilNoticeBadInterval);
        return 0;
    }
    APPFILESETTINGS& s = g_appFileSettings;
    s.wBackupMinutes = wMinutes;
    if (s.fTimedBackup != 0) {
        VwSetBackupTimer(wMinutes);
        FilRunTimedBackup(/*fForce=*/TRUE, /*fReport=*/FALSE);
    }
    g_cmdSettingFlags.fFileLocations = 1;
    return 0;
}

void VwSetBackupTimer(WORD wMinutes)
{
    KillTimer(g_hWndMain, kAppBackupTimerId);
    if (wMinutes == 0)
        return;
    // 65535 minutes are 3,932,100,000 ms: the product is taken unsigned, then capped.
    constexpr ULONGLONG kMsPerMinute = 60000;
    const ULONGLONG ullMs = std::min<ULONGLONG>(wMinutes * kMsPerMinute, USER_TIMER_MAXIMUM);
    if (SetTimer(g_hWndMain, kAppBackupTimerId, static_cast<UINT>(ullMs), nullptr) == 0)
        AppErrorSet(g_pAppErrorReport, kErrClassStartup, kIdsErrBackupTimer, 0);
}
