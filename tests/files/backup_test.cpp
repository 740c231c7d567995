// backup_test.cpp: the timed backup as scripted runs over three document windows (changed,
// unchanged and blank documents, forced runs, a failed save, a busy program, a backup left by
// an earlier run), the backup files' names, their deletion and the three backup commands.
#include "engine/doctest.h"

#include "bars/notifyseams.h"
#include "cmdnumbers.h"
#include "core/prefcommands.h"
#include "commands/settingsave.h"
#include "core/app.h"
#include "core/errreport.h"
#include "core/idle.h"
#include "core/settingreaders.h"
#include "core/shelltest.h"
#include "core/startdocs.h"
#include "core/token.h"
#include "dialogs/25/backupdlgseams.h"
#include "display/viewstate.h"
#include "engine/backupbits.h"
#include "files/backup.h"
#include "files/closeseams.h"
#include "files/fileopen.h"
#include "files/filesave.h"
#include "engine/notices.h"
#include "format/state/refresh.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "frame/docframestage.h"
#include "platform/path.h"
#include "platform/maker/wres/wres.h"
#include "platform/userdirs.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "platform/filetest.h"
#include "support/dlgsupport.h"
#include "tables/editedcell.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Three windows: A (a named, changed document), B (unchanged) and C (blank), each with its
// frame in the frame walk; the internal save answered by the test: it writes the file it is
// given, or queues the notice a test asks it to fail with.
class BackupTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_pSavedReport = g_pAppErrorReport;
        g_pAppErrorReport = AppErrorReportCreate();
        ASSERT_NE(g_pAppErrorReport, nullptr);
        AppErrorClear(g_pAppErrorReport);
        m_savedFiles = g_appFileSettings;
        m_strDir = TestFolder();
        m_strFolder = PathJoin(m_strDir, "backups");
        std::filesystem::create_directories(m_strFolder);
        std::snprintf(g_appFileSettings.szBackupFolder, sizeof g_appFileSettings.szBackupFolder, "%s",
                      m_strFolder.c_str());
        g_filBackup = FILBACKUPSTATE{};
        g_dlgBackupSeams = DLGBACKUPSEAMS{};
        g_cmdSettingFlags = CMDSETTINGFLAGS{};
        PlatMsgBoxReset();
        s_saves.clear();
        s_wFailWith.clear();
        m_log.OnCommand([](CQMToken* pToken) {
            if (pToken->m_wNumber != kFilCmdSaveAs)
                return;
            const std::string strPath = FilTokenPath(*pToken, 0);
            s_saves.push_back({strPath, g_eng.hDocCurrent, g_filSaveState.fTimedBackup != FALSE});
            const WORD wFail = s_wFailWith.empty() ? 0 : s_wFailWith.front();
            if (!s_wFailWith.empty())
                s_wFailWith.erase(s_wFailWith.begin());
            if (wFail != 0) {
                // As the save pipeline fails: its error, and the same code queued as a notice.
                g_filSaveState.wSaveError = wFail;
                (void)EngQueueNoticeCode(wFail);
                return;
            }
            TestWriteFile(strPath, "backup");
        });
        for (int i = 0; i < 3; ++i) {
            m_ah[i] = Create();
            ASSERT_NE(m_ah[i], nullptr);
            m_aView[i].hDoc = m_ah[i];
            m_aInfo[i].view = &m_aView[i];
            m_aInfo[i].ownsBinding = 1;
            m_aInfo[i].binding = nullptr;
            ASSERT_NE(EngSelectDocument(m_ah[i]), nullptr);
            m_anSlot[i] = int(g_eng.doc.bDocNumber) + 1;
        }
        // Their document frames, the last made first so that the walk meets A, B and C in turn.
        ASSERT_TRUE(m_stage.Ok());
        for (int i = 2; i >= 0; --i)
            ASSERT_NE(m_stage.Add(&m_aInfo[i]), nullptr);
        SetDoc(0, /*bModified=*/1, kEngDocChangedSinceBackup);   // A: changed
        SetDoc(1, /*bModified=*/1, 0);                           // B: in use, no change since its backup
        SetDoc(2, /*bModified=*/0, kEngDocChangedSinceBackup);   // C: blank
        FrmSetCurDocWndInfo(&m_aInfo[1]);
        ASSERT_NE(EngSelectDocument(m_ah[1]), nullptr);
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        FrmSetCurDocWndInfo(nullptr);
        for (DOCWNDINFO& info : m_aInfo)
            m_stage.Remove(info.frameWnd);
        g_filBackup = FILBACKUPSTATE{};
        g_dlgBackupSeams = DLGBACKUPSEAMS{};
        g_appFileSettings = m_savedFiles;
        g_eng.fOutlineLock = 0;
        PlatMsgBoxReset();
        AppErrorReportFree(g_pAppErrorReport);
        g_pAppErrorReport = m_pSavedReport;
        DocTest::TearDown();
    }
    // The document's modified flags and backup bits, set while it is current.
    void SetDoc(int i, BYTE bModified, BYTE bState)
    {
        ASSERT_NE(EngSelectDocument(m_ah[i]), nullptr);
        g_eng.doc.bModified = bModified;
        g_eng.doc.bDocState = bState;
    }
    BYTE StateOf(int i)
    {
        DOCSTATE* hWas = g_eng.hDocCurrent;
        (void)EngSelectDocument(m_ah[i]);
        const BYTE b = g_eng.doc.bDocState;
        (void)EngSelectDocument(hWas);
        return b;
    }
    std::string FileOf(int i) const { return FilBackupFileName(m_anSlot[i]); }
    std::vector<std::string> Saved() const
    {
        std::vector<std::string> v;
        for (const auto& s : s_saves)
            v.push_back(s.strPath);
        return v;
    }

    struct SAVE {
        std::string strPath;
        DOCSTATE* hDoc;
        bool bTimedBackup;
    };
    static inline std::vector<SAVE> s_saves;
    static inline std::vector<WORD> s_wFailWith;
    CShellCommandLog m_log{{kFilCmdSaveAs}};
    CDocFrameStage m_stage;
    DOCSTATE* m_ah[3] = {};
    VIEWSTATE m_aView[3] = {};
    DOCWNDINFO m_aInfo[3] = {};
    int m_anSlot[3] = {};
    std::string m_strDir;
    std::string m_strFolder;
    APPFILESETTINGS m_savedFiles{};
    ERRORREPORT* m_pSavedReport = nullptr;
};

} // namespace

