// linkwnd_test.cpp: the link window: its class installing the program's procedure, and what
// each of the libraries' messages does and answers.
#include "bars/barrefresh.h"
#include "cmdnumbers.h"
#include "platform/maker/wmt/wmt.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/elements.h"
#include "core/errreport.h"
#include "core/linkwnd.h"
#include "core/optlibs.h"
#include "core/shellcmds.h"
#include "core/shutdown.h"
#include "core/tokdispatch.h"
#include "dialogs/21/dlgseams.h"
#include "support/seamcalls.h"
#include "frame/partwindow.h"
#include "frame/seams.h"
#include "objects/shellseams.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/caret.h"
#include "platform/win/heap.h"
#include "platform/win/library.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "shelltest.h"
#include "progfolder.h"
#include "support/dlgsupport.h"

#include <optional>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

namespace {

// The program's texts and the libraries' own (module 0xFFFB) in one resource file.
bool UseProgramAndLibraryTexts()
{
    // A module number goes with each table of texts; the loop below fills the tables and both end
    // up in one resource file. The class and the error tests need this, because a library error is
    // looked up by number among these texts.
    RESMODULE language{kWresModuleLanguage, {}};
    RESMODULE shared{kWresModuleShared, {}};
    std::string strErrors;
    for (auto [pModule, pszFile] : {std::pair{&language, "strings.txt"}, std::pair{&shared, "shared.txt"}}) {
        std::ifstream in(std::string(QM_SOURCE_DIR "/res/en/") + pszFile, std::ios::binary);
        // The stream iterators take in the whole file unchanged, as binary mode leaves the line
        // ends alone. A file that cannot be opened gives an empty string here, not an error.
        const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!ResParseSource(strText, pszFile, pModule->texts, strErrors)) {
            ADD_FAILURE() << strErrors;
            return false;
        }
    }
    return WresTestUseModules({language, shared}, "linkwnd-test.qrs");
}

// Each test sends messages to a real link window and checks three things: the answer, the global
// flags, and the log of seam calls or commands. The state lies in globals, so the fixture resets
// it on both sides of a test.
class LinkWndTest : public ProgramFolderTest {
protected:
    // The order matters: the texts and the class come before the window, and the error report must
    // exist before Reset, which clears it. A failed ASSERT leaves SetUp at once and the test body
    // is then not run.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(UseProgramAndLibraryTexts());
        ASSERT_TRUE(WutlRegisterLinkWndClass());
        // Static, so the record outlives SetUp and the pointer handed to the window's creation
        // does not dangle afterwards.
        static WUTLLINKCREATE s_create{nullptr, AppLinkWndProc, AppLinkWndProc, 0, "EN"};
        // Without WS_VISIBLE the window is never shown by its creation, and a popup with no owner
        // needs no main window.
        m_hLink = CreateWindowExA(0, kLinkWndClass, kLinkWndTitle, WS_POPUP, -10, -10, 1, 1, nullptr, nullptr,
                                  nullptr, &s_create);
        ASSERT_NE(m_hLink, nullptr);
        m_fOldStartup = g_fAppStartupUnfinished;
        // While this flag is set the window passes the libraries' messages on unhandled, so with
        // it left TRUE nearly every test here would see only zeros. TearDown puts the old value
        // back.
        g_fAppStartupUnfinished = FALSE;
        g_bAppClosing = FALSE;
        g_pAppErrorReport = AppErrorReportCreate();
        ASSERT_NE(g_pAppErrorReport, nullptr);
        Reset();
    }
    void TearDown() override
    {
        // Reset comes before the report is freed, since it clears that report.
        Reset();
        AppErrorReportFree(g_pAppErrorReport);
        g_fAppStartupUnfinished = m_fOldStartup;
        DestroyWindow(m_hLink);
        // Messages still in the thread's queue are thrown away so that the next test cannot pick
        // them up. The limit of 100 ends the loop even if messages keep arriving, as WM_PAINT can
        // for a window that is never painted.
        MSG msg;
        for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        }
        ProgramFolderTest::TearDown();
    }
    static void Reset()
    {
        AppResetLinkWindow();
        AppErrorClear(g_pAppErrorReport);
        g_objShellSeams = OBJSHELLSEAMS{};
        // Both identifiers start as "no user command", one here and one in the next line. A test
        // that wants a macro played as a user command must set both, as one of them alone leads to
        // the macro file.
        g_objShellSeams.wUserFunctionId = kQmidNoUserCommand;
        g_qmidThetaSeams = QMIDTHETASEAMS{kQmidNoUserCommand, FALSE};
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        g_bAppClosing = FALSE;
        PlatMsgBoxReset();
        // Cleared last, so that calls made by the resets above do not show up in a test's first
        // look at the log.
        EngSeamCallsClear();
    }
    // The window belongs to this thread, so SendMessageA runs its procedure directly and the
    // effects can be checked as soon as it returns. Some messages carry a plain number in the
    // LPARAM; callers cast it to a pointer to pass it through here.
    LRESULT Send(UINT uMsg, WPARAM wParam, const void* pRecord)
    {
        return SendMessageA(m_hLink, uMsg, wParam, reinterpret_cast<LPARAM>(pRecord));
    }
    // The seam calls since the last call, "Name" or "Name(value)", and the log cleared.
    static std::vector<std::string> Calls()
    {
        // The names are copied into strings before the log is cleared, so the result stays valid
        // while later messages fill the log again.
        std::vector<std::string> calls;
        for (const SEAMCALL& c : EngSeamCalls()) {
            const std::string strName = c.pszName;
            // The dispatcher's own: the input-method tracker ends its state, the codes are noted.
            if (strName == "FmtChangeModeFlags" || strName == "EngNoteCommandForCodes")
                continue;
            // The value is written even when it is 0, so an expected entry reads
            // "MacEnsureServer(0)", not the bare name.
            calls.push_back(strName + "(" + std::to_string(c.lValue) + ")");
        }
        EngSeamCallsClear();
        return calls;
    }

    HWND m_hLink = nullptr;
    BOOL m_fOldStartup = FALSE;
};

TEST_F(LinkWndTest, TheClassInstallsTheProgramsProcedureAndKeepsItsOwnForTheRest)
{
    EXPECT_EQ(GetWindowLongPtrA(m_hLink, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&AppLinkWndProc));
    char sz[32] = {};
    // WM_GETTEXT is not one of the libraries' messages, so a right answer shows that the rest
    // still reaches the class's own handling. The 14 counts the title's characters without the
    // closing null.
    EXPECT_EQ(SendMessageA(m_hLink, WM_GETTEXT, sizeof sz, reinterpret_cast<LPARAM>(sz)), 14);
    EXPECT_STREQ(sz, kLinkWndTitle);
    EXPECT_NE(WutlLinkHelpMessage(), 0u);
    // RegisterWindowMessageA gives the same number for the same name throughout a session, so the
    // libraries and the program agree on it without sharing a constant. A 0 would mean that the
    // registration failed.
    EXPECT_EQ(WutlLinkHelpMessage(), RegisterWindowMessageA(kLinkHelpMessageName));
}

TEST_F(LinkWndTest, WhileTheProgramStartsOrEndsOnlyTheHelpMessageIsAnswered)
{
    // A made-up handle will do, because the test only compares it with the answer.
    HWND hDoc = reinterpret_cast<HWND>(0x1234);
    DOCWNDINFO info{};
    info.frameWnd = hDoc;
    FrmSetCurDocWndInfo(&info);
    // Each pass sets just one of the two flags, which shows that either is enough by itself to
    // silence the window.
    for (const bool fStarting : {true, false}) {
        SCOPED_TRACE(fStarting ? "start-up" : "exit");
        g_fAppStartupUnfinished = fStarting ? TRUE : FALSE;
        g_bAppClosing = fStarting ? FALSE : TRUE;
        // The size travels as the LPARAM itself, hence the number 16 cast to a pointer. In normal
        // running this message would answer with a block.
        EXPECT_EQ(Send(kLinkAlloc, 0, reinterpret_cast<const void*>(16)), 0) << "passed on: no block";
        const LINKBUSY busy{kLinkBusyGlobal | kLinkBusyBegin};
        Send(kLinkBusy, 0, &busy);
        EXPECT_FALSE(g_fAppLinkWindowBusy);
        EXPECT_EQ(SendMessageA(m_hLink, WutlLinkHelpMessage(), kHelpCurDocWindow, 0), reinterpret_cast<LRESULT>(hDoc));
    }
}

// Global notices are counted: begin, begin, end, end gives 1, 2, 1, 0, and the host is told only
// on the steps from 0 to 1 and from 1 to 0. Wait notices have a count of their own. An end without
// a begin must not take a count below zero: at -1, the next wait begin would only reach 0 and the
// waiting flag would stay FALSE, which the seventh step would catch.
TEST_F(LinkWndTest, NestedBusyNoticesRefreshOnceAtEachEnd)
{
    struct STEP {
        WORD wFlags;
        BOOL fBusyAfter;
        BOOL fWaitingAfter;
        std::vector<std::string> calls;
        int nHoldAfter;   // the bars' customisation holds open: one for the whole busy time
    } steps[] = {
        {kLinkBusyGlobal | kLinkBusyBegin, TRUE, FALSE, {"AppVbaHostSetBusy(1)"}, 1},
        {kLinkBusyGlobal | kLinkBusyBegin, TRUE, FALSE, {}, 1},
        {kLinkBusyGlobal | kLinkBusyEnd, TRUE, FALSE, {}, 1},
        {kLinkBusyGlobal | kLinkBusyEnd, FALSE, FALSE, {"AppVbaHostSetBusy(0)"}, 0},
        {kLinkBusyGlobal | kLinkBusyEnd, FALSE, FALSE, {}, 0},
        {kLinkBusyWait | kLinkBusyEnd, FALSE, FALSE, {}, 0},
        {kLinkBusyWait | kLinkBusyBegin, FALSE, TRUE, {}, 0},
        {kLinkBusyWait | kLinkBusyEnd, FALSE, FALSE, {}, 0},
    };
    int i = 0;
    // The steps build on each other's counts, so their order is part of the test and a new step
    // must leave the later ones their starting state.
    for (const STEP& step : steps) {
        SCOPED_TRACE(i++);
        const LINKBUSY busy{step.wFlags};
        Send(kLinkBusy, 0, &busy);
        EXPECT_EQ(g_fAppLinkWindowBusy, step.fBusyAfter);
        EXPECT_EQ(g_fAppLinkWaiting, step.fWaitingAfter);
        // Checked after every step, since the spare wait end in the sixth step is where the depth
        // could slip to -1.
        EXPECT_GE(g_nAppLinkWaitDepth, 0);
        EXPECT_EQ(Calls(), step.calls);
        EXPECT_EQ(BarCustomizationHoldDepth(), step.nHoldAfter);
    }
}