TEST_F(BackupTest, BackupFileIsTheFolderTheMangledNameAndTheSlotDigit)
{
    EXPECT_EQ(FilBackupBaseName(), PathJoin(m_strFolder, "q}_qm{qm}.bk"));
    EXPECT_EQ(FilBackupFileName(1), PathJoin(m_strFolder, "q}_qm{qm}.bk1"));
    EXPECT_EQ(FilBackupFileName(9), PathJoin(m_strFolder, "q}_qm{qm}.bk9"));
    EXPECT_EQ(FilBackupFileName(0), "");
    EXPECT_EQ(FilBackupFileName(10), "");

    // Environment references are expanded and a trailing separator dropped.
    ASSERT_EQ(setenv("QMBACKUP_TEST_DIR", m_strDir.c_str(), 1), 0);
    std::strcpy(g_appFileSettings.szBackupFolder, "$QMBACKUP_TEST_DIR/backups/");
    EXPECT_EQ(FilBackupFolder(), m_strFolder);
    // An empty setting is the per-user data folder.
    g_appFileSettings.szBackupFolder[0] = '\0';
    EXPECT_EQ(FilBackupFolder(), PlatUserDataDir());
    EXPECT_EQ(FilBackupFileName(3), PathJoin(PlatUserDataDir(), "q}_qm{qm}.bk3"));
}

TEST_F(BackupTest, ARunSavesChangedDocumentsAndAForcedRunEveryOneButTheBlank)
{
    // 1. Only A changed since a backup: its file is written, its bits move, the slot is marked.
    FilRunTimedBackup(/*fForce=*/FALSE, /*fReport=*/TRUE);
    ASSERT_EQ(Saved(), std::vector<std::string>{FileOf(0)});
    EXPECT_EQ(s_saves[0].hDoc, m_ah[0]) << "the window's document is current for its save";
    EXPECT_TRUE(s_saves[0].bTimedBackup) << "the save knows it writes a backup";
    EXPECT_EQ(TestReadFile(FileOf(0)), "backup");
    EXPECT_EQ(StateOf(0), kEngDocBackedUp);
    EXPECT_EQ(g_filBackup.wBackupBits, 1u << (m_anSlot[0] - 1));
    EXPECT_EQ(g_eng.hDocCurrent, m_ah[1]) << "the window current before is current again";
    EXPECT_EQ(FrmCurDocWndInfo(), &m_aInfo[1]);
    EXPECT_FALSE(g_filBackup.fRunning);
    EXPECT_FALSE(g_filSaveState.fTimedBackup);

    // 2. Nothing changed since: nothing is saved again.
    s_saves.clear();
    FilRunTimedBackup(FALSE, TRUE);
    EXPECT_TRUE(s_saves.empty());

    // 3. A forced run saves A and B, never the blank C.
    FilRunTimedBackup(/*fForce=*/TRUE, /*fReport=*/FALSE);
    EXPECT_EQ(Saved(), (std::vector<std::string>{FileOf(0), FileOf(1)}));
    EXPECT_FALSE(std::filesystem::exists(FileOf(2)));
    EXPECT_EQ(g_filBackup.wBackupBits, (1u << (m_anSlot[0] - 1)) | (1u << (m_anSlot[1] - 1)));

    // 4. An edit marks the document changed again, so the next run takes it.
    s_saves.clear();
    ASSERT_NE(EngSelectDocument(m_ah[1]), nullptr);
    FmtMarkDocumentChanged();
    EXPECT_NE(g_eng.doc.bDocState & kEngDocChangedSinceBackup, 0);
    FilRunTimedBackup(FALSE, TRUE);
    EXPECT_EQ(Saved(), std::vector<std::string>{FileOf(1)});
    EXPECT_TRUE(PlatMsgBoxRecords(8).empty()) << "nothing failed, nothing reported";
}

TEST_F(BackupTest, AFailedSaveIsReportedWhenAskedAndTheRunGoesOn)
{
    ASSERT_TRUE(DlgTestUseResources(""));   // the program's texts, for the report's message
    for (const BOOL fReport : {TRUE, FALSE}) {
        SCOPED_TRACE(fReport ? "reporting" : "quiet");
        PlatMsgBoxReset();
        s_saves.clear();
        SetDoc(0, 1, kEngDocChangedSinceBackup);
        SetDoc(1, 1, kEngDocChangedSinceBackup);
        (void)EngSelectDocument(m_ah[1]);
        g_filBackup.wBackupBits = 0;
        const WORD cNotices = g_eng.cNotices;
        s_wFailWith = {4};   // A's save fails with code 4 (259, reported as 3927); B's succeeds
        FilRunTimedBackup(FALSE, fReport);
        EXPECT_EQ(Saved(), (std::vector<std::string>{FileOf(0), FileOf(1)})) << "B is saved after A failed";
        EXPECT_EQ(StateOf(0) & kEngDocChangedSinceBackup, kEngDocChangedSinceBackup) << "A still needs a backup";
        EXPECT_EQ(StateOf(1), kEngDocBackedUp);
        EXPECT_EQ(g_filBackup.wBackupBits, 1u << (m_anSlot[1] - 1));
        EXPECT_EQ(g_eng.cNotices, cNotices) << "the backup's notice is not left for the user";
        const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(8);
        if (fReport) {
            ASSERT_EQ(boxes.size(), 1u) << "only the backup's own report, not the save's notice";
            EXPECT_NE(boxes[0].strText.find("not enough memory to back up"), std::string::npos) << boxes[0].strText;
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        EXPECT_FALSE(AppErrorIsPending(g_pAppErrorReport));
    }
    WresReset();
}

TEST(BackupErrors, SaveNoticesBecomeReportedErrorsByRange)
{
    const struct {
        WORD wNotice;
        int nError;
    } rows[] = {
        {0, 0},     {1, 256},       {3, 258},       {4, 3927},      {14, 269},   {37, 292},
        {38, 0},    {4095, 0},      {4096, 0x5000}, {20638, 37022}, {20639, 0}, {33327, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.wNotice);
        EXPECT_EQ(FilBackupErrorCode(row.wNotice), row.nError);
    }
}

TEST_F(BackupTest, ABusyProgramDefersTheRunAndTheTimerMessageRetriesIt)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "QmBackupMain";
    RegisterClassA(&wc);
    const HWND hMain = CreateWindowExA(0, "QmBackupMain", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                       nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hMain, nullptr);
    const HWND hSavedMain = g_hWndMain;
    g_hWndMain = hMain;
    auto TimerPosted = [hMain]() {
        MSG msg{};
        bool bFound = false;
        while (PeekMessageA(&msg, hMain, WM_TIMER, WM_TIMER, PM_REMOVE))
            bFound = bFound || msg.wParam == kAppBackupTimerId;
        return bFound;
    };

    // Busy: nothing is written, the run waits.
    g_eng.fOutlineLock = 1;
    FilRunTimedBackup(FALSE, TRUE);
    EXPECT_TRUE(s_saves.empty());
    EXPECT_TRUE(g_filBackup.fPending);
    FilResumePendingBackup();
    EXPECT_TRUE(TimerPosted()) << "the end of image editing retries";

    // The retry runs once the program is free; then nothing is pending and nothing is posted.
    g_eng.fOutlineLock = 0;
    FilRunTimedBackup(FALSE, TRUE);
    EXPECT_EQ(Saved(), std::vector<std::string>{FileOf(0)});
    EXPECT_FALSE(g_filBackup.fPending);
    FilPostBackupTimer();
    EXPECT_FALSE(TimerPosted());
    // While it ran, the application bar showed the backup's text; its callback is gone after.
    EXPECT_EQ(BarNotifyCallback(), nullptr);

    // A table cell being edited defers the run too, and its commit posts the timer again.
    s_saves.clear();
    SetDoc(0, 1, kEngDocChangedSinceBackup);
    g_tblEditedCell.bKind = kTblEditedFloatingCell;
    FilRunTimedBackup(FALSE, TRUE);
    EXPECT_TRUE(s_saves.empty());
    EXPECT_TRUE(g_filBackup.fPending);
    EXPECT_FALSE(TimerPosted());
    TblCommitEditedCell();
    EXPECT_EQ(g_tblEditedCell.bKind, 0);
    EXPECT_TRUE(TimerPosted()) << "the cell's commit retries";
    FilRunTimedBackup(FALSE, TRUE);
    EXPECT_EQ(Saved(), std::vector<std::string>{FileOf(0)});
    EXPECT_FALSE(g_filBackup.fPending);
    // With nothing pending, a commit posts nothing.
    g_tblEditedCell.bKind = kTblEditedFloatingCell;
    TblCommitEditedCell();
    EXPECT_FALSE(TimerPosted());

    // A graphic edited meanwhile stops the walk before the save and leaves the run pending; the
    // blocking flag keeps any run from starting.
    s_saves.clear();
    SetDoc(0, 1, kEngDocChangedSinceBackup);
    g_filBackup.fBlocked = TRUE;
    FilRunTimedBackup(TRUE, TRUE);
    EXPECT_TRUE(s_saves.empty());
    EXPECT_FALSE(g_filBackup.fPending);
    g_filBackup.fBlocked = FALSE;

    g_hWndMain = hSavedMain;
    DestroyWindow(hMain);
}