// Two sources feed the modal flag, an open modal dialog and a global busy stretch, and it falls
// only when both are over. Wait notices leave it alone and drive the hold flag instead, which
// nests: two begins need two ends.
TEST_F(LinkWndTest, ModalAndHoldFlagsFollowTheModalDialogsAndTheBusyNotices)
{
    // Each step: a modal dialog opened (+1) or closed (-1), or a busy notice (0 when none).
    struct STEP {
        const char* name;
        int nDialog;
        WORD wNotice;
        BOOL fModalAfter;
        BOOL fHoldAfter;
    } steps[] = {
        {"nothing runs", 0, 0, FALSE, FALSE},
        {"a modal dialog opens", 1, 0, TRUE, FALSE},
        {"a library begins a busy stretch", 0, kLinkBusyGlobal | kLinkBusyBegin, TRUE, FALSE},
        {"the dialog closes while the library is busy", -1, 0, TRUE, FALSE},
        {"the busy stretch ends", 0, kLinkBusyGlobal | kLinkBusyEnd, FALSE, FALSE},
        {"a wait notice holds the link window", 0, kLinkBusyWait | kLinkBusyBegin, FALSE, TRUE},
        {"a second wait nests", 0, kLinkBusyWait | kLinkBusyBegin, FALSE, TRUE},
        {"one wait ends", 0, kLinkBusyWait | kLinkBusyEnd, FALSE, TRUE},
        {"the last wait ends", 0, kLinkBusyWait | kLinkBusyEnd, FALSE, FALSE},
    };
    // State carries over from step to step. The dialog changes add up to zero and every begin has
    // its end, so the depths are back where they started when the loop is done.
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.nDialog != 0)
            DlgModalDepthAdjust(step.nDialog);
        if (step.wNotice != 0) {
            const LINKBUSY busy{step.wNotice};
            Send(kLinkBusy, 0, &busy);
        }
        EXPECT_EQ(AppModalFlag(), step.fModalAfter);
        EXPECT_EQ(AppLinkHoldFlag(), step.fHoldAfter);
    }
}

// An error is taken when its number is at least 0x8000 and the low four bits of its flags are
// clear: 0x01 is passed on, while 0x10 is accepted. Without arguments the number itself is
// recorded, as 0x8001; with arguments the finished text is recorded under code 2805. A number with
// no text is still answered with 1, but leaves the report empty.
TEST_F(LinkWndTest, LibraryErrorsAreRecordedAsTheirTextOrNumber)
{
    // The two arguments fill the places in the library's text, giving "The file a.qmd could not be
    // found in /w."
    const LPCSTR apszArgs[] = {"a.qmd", "/w"};
    struct ROW {
        const char* name;
        LINKERROR err;
        LRESULT lResult;
        DWORD dwClass;
        DWORD dwCode;
        const char* pszText;   // the recorded argument, or null
    } rows[] = {
        {"below 0x8000: passed on", {0x7FFF, 0, nullptr, 0, 4, FALSE, 9}, 0, 0, 0, nullptr},
        {"flags in the low nibble: passed on", {0x8000, 0x01, nullptr, 0, 4, FALSE, 9}, 0, 0, 0, nullptr},
        {"without arguments: the number", {0x8001, 0x10, nullptr, 0, 4, FALSE, 9}, 1, 4, 0x8001, nullptr},
        {"with arguments: the formatted text", {0x8004, 0, apszArgs, 2, 5, FALSE, 9}, 1, 5, 2805,
         "The file a.qmd could not be found in /w."},
        {"a text the libraries do not have records nothing", {0x8FFF, 0, apszArgs, 2, 5, FALSE, 9}, 1, 0, 0, nullptr},
    };
    for (ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Several rows expect an empty report, so what the row before recorded has to go first.
        AppErrorClear(g_pAppErrorReport);
        EXPECT_EQ(Send(kLinkError, 0, &row.err), row.lResult);
        EXPECT_EQ(g_pAppErrorReport->dwClass, row.dwClass);
        EXPECT_EQ(g_pAppErrorReport->dwCode, row.dwCode);
        if (row.pszText != nullptr) {
            ASSERT_EQ(g_pAppErrorReport->cArgs, 1);
            EXPECT_STREQ(reinterpret_cast<const char*>(g_pAppErrorReport->args[0].abText), row.pszText);
        }
        // Each record goes in with 9 in wResult as a marker. A message that was taken sets it to
        // 0; one passed on leaves the 9 in place.
        EXPECT_EQ(row.err.wResult, row.lResult == 1 ? 0 : 9);
    }
}