TEST_F(BackupTest, AFileLeftByAnEarlierRunIsOfferedBeforeItIsOverwritten)
{
    TestWriteFile(FileOf(0), "crash");
    g_dlgBackupSeams.nExistsAnswer = 1;
    FilRunTimedBackup(FALSE, TRUE);
    EXPECT_EQ(g_dlgBackupSeams.nExistsMode, 0);
    EXPECT_EQ(g_dlgBackupSeams.nExistsSlot, m_anSlot[0]);
    EXPECT_EQ(g_filBackup.nAskSlot, 0) << "the slot is held only for the question";
    EXPECT_EQ(Saved(), std::vector<std::string>{FileOf(0)});

    // The file is this run's own now: the next run overwrites it without asking.
    EngSeamCallsClear();
    SetDoc(0, 1, kEngDocChangedSinceBackup);
    FilRunTimedBackup(FALSE, TRUE);
    for (const SEAMCALL& c : EngSeamCalls())
        EXPECT_STRNE(c.pszName, "CBackupExistsDlg");
}

TEST_F(BackupTest, AMissingFolderReportsAndSkipsTheRun)
{
    std::snprintf(g_appFileSettings.szBackupFolder, sizeof g_appFileSettings.szBackupFolder, "%s",
                  PathJoin(m_strDir, "gone").c_str());
    FilRunTimedBackup(TRUE, TRUE);
    EXPECT_TRUE(s_saves.empty());
    ASSERT_TRUE(AppErrorIsPending(g_pAppErrorReport));
    EXPECT_EQ(g_pAppErrorReport->dwCode, DWORD(kFilMsgBackupFolderMissing));
    EXPECT_EQ(g_pAppErrorReport->dwClass, DWORD(kErrClassStartup));
}