TEST_F(LinkWndTest, AnErrorForImmediateDisplayIsShown)
{
    // The same number without arguments as in the table above, but with the sixth field TRUE,
    // which asks for the message at once.
    LINKERROR err{0x8001, 0, nullptr, 0, 4, TRUE, 3};
    EXPECT_EQ(Send(kLinkError, 0, &err), 1);
    // Reset has emptied the message box record, so this one box must come from the error just
    // sent.
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_EQ(g_pAppErrorReport->dwClass, 0u) << "shown and done";
}

// The type letter chooses the handler, and the log shows it as its character code: 'p' is 112 and
// 's' is 115. The letter 'x' has no object handler, so adding one logs nothing. A removal is also
// reported to MrgNotePacketRemoved whatever the letter, with the full identifier in place of the
// letter. The answer is 1 in every row.
TEST_F(LinkWndTest, PacketNoticesRunTheHandlersOfTheirTypeLetter)
{
    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    const DWORD idObject = newPrefix(pArea, 'p', 0, 4);
    const DWORD idSound = newPrefix(pArea, 's', 0, 4);
    const DWORD idOther = newPrefix(pArea, 'x', 0, 4);
    struct ROW {
        UINT uMsg;
        DWORD dwId;
        std::vector<std::string> calls;
    } rows[] = {
        {kLinkPacketAdded, idObject, {"ObjPacketAdded(112)"}},
        {kLinkPacketAdded, idOther, {}},
        {kLinkPacketRemoved, idSound, {"ObjPacketRemoved(115)", "MrgNotePacketRemoved(" + std::to_string(idSound) + ")"}},
        {kLinkPacketRemoved, idOther, {"MrgNotePacketRemoved(" + std::to_string(idOther) + ")"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.dwId);
        EXPECT_EQ(Send(row.uMsg, row.dwId, pArea), 1);
        EXPECT_EQ(Calls(), row.calls);
    }
    // The area belongs to the test, and freeing it comes after the last row, since the rows pass
    // it along with each identifier.
    freePrefixArea(pArea);
}

// Each request kind becomes a numbered command whose cells are compared as text. Attribute bits
// turn into one cell each in the fixed order 32, 2, 1, 4, so 0x27 gives I32, I2, I1, I4, and no
// bits at all give a single I0. For the default format the LPARAM is a number and its low word is
// sent: 0x12345 gives 0x2345, which is 9029.
TEST_F(LinkWndTest, FileRequestsRunAsTheProgramsCommands)
{
    const LINKFILEREQ req{"/w/a.txt", "/w/b.txt", 5};
    const LINKFILEREQ attrs21{"/w/a.txt", nullptr, 0x21};
    const LINKFILEREQ attrs27{"/w/a.txt", nullptr, 0x27};
    const LINKFILEREQ attrsNone{"/w/a.txt", nullptr, 0};
    struct ROW {
        const char* name;
        WPARAM wKind;
        const void* pReq;
        std::vector<std::string> commands;
    } rows[] = {
        {"delete", kFileReqDelete, &req, {"82AE o1: /w/a.txt, I5"}},
        {"copy", kFileReqCopy, &req, {"8296 o1: /w/a.txt, /w/b.txt, I5"}},
        {"move", kFileReqMove, &req, {"82AF o1: /w/a.txt, /w/b.txt, I5"}},
        {"print to disk", kFileReqPrint, &req, {"82B3 o1: V/w/a.txt, QALL, Q, Q, Q, C0, C0, C0"}},
        {"attributes 0x21: the name, 32 and 1", kFileReqAttributes, &attrs21, {"828B o1: /w/a.txt, I32, I1"}},
        {"attributes in their order", kFileReqAttributes, &attrs27, {"828B o1: /w/a.txt, I32, I2, I1, I4"}},
        {"no attributes: one 0", kFileReqAttributes, &attrsNone, {"828B o1: /w/a.txt, I0"}},
        {"make a folder", kFileReqMakeDir, &req, {"828E o1: /w/a.txt, I5"}},
        {"remove a folder", kFileReqRemoveDir, &req, {"828F o1: /w/a.txt, I5"}},
        {"change folder", kFileReqChangeDir, &req, {"82B8 o1: /w/a.txt"}},
        {"default format, then the settings saved", kFileReqDefaultFormat, reinterpret_cast<const void*>(0x12345),
         {"82AB o1: U9029", "815A o1:"}},
        {"an unknown request", 9, &req, {}},
    };
    // The save command is listed too, because the default format request sends it as a second
    // command and the row expects to see both.
    CShellCommandLog log({kCmdFileDelete, kCmdFileCopy, kCmdFileMove, kCmdPrintDocOnDisk, kCmdFileChangeAttributes,
                          kCmdDirectoryCreate, kCmdFileRemoveDirectory, kCmdFileChangeDir, kCmdSetDefaultFileFormat,
                          kCmdPrefSave});
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Send(kLinkFileRequest, row.wKind, row.pReq);
        EXPECT_EQ(log.Take(), row.commands);
    }
}

// The answer is the word that the command set while it ran. A delete that failed after setting it
// still answers the word, whereas print, change folder and default format answer 0 on a failure,
// and a copy refused for a bad parameter answers 0 as well.
TEST_F(LinkWndTest, AFileRequestAnswersOnlyWhatItsOwnCommandSet)
{
    const LINKFILEREQ req{"/w/a.txt", "/w/b.txt", 5};
    struct ROW {
        const char* name;
        WPARAM wKind;
        LONG lResult;       // the command's answer
        int nSetsWord;      // the word it sets, -1 for none
        LRESULT lExpected;
    } rows[] = {
        {"the word the command set", kFileReqCopy, 0, 7, 7},
        {"a refused parameter answers 0", kFileReqCopy, kTokBadParam, 7, 0},
        {"a failure before the word was set answers 0, not the last word", kFileReqCopy, kTokFailed, -1, 0},
        {"a failure that set the word answers it", kFileReqDelete, kTokFailed, 3, 3},
        {"print: any failure answers 0", kFileReqPrint, kTokFailed, 3, 0},
        {"change folder: any failure answers 0", kFileReqChangeDir, kTokFailed, 3, 0},
        {"success without a word answers 0", kFileReqMove, 0, -1, 0},
        {"default format: any failure answers 0", kFileReqDefaultFormat, kTokFailed, 3, 0},
        {"default format: the word it set", kFileReqDefaultFormat, 0, 3, 3},
    };
    CShellCommandLog log({kCmdFileDelete, kCmdFileCopy, kCmdFileMove, kCmdPrintDocOnDisk, kCmdFileChangeDir,
                          kCmdSetDefaultFileFormat, kCmdPrefSave});
    // The lambda holds this by reference, so each row changes what the next command sets without
    // installing a new handler. At -1 the command leaves the word alone.
    int nSets = -1;
    log.OnCommand([&nSets](CQMToken*) {
        if (nSets >= 0)
            AppSetFileRequestResult(static_cast<WORD>(nSets));
    });
    // A word left from an earlier request must not pass for a later one's.
    nSets = 7;
    EXPECT_EQ(Send(kLinkFileRequest, kFileReqCopy, &req), 7);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        log.Answer(kCmdFileDelete, row.lResult);
        log.Answer(kCmdFileCopy, row.lResult);
        log.Answer(kCmdFileMove, row.lResult);
        log.Answer(kCmdPrintDocOnDisk, row.lResult);
        log.Answer(kCmdFileChangeDir, row.lResult);
        log.Answer(kCmdSetDefaultFileFormat, row.lResult);
        nSets = row.nSetsWord;
        // For the default format row the address of req is taken as the format number. That does
        // no harm here, as only the number of commands and the save are checked.
        EXPECT_EQ(Send(kLinkFileRequest, row.wKind, &req), row.lExpected);
        // Taken in every row, though only one kind is checked, so that commands from earlier
        // requests do not add to the two expected there.
        const std::vector<std::string> commands = log.Take();
        if (row.wKind == kFileReqDefaultFormat) {
            ASSERT_EQ(commands.size(), 2u);
            EXPECT_EQ(commands[1], "815A o1:") << "the settings are saved in any case";
        }
    }
}

TEST_F(LinkWndTest, AMacroRequestGoesToTheServerAndItsResultBlockToTheRequester)
{
    // A result block built by hand: an integer whose lowest byte is 42, the other value bytes
    // staying 0.
    BYTE abBlock[kTokResultBaseSize] = {};
    abBlock[kTokResultKindAt] = static_cast<BYTE>(kTokResultInteger);
    abBlock[kTokResultValueAt] = 42;
    BYTE* pResult = nullptr;
    DWORD cbResult = 0;
    // The request carries the addresses of the requester's two variables, through which the window
    // hands back the block and its size.
    const LINKMACROREQ req{"request", &pResult, &cbResult};

    // With the server failing, the requester gets kTokFailed and its pointer must stay null, so it
    // has nothing to free.
    g_objShellSeams.fMacServerFails = TRUE;
    EXPECT_EQ(Send(kLinkMacroRequest, 0, &req), kTokFailed);
    EXPECT_EQ(pResult, nullptr);

    g_objShellSeams.fMacServerFails = FALSE;
    g_objShellSeams.lMacServerResult = 5;
    g_objShellSeams.pResultBlock = abBlock;
    // Drops the calls logged by the failed attempt, leaving only those of the request that works.
    EngSeamCallsClear();
    EXPECT_EQ(Send(kLinkMacroRequest, 0, &req), 5);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"MacEnsureServer(0)", "MacServerRequest(1035)",
                                                 "MacServerToken(" + std::to_string(0x831A | (3 << 16)) + ")"}));
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(cbResult, kTokResultBaseSize);
    EXPECT_EQ(pResult[kTokResultValueAt], 42);
    // HeapFree succeeds only for a block from that heap, so this shows that the requester received
    // a copy and not the address of abBlock. The requester owns the copy and has to free it.
    EXPECT_TRUE(HeapFree(AppHeap(), 0, pResult)) << "a private-heap copy";
    EXPECT_EQ(Send(kLinkMacroLayer, 0, nullptr), 5);
}