TEST_F(BackupTest, DeletingRemovesOnlyTheBackupsThisRunWrote)
{
    FilRunTimedBackup(/*fForce=*/TRUE, FALSE);   // A and B
    const std::string strEarlier = FilBackupFileName(9);
    TestWriteFile(strEarlier, "crash");
    ASSERT_TRUE(std::filesystem::exists(FileOf(0)));
    ASSERT_TRUE(std::filesystem::exists(FileOf(1)));

    FilDeleteTimedBackup(m_anSlot[1]);
    EXPECT_FALSE(std::filesystem::exists(FileOf(1)));
    EXPECT_TRUE(std::filesystem::exists(FileOf(0)));
    EXPECT_EQ(g_filBackup.wBackupBits, 1u << (m_anSlot[0] - 1));

    FilDeleteTimedBackup(9);
    EXPECT_TRUE(std::filesystem::exists(strEarlier)) << "not written by this run";
    FilDeleteTimedBackup(0);
    EXPECT_FALSE(std::filesystem::exists(FileOf(0)));
    EXPECT_TRUE(std::filesystem::exists(strEarlier));
    EXPECT_EQ(g_filBackup.wBackupBits, 0u);
}

TEST_F(BackupTest, RecoveryAtStartOffersTheFilesTheRunNames)
{
    // What a run writes is what the start-up finds, whatever the folder setting looks like.
    ASSERT_EQ(setenv("QMBACKUP_TEST_DIR", m_strDir.c_str(), 1), 0);
    std::strcpy(g_appFileSettings.szBackupFolder, "%QMBACKUP_TEST_DIR%/backups");
    FilRunTimedBackup(TRUE, FALSE);
    ASSERT_EQ(s_saves.size(), 2u);
    TestWriteFile(PathJoin(m_strFolder, "q}_qm{qm}.bkx"), "not a slot");
    TestWriteFile(PathJoin(m_strFolder, "other.bk2"), "not ours");
    for (const int nAnswer : {1, 0}) {
        SCOPED_TRACE(nAnswer);
        EngSeamCallsClear();
        g_dlgBackupSeams.nExistsAnswer = nAnswer;
        g_eng.fOutlineLock = 1;   // a run that follows stays pending: that shows it was asked for
        g_filBackup.fPending = FALSE;
        AppRecoverBackups();
        g_eng.fOutlineLock = 0;
        std::vector<LONG> slots;
        for (const SEAMCALL& c : EngSeamCalls()) {
            if (std::strcmp(c.pszName, "CBackupExistsDlg") == 0)
                slots.push_back(c.lValue);
        }
        std::sort(slots.begin(), slots.end());
        EXPECT_EQ(slots, (std::vector<LONG>{m_anSlot[0], m_anSlot[1]}));
        EXPECT_EQ(g_dlgBackupSeams.nExistsMode, 1);
        EXPECT_EQ(g_filBackup.fPending != FALSE, nAnswer == 0) << "an answer of 0 asks for a run";
    }
}

TEST_F(BackupTest, TheRenameQuestionWorksOnItsRecord)
{
    char szNew[32] = "proposal";
    g_dlgBackupSeams.nRenameAnswer = IDOK;
    g_dlgBackupSeams.pszRenameName = "kept.qmd";
    EXPECT_EQ(FilAskBackupRename("/b/q}_qm{qm}.bk1", szNew, sizeof szNew), 1);
    EXPECT_STREQ(szNew, "kept.qmd");
    EXPECT_STREQ(g_dlgBackupSeams.szRenameOld, "/b/q}_qm{qm}.bk1");

    char szSmall[4] = "x";
    EXPECT_EQ(FilAskBackupRename("/b/old", szSmall, sizeof szSmall), 0) << "a name that does not fit";
    g_dlgBackupSeams.nRenameAnswer = IDCANCEL;
    std::strcpy(szNew, "proposal");
    EXPECT_EQ(FilAskBackupRename("/b/old", szNew, sizeof szNew), 0);
    EXPECT_STREQ(szNew, "proposal");
}