// In mode 1 the name must resolve, or the answer is 0 and nothing is played. In mode 0 the name
// need not resolve: with a user function and a theta both present the menu library's command is
// invoked, here as QmidUserThetaInvoke(9), and if either is missing the macro file is played
// instead.
TEST_F(LinkWndTest, AMacroIsPlayedByNameAsTheServersModeSays)
{
    struct ROW {
        const char* name;
        int nMode;
        BOOL fResolves;
        WORD wFunction;
        WORD wTheta;
        LRESULT lResult;
        std::vector<std::string> commands;
        bool fInvoked;
    } rows[] = {
        {"file mode, a name that resolves", 1, TRUE, 7, 9, 1, {"8133 o1: Vtidy.qxm"}, false},
        {"file mode, a name that does not", 1, FALSE, 7, 9, 0, {}, false},
        {"a user command of the menu library", 0, FALSE, 7, 9, 1, {}, true},
        {"no user command: the macro file", 0, FALSE, 7, kQmidNoUserCommand, 1, {"8133 o1: Vtidy.qxm"}, false},
        {"no user function: the macro file", 0, FALSE, kQmidNoUserCommand, 9, 1, {"8133 o1: Vtidy.qxm"}, false},
    };
    CShellCommandLog log({kCmdMacroFilePlay});
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_objShellSeams.nMacServerMode = row.nMode;
        g_objShellSeams.fMacroNameResolves = row.fResolves;
        g_objShellSeams.wUserFunctionId = row.wFunction;
        g_qmidThetaSeams = QMIDTHETASEAMS{row.wTheta, TRUE};
        EngSeamCallsClear();
        EXPECT_EQ(Send(kLinkPlayMacro, 0, "tidy.qxm"), row.lResult);
        EXPECT_EQ(log.Take(), row.commands);
        const std::vector<std::string> calls = Calls();
        EXPECT_EQ(std::find(calls.begin(), calls.end(), "QmidUserThetaInvoke(9)") != calls.end(), row.fInvoked);
        // The starting flag must be down again after every row, including the one where nothing
        // was played.
        EXPECT_FALSE(g_fAppMacroStarting);
    }
}

TEST_F(LinkWndTest, MacroQueriesAnswerTheWindowThatAsked)
{
    g_objShellSeams.fMacServerExists = TRUE;
    g_objShellSeams.lMacServerResult = 77;
    for (const UINT uMsg : {static_cast<UINT>(kLinkMacroQuery), static_cast<UINT>(kLinkMacroQuery2)}) {
        SCOPED_TRACE(uMsg);
        // The LPARAM names the window that asked. The link window plays that part itself, so no
        // second window is needed.
        EXPECT_EQ(SendMessageA(m_hLink, uMsg, 0, reinterpret_cast<LPARAM>(m_hLink)), 77);
        MSG msg{};
        // PeekMessageA returns posted messages only, so finding one shows that the result was
        // posted in addition to being returned. Removing it keeps the second pass from finding the
        // first one's answer.
        ASSERT_TRUE(PeekMessageA(&msg, m_hLink, kLinkMacroAnswer, kLinkMacroAnswer, PM_REMOVE));
        EXPECT_EQ(msg.wParam, 77u);
    }
}

TEST_F(LinkWndTest, APromptRequestAnswersTheLookupAndRemovesTheToolPrompt)
{
    struct ROW {
        const char* name;
        WPARAM uId;
        LRESULT nAnswer;
        bool fWritten;
    } rows[] = {
        {"an identifier with nothing to look up", 61440, 1, true},
        {"an identifier outside every range", 36816, 0, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        char sz[300];
        // Filled with 'x' so that a null in the first place can only come from the request. An
        // identifier inside a known range but without a text gives 1 and an empty string; one
        // outside every range gives 0 and leaves the buffer as it was.
        std::memset(sz, 'x', sizeof sz);
        // Put up anew for each row, because every request takes the prompt down, even one that
        // finds nothing.
        ASSERT_TRUE(WmtDisplayAZPrompt(nullptr, m_hLink, "tool", 1, 1));
        EXPECT_EQ(Send(kLinkPromptText, r.uId, sz), r.nAnswer);
        EXPECT_FALSE(WmtIsPromptDisplayed(nullptr)) << "the tool prompt is removed";
        EXPECT_EQ(sz[0] == 0, r.fWritten);
    }
}

TEST_F(LinkWndTest, OnlyBlocksHandedOutAreFreedAndOnlyOnce)
{
    // Counted before the first request, so the comparison at the end shows that the block was
    // really given back to the heap.
    const size_t cBefore = PlatHeapBlockCount(AppHeap());
    auto* p = reinterpret_cast<BYTE*>(Send(kLinkAlloc, 0, reinterpret_cast<const void*>(64)));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(std::all_of(p, p + 64, [](BYTE b) { return b == 0; }));
    // The address of a local variable was never handed out as a block. It has to be turned away
    // before it reaches the heap, as HeapFree on a foreign pointer is undefined.
    int nOther = 0;
    EXPECT_EQ(Send(kLinkFree, 0, &nOther), 0) << "not a block of ours";
    EXPECT_EQ(Send(kLinkFree, 0, p), 1);
    EXPECT_EQ(Send(kLinkFree, 0, p), 0) << "a second free is ignored";
    EXPECT_EQ(PlatHeapBlockCount(AppHeap()), cBefore);
    EXPECT_EQ(Send(kLinkAlloc, 0, nullptr), 0) << "nothing for no size";
}

TEST_F(LinkWndTest, KeyboardResetAndTheMacroWindowGoOnToTheClass)
{
    CShellCommandLog log({kCmdResetKeyboardMenu});
    Send(kLinkResetKeyboard, 0, nullptr);
    // The reset is sent as an ordinary command with no cells, so it appears in the command log;
    // the macro window below shows up as a seam call.
    EXPECT_EQ(log.Take(), std::vector<std::string>{"8170 o1:"});
    Send(kLinkMacroWindow, 0, nullptr);
    EXPECT_EQ(Calls(), std::vector<std::string>{"MacStartSystemWindow(0)"});
}

// ---- The help assistant ----

TEST_F(LinkWndTest, HelpContextsOfControlsAndCommandRanges)
{
    // The rows stand on the edges of the ranges: 29440 to 29455 give 531, 29456 to 29487 give 532,
    // and 0xFF10 gives 533, while 29439 and 0xFF11 just outside give nothing. Kinds 1, 2 and 8 are
    // answered without regard to a command and set the flag 0x10.
    struct ROW {
        DWORD dwKind;
        DWORD dwCommand;
        LRESULT lResult;
        DWORD dwContext;
        BYTE bFlags;
    } rows[] = {
        {1, 0, 0x20, 28443, 0x10}, {2, 0, 0x20, 28444, 0x10}, {8, 0, 0x20, 28445, 0x10},
        {0, 29440, 0x20, 531, 0},  {0, 29455, 0x20, 531, 0},  {0, 29456, 0x20, 532, 0},
        {0, 29487, 0x20, 532, 0},  {0, 0xFF10, 0x20, 533, 0}, {0, 29439, 0, 0, 0},
        {0, 0xFF11, 0, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::to_string(row.dwKind) + "/" + std::to_string(row.dwCommand));
        // A cleared record for each row, so that a context of 0 means the window wrote none and
        // not that an old one was kept.
        LINKHELPREQ req{};
        req.dwKind = row.dwKind;
        req.dwCommand = row.dwCommand;
        EXPECT_EQ(SendMessageA(m_hLink, WutlLinkHelpMessage(), kHelpContext, reinterpret_cast<LPARAM>(&req)), row.lResult);
        EXPECT_EQ(req.dwContext, row.dwContext);
        EXPECT_EQ(req.bFlags, row.bFlags);
    }
}

TEST_F(LinkWndTest, HelpLocatesElementsAndKnowsSpecialWindows)
{
    // The places are chosen so that each expected value is a simple sum in screen coordinates: the
    // main window spans 30 to 130 from top to bottom, and the ruler at 5, 6 inside it lies at 25,
    // 36.
    HWND hMain = CreateWindowExA(0, kLinkWndClass, "", WS_POPUP | WS_VISIBLE, 20, 30, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    HWND hRuler = CreateWindowExA(0, kLinkWndClass, "", WS_CHILD | WS_VISIBLE, 5, 6, 50, 10, hMain, nullptr, nullptr,
                                  nullptr);
    // Kept to be restored below, since Reset does not touch the main window's handle.
    const HWND hOldMain = g_hWndMain;
    g_hWndMain = hMain;
    DOCWNDINFO info{};
    info.rulerFrame = hRuler;
    FrmSetCurDocWndInfo(&info);
    const UINT uHelp = WutlLinkHelpMessage();
    LINKHELPREQ req{};
    req.uElement = kElementMainWindow;
    EXPECT_EQ(SendMessageA(m_hLink, uHelp, kHelpLocate, reinterpret_cast<LPARAM>(&req)), 1);
    EXPECT_EQ(req.hWndElement, hMain);
    EXPECT_EQ(req.rcElement.left, 20);
    EXPECT_EQ(req.rcElement.bottom, 130);
    req.uElement = kElementRuler;
    EXPECT_EQ(SendMessageA(m_hLink, uHelp, kHelpLocate, reinterpret_cast<LPARAM>(&req)), 1);
    EXPECT_EQ(req.hWndElement, hRuler);
    EXPECT_EQ(req.rcElement.left, 25);
    EXPECT_EQ(req.rcElement.top, 36);
    SetFocus(hMain);
    ASSERT_TRUE(CreateCaret(hMain, nullptr, 1, 10));
    // A caret position counts from the client area of its window. This popup has no border, so 7,
    // 8 becomes 27, 38 on the screen.
    SetCaretPos(7, 8);
    req.uElement = kHelpElementCaret;
    EXPECT_EQ(SendMessageA(m_hLink, uHelp, kHelpLocate, reinterpret_cast<LPARAM>(&req)), 1);
    EXPECT_EQ(req.rcElement.left, 27);
    EXPECT_EQ(req.rcElement.top, 38);
    DestroyCaret();
    for (const UINT uMissing : {499u, static_cast<UINT>(kElementPane)}) {
        req.uElement = uMissing;
        EXPECT_EQ(SendMessageA(m_hLink, uHelp, kHelpLocate, reinterpret_cast<LPARAM>(&req)), 0)
            << uMissing << ": no such element";
    }

    req.dwRequestFlags = 0x4000;
    EXPECT_EQ(SendMessageA(m_hLink, uHelp, kHelpSpecialWindow, reinterpret_cast<LPARAM>(&req)), 0);
    // Held in an optional built in place, so the scope begins between the two questions and the
    // same request changes from 0 to 1. With the flag 0x4000 taken out, the answer is 0 again even
    // though the scope is still open.
    std::optional<CPartWindowScope> part(std::in_place);
    EXPECT_EQ(SendMessageA(m_hLink, uHelp, kHelpSpecialWindow, reinterpret_cast<LPARAM>(&req)), 1);
    req.dwRequestFlags = 0;
    EXPECT_EQ(SendMessageA(m_hLink, uHelp, kHelpSpecialWindow, reinterpret_cast<LPARAM>(&req)), 0);
    g_hWndMain = hOldMain;
    // Destroying the parent destroys the ruler window with it.
    DestroyWindow(hMain);
}

// Stands in for a feature library that has the help feature and no other. Its parameters must
// match the signature the caller uses, because it is reached through an untyped FARPROC.
int HelpFeatureQuery(int /*nMode*/, int nFeature, int /*nValue1*/, int /*nValue2*/)
{
    return nFeature == kSysFeatureHelp ? kSysFeaturePresent : 0;
}

TEST_F(LinkWndTest, HelpFileNamesOnlyWhenTheHelpFeatureIsPresent)
{
    const UINT uHelp = WutlLinkHelpMessage();
    LINKHELPREQ req{};
    Touch(m_strProgram + "amfeatEN.dll");
    ASSERT_EQ(_chdir(m_strProgram.c_str()), 0);
    // The product's feature library has no help.
    SysLoadFeatureLibrary(kSysFeatureModeUnload, 0, 0, 0);
    SysRegisterFeatureComponent();
    EXPECT_EQ(SendMessageA(m_hLink, uHelp, kHelpFileName, reinterpret_cast<LPARAM>(&req)), 0);
    // Unloads what the first question brought in; otherwise the component registered next might
    // never be asked.
    SysLoadFeatureLibrary(kSysFeatureModeUnload, 0, 0, 0);
    ASSERT_TRUE(PlatRegisterComponent("amfeatEN.dll", {{kSysFeatureCallbackEntry,
                                                         reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&HelpFeatureQuery))}}));
    // The checks rank one above another: kind 2 gives the system's help even with the flag 0x02
    // set, and that flag gives the macro help even when extra help is asked for. Extra help comes
    // next, and the main help is what remains.
    struct ROW {
        const char* name;
        DWORD dwKind;
        BYTE bFlags;
        BOOL fExtra;
        const char* pszFile;
        DWORD dwHelpKind;
    } rows[] = {
        {"the main help", 0, 0, FALSE, "zaro10en.hlp>topics", 0x01},
        {"the macro help", 0, 0x02, TRUE, "qmmh10en.hlp>topics", 0x02},
        {"the extra help", 0, 0, TRUE, "qm10xlen.hlp>topics", 0x04},
        {"the system's controls", 2, 0x02, FALSE, "Windows.hlp>topics", 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Set to 0 for each row because the system's help leaves it at 0, which an earlier row's
        // kind would hide.
        g_dwAppHelpFileKind = 0;
        req = LINKHELPREQ{};
        req.dwKind = row.dwKind;
        req.bFlags = row.bFlags;
        req.fExtraHelp = row.fExtra;
        EXPECT_EQ(SendMessageA(m_hLink, uHelp, kHelpFileName, reinterpret_cast<LPARAM>(&req)), 2);
        EXPECT_STREQ(req.szHelpFile, row.pszFile);
        EXPECT_EQ(g_dwAppHelpFileKind, row.dwHelpKind);
    }
    SysLoadFeatureLibrary(kSysFeatureModeUnload, 0, 0, 0);
    SysRegisterFeatureComponent();
}

} // namespace