TEST_F(BackupTest, TheCommandsSetTheSwitchTheIntervalAndRunAForcedBackup)
{
    g_appFileSettings.fTimedBackup = 1;
    g_appFileSettings.wBackupMinutes = 10;

    // BackupMinutes 0: notice 21, nothing changes.
    const WORD cNotices = g_eng.cNotices;
    CQMToken zero(kCmdBackupMinutes);
    ASSERT_NE(zero.SetParamCount(1), 0);
    ASSERT_NE(zero.SetParamInteger(0, 0), 0);
    EXPECT_EQ(BackupMinutes(&zero), 0);
    ASSERT_EQ(g_eng.cNotices, cNotices + 1);
    WORD wNotice = 0;
    char sz[2];
    ASSERT_NE(EngPopNotice(&wNotice, sz, sizeof sz, FALSE), 0);
    EXPECT_EQ(wNotice, kFilNoticeBadInterval);
    EXPECT_EQ(g_appFileSettings.wBackupMinutes, 10);
    EXPECT_EQ(g_cmdSettingFlags.fFileLocations, 0u);
    EXPECT_TRUE(s_saves.empty());

    // Another value: the interval, and a forced run at once, unchanged documents included.
    CQMToken five(kCmdBackupMinutes);
    ASSERT_NE(five.SetParamCount(1), 0);
    ASSERT_NE(five.SetParamInteger(0, 5), 0);
    EXPECT_EQ(BackupMinutes(&five), 0);
    EXPECT_EQ(g_appFileSettings.wBackupMinutes, 5);
    EXPECT_EQ(Saved(), (std::vector<std::string>{FileOf(0), FileOf(1)}));
    EXPECT_EQ(g_cmdSettingFlags.fFileLocations, 1u);

    // Backup: cell 129 the switch before; the parameter turns it off; then no run follows a
    // new interval.
    CQMToken off(kCmdBackup);
    ASSERT_NE(off.SetParamCount(1), 0);
    ASSERT_NE(off.SetParamInteger(0, 0x100), 0);   // the low byte counts
    EXPECT_EQ(Backup(&off), 0);
    ASSERT_NE(off.m_pResult, nullptr);
    EXPECT_EQ(off.m_pResult[kTokResultKindAt], kTokResultTypeA);
    EXPECT_EQ(g_appFileSettings.fTimedBackup, 0u);
    s_saves.clear();
    EXPECT_EQ(BackupMinutes(&five), 0);
    EXPECT_TRUE(s_saves.empty());
    CQMToken query(kCmdBackup);
    EXPECT_EQ(Backup(&query), 0);
    EXPECT_EQ(g_appFileSettings.fTimedBackup, 0u) << "no parameter changes nothing";

    CQMToken original(kCmdBackupOriginalDoc);
    ASSERT_NE(original.SetParamCount(1), 0);
    ASSERT_NE(original.SetParamInteger(0, 1), 0);
    EXPECT_EQ(BackupOriginalDoc(&original), 0);
    EXPECT_EQ(g_appFileSettings.fOriginalBackup, 1u);
}

TEST_F(BackupTest, ANewBackupFolderTakesThisRunsBackupsAwayFromTheOldOne)
{
    FilRunTimedBackup(/*fForce=*/TRUE, FALSE);
    const std::string strA = FileOf(0);
    const std::string strEarlier = FilBackupFileName(9);
    TestWriteFile(strEarlier, "crash");
    const std::string strNewFolder = PathJoin(m_strDir, "elsewhere");
    std::filesystem::create_directories(strNewFolder);

    CQMToken tok(kCmdPrefBackupPath);
    ASSERT_NE(tok.SetParamCount(1), 0);
    ASSERT_NE(tok.SetParamAnsiString(0, strNewFolder.c_str()), 0);
    EXPECT_EQ(CmdPrefBackupPath(&tok), 0);
    EXPECT_STREQ(g_appFileSettings.szBackupFolder, strNewFolder.c_str());
    EXPECT_FALSE(std::filesystem::exists(strA)) << "this run's backup went with the old folder";
    EXPECT_TRUE(std::filesystem::exists(strEarlier)) << "an earlier run's stays for the next start";
    EXPECT_EQ(g_filBackup.wBackupBits, 0u);
    EXPECT_EQ(FilBackupFileName(1), PathJoin(strNewFolder, "q}_qm{qm}.bk1"));
}

TEST(BackupTimer, StopsAtZeroAndStartsOtherwise)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "QmBackupTimerTest";
    RegisterClassA(&wc);
    const HWND hSaved = g_hWndMain;
    g_hWndMain = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(g_hWndMain, nullptr);
    VwSetBackupTimer(10);
    EXPECT_TRUE(KillTimer(g_hWndMain, 1)) << "ten minutes start timer 1";
    VwSetBackupTimer(65535);
    VwSetBackupTimer(0);
    EXPECT_FALSE(KillTimer(g_hWndMain, 1)) << "0 minutes only stop it";
    DestroyWindow(g_hWndMain);
    g_hWndMain = hSaved;
}
