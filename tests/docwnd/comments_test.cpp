// comments_test.cpp: the comment commands on a headless document frame: every token they send
// recorded with its cells, the sub-document kind the engine answers scripted, message boxes
// read back, the title suffix and context bars through their stand-ins.
#include "buildpaths.h"
#include "bars/ctxbarseams.h"
#include "cmdnumbers.h"
#include "commands/settingsave.h"
#include "core/dispatch.h"
#include "core/hidebars.h"
#include "core/settingreaders.h"
#include "core/subdocswitch.h"
#include "core/token.h"
#include "docwnd/comments.h"
#include "display/driver/errstack.h"
#include "docwnd/wndstate.h"
#include "platform/maker/wres/wres.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "frame/docwndinfo.h"
#include "frame/frmseams.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/maker/wtim/wtime.h"
#include "platform/win/msgbox.h"
#include "platform/win/win32.h"
#include "support/tokhook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_cmtTokens;     // "0xNNNN c0 c1 ..." of every recorded token
std::vector<std::string> g_cmtTexts;      // the string cells of recorded tokens, in order
LONG g_lCmtKindAfter = 0;                 // the sub-document kind query 0x4190 answers
int g_nCmtAnswer = 0;                     // what the recorded commands answer

std::string Narrow(const TOKENPARAM& cell)
{
    std::string s;
    for (const WCHAR16* p = static_cast<const WCHAR16*>(cell.GetPointer()); p != nullptr && *p != 0; ++p)
        s += char(*p);
    return s;
}

// The token as "0xNNNN c0 c1 ...", a string cell as "'text'".
int CmtRecord(CQMToken* pToken)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "0x%04X", pToken->m_wNumber);
    std::string s = sz;
    for (DWORD i = 0; i < pToken->m_cParams; ++i) {
        if (pToken->ParamIsString(i)) {
            g_cmtTexts.push_back(Narrow(pToken->Param(i)));
            s += " '" + g_cmtTexts.back() + "'";
            continue;
        }
        s += " " + std::to_string(pToken->ParamValue(i));
    }
    g_cmtTokens.push_back(s);
    // A product command fails through the engine's error stack.
    if (g_nCmtAnswer != 0 && pToken->m_wNumber < 0x4000)
        DspPushError(WORD(g_nCmtAnswer), nullptr);
    return g_nCmtAnswer;
}

TOKENPARAM* CmtKindQuery(WORD, TOKENPARAM*, int, int* pnCount)
{
    TOKENPARAM* p = EngParamArrayAlloc(1);
    (void)p[0].SetInteger(g_lCmtKindAfter, 0);
    *pnCount = 1;
    return p;
}

constexpr WORD kCmtRecordedProduct[] = {0x0002, 0x0103, 0x01EA, 0x01EB, 0x01EC};
constexpr WORD kCmtRecordedExtended[] = {0x815A, 0x8649};
constexpr char kCmtFrameClass[] = "CommentTestFrame";

class CommentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FrmWndExtraReset();
        m_pSavedInfo = FrmCurDocWndInfo();
        m_savedEnv = g_appEnvSettings;
        m_savedDisplay = g_appDisplaySettings;
        m_savedFlags = g_cmdSettingFlags;
        m_savedPreview = g_appPreview.fOn;
        m_savedDocMode = g_eng.doc.bDocMode;
        m_savedDoc = g_eng.hDocCurrent;
        g_eng.hDocCurrent = &m_doc;
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kCmtFrameClass;
        RegisterClassA(&wc);
        m_hFrame = CreateWindowExA(0, kCmtFrameClass, "Letter.qmd", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                   nullptr, nullptr, nullptr);
        m_info.frameWnd = m_hFrame;
        m_info.titleLength = 10;
        FrmSetCurDocWndInfo(&m_info);
        g_cmtTokens.clear();
        g_cmtTexts.clear();
        g_lCmtKindAfter = kSubdocComment;
        g_nCmtAnswer = 0;
        std::memset(g_appEnvSettings.szUserName, 0, sizeof g_appEnvSettings.szUserName);
        std::memset(g_appEnvSettings.szUserInitials, 0, sizeof g_appEnvSettings.szUserInitials);
        m_query = std::make_unique<CTokTestHandler>(kCmdEnvCurrentSubdoc, ENVENTRY{CmtKindQuery, 0, 0});
        for (WORD w : kCmtRecordedProduct)
            m_handlers.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{CmtRecord, 0, 0, nullptr, 0}));
        for (WORD w : kCmtRecordedExtended)
            m_handlers.push_back(std::make_unique<CTokTestHandler>(w, CmtRecord));
        PlatMsgBoxReset();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        m_handlers.clear();
        m_query.reset();
        DestroyWindow(m_hFrame);
        FrmSetCurDocWndInfo(m_pSavedInfo);
        g_appEnvSettings = m_savedEnv;
        g_appDisplaySettings = m_savedDisplay;
        g_cmdSettingFlags = m_savedFlags;
        g_appPreview.fOn = m_savedPreview;
        g_eng.doc.bDocMode = m_savedDocMode;
        g_eng.hDocCurrent = m_savedDoc;
        while (DspErrorCount() != 0)
            (void)DspPopError(nullptr, 0);
        WresReset();
        PlatMsgBoxReset();
        EngSeamCallsClear();
    }
    static std::vector<std::string> Seams()
    {
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::strcmp(c.pszName, "ObjDispatchPendingMessages") != 0)   // every dispatch
                v.push_back(std::string(c.pszName) + " " + std::to_string(c.lValue));
        return v;
    }
    // Runs the command's handler with integer parameters, as the dispatcher hands it the token.
    static int Run(WORD wNumber, std::vector<LONG> params = {})
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        for (size_t i = 0; i < params.size(); ++i)
            (void)tok.SetParamInteger(UINT(i), params[i]);
        return TokHandlerOf(wNumber, tok.m_dwType)(&tok);
    }
    std::string Title() const
    {
        char sz[128] = {};
        GetWindowTextA(m_hFrame, sz, int(sizeof sz));
        return sz;
    }

    DOCWNDINFO m_info{};
    HWND m_hFrame = nullptr;
    DOCWNDINFO* m_pSavedInfo = nullptr;
    APPENVSETTINGS m_savedEnv{};
    APPDISPLAYSETTINGS m_savedDisplay{};
    CMDSETTINGFLAGS m_savedFlags{};
    BOOL m_savedPreview = FALSE;
    BYTE m_savedDocMode = 0;
    DOCSTATE m_doc{};
    DOCSTATE* m_savedDoc = nullptr;
    std::unique_ptr<CTokTestHandler> m_query;
    std::vector<std::unique_ptr<CTokTestHandler>> m_handlers;
};

TEST_F(CommentTest, CreateSendsTheAuthorOnlyWithInitials)
{
    struct ROW {
        const char* name;
        const char* pszName;
        const char* pszInitials;
        std::vector<LONG> params;
        std::string token;
    };
    const ROW rows[] = {
        {"no initials, a name set", "Ada Lovelace", "", {}, "0x01EA"},
        {"no initials, an incoming parameter", "Ada Lovelace", "", {7}, "0x01EA 7"},
        {"initials", "Ada Lovelace", "AL", {}, "0x01EB 'Ada Lovelace' 'AL' 10 20 30"},
        {"initials and a parameter", "Ada", "AL", {9}, "0x01EB 'Ada' 'AL' 10 20 30 9"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::strcpy(g_appEnvSettings.szUserName, row.pszName);
        std::strcpy(g_appEnvSettings.szUserInitials, row.pszInitials);
        g_appEnvSettings.abUserColor[0] = 10;
        g_appEnvSettings.abUserColor[1] = 20;
        g_appEnvSettings.abUserColor[2] = 30;
        g_cmtTokens.clear();
        EXPECT_EQ(Run(kCmdCommentCreate, row.params), 0);
        EXPECT_EQ(g_cmtTokens, std::vector<std::string>{row.token});
    }
}

TEST_F(CommentTest, EnteringACommentMarksTheWindowAndTitlesItOnce)
{
    SetWindowTextA(m_hFrame, "Letter.qmd");
    EXPECT_EQ(Run(kCmdCommentCreate), 0);
    EXPECT_EQ(m_info.subdocKind, kSubdocComment);
    EXPECT_EQ(Seams(), (std::vector<std::string>{"AppSetWindowTitle 0"}));
    EXPECT_EQ(Title(), "Letter.qmd (Comment)");

    // A create that leaves the engine in the main text marks nothing.
    m_info.subdocKind = 0;
    g_lCmtKindAfter = 0;
    EngSeamCallsClear();
    EXPECT_EQ(Run(kCmdCommentCreate), 0);
    EXPECT_EQ(m_info.subdocKind, 0);
    EXPECT_TRUE(Seams().empty());
}

TEST_F(CommentTest, EditPutsTheTitleBackOrSaysNoCommentIsThere)
{
    SetWindowTextA(m_hFrame, "Letter.qmd");
    EXPECT_EQ(Run(kCmdCommentEdit), 0);
    EXPECT_EQ(g_cmtTokens, std::vector<std::string>{"0x01EC"});
    EXPECT_EQ(Title(), "Letter.qmd (Comment)");
    EXPECT_EQ(PlatMsgBoxCount(), 0u);

    g_lCmtKindAfter = 0;
    EngSeamCallsClear();
    EXPECT_EQ(Run(kCmdCommentEdit), 0);
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    const MSGBOXRECORD box = PlatMsgBoxRecords(1)[0];
    EXPECT_EQ(box.strText, "There is no Comment at the insertion point.");
    EXPECT_EQ(box.strCaption, "Quillmark");
    EXPECT_EQ(box.uType & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    EXPECT_EQ(Title(), "Letter.qmd (Comment)") << "no second suffix without a comment";
}

TEST_F(CommentTest, NextPreviousAndCloseShareOneHandler)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        int nExitAnswer;
        std::string token;
        const char* pszMessage;   // null: no box
    };
    const ROW rows[] = {
        {"next", kCmdCommentNext, 0, "0x0103 15", nullptr},
        {"previous", kCmdCommentPrevious, 0, "0x0103 1", nullptr},
        {"next on the last comment", kCmdCommentNext, 0x501F, "0x0103 15", "There is no next Comment."},
        {"previous on the first", kCmdCommentPrevious, 0x501F, "0x0103 1", "There is no previous Comment."},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_cmtTokens.clear();
        PlatMsgBoxReset();
        g_nCmtAnswer = row.nExitAnswer;
        EXPECT_EQ(Run(row.wNumber), 0) << "the result stays 0";
        EXPECT_EQ(g_cmtTokens, std::vector<std::string>{row.token});
        EXPECT_EQ(PlatMsgBoxCount() != 0, row.pszMessage != nullptr);
        if (row.pszMessage != nullptr && PlatMsgBoxCount() != 0) {
            EXPECT_EQ(PlatMsgBoxRecords(1)[0].strText, row.pszMessage);
        }
    }
    CQMToken other(kCmdCommentNext);
    other.m_wNumber = 0x84CE;
    EXPECT_EQ(CommentSubstructure(&other), -96);
}

TEST_F(CommentTest, CloseUndoesTheWindowsCommentStateAndExits)
{
    m_info.subdocKind = kSubdocComment;
    g_eng.doc.bDocMode = kEngDocModeWeb;
    SetWindowTextA(m_hFrame, "Letter.qmd (Comment)");
    EXPECT_EQ(Run(kVwCmdCommentClose), 0);
    EXPECT_EQ(m_info.subdocKind, 0);
    EXPECT_EQ(Title(), "Letter.qmd");
    EXPECT_EQ(Seams(), (std::vector<std::string>{"FrmDocMapRefresh 0", "AppSetWindowTitle 0",
                                                 "VwDropDocumentEntry 0"}));
    EXPECT_EQ(g_cmtTokens, std::vector<std::string>{"0x0103"}) << "SubstructureExit without parameters";

    // The leave without exit, as closing a window uses it: no web bar outside a web document.
    g_eng.doc.bDocMode = 0;
    m_info.subdocKind = kSubdocComment;
    g_cmtTokens.clear();
    EngSeamCallsClear();
    VwCommentLeave(FALSE);
    EXPECT_EQ(m_info.subdocKind, 0);
    EXPECT_TRUE(g_cmtTokens.empty());
    EXPECT_EQ(Seams(), (std::vector<std::string>{"FrmDocMapRefresh 0", "VwDropDocumentEntry 0"}))
        << "the title holds no comment any more";
}

// Typing runs inside the executor, past the table's records: the external handler takes it.
int CmtTakeKeyType(CQMToken* pToken)
{
    if (pToken->m_wNumber != 0x0002)
        return -93;
    return CmtRecord(pToken);
}

TEST_F(CommentTest, InsertCommandsTypeTheNameInitialsAndTime)
{
    const TESTTOKHOOK pfnSaved = TestTokenHook();
    TestSetTokenHook(CmtTakeKeyType);
    std::strcpy(g_appEnvSettings.szUserName, "Grace Hopper");
    std::strcpy(g_appEnvSettings.szUserInitials, "GH");
    EXPECT_EQ(Run(kCmdCommentInsertUserName), 0);
    EXPECT_EQ(Run(kCmdCommentInsertUserInitials), 0);
    EXPECT_EQ(Run(kCmdCommentInsertTime), 0);
    ASSERT_EQ(g_cmtTexts.size(), 3u);
    EXPECT_EQ(g_cmtTexts[0], "Grace Hopper");
    EXPECT_EQ(g_cmtTexts[1], "GH");
    EXPECT_NE(g_cmtTexts[2].find(':'), std::string::npos) << g_cmtTexts[2];
    EXPECT_EQ(g_cmtTokens.size(), 3u) << "one KeyType each";
    TestSetTokenHook(pfnSaved);
    CQMToken other(kCmdCommentInsertTime);
    other.m_wNumber = 0x820E;
    EXPECT_EQ(CommentInsertText(&other), -96);
}

TEST(CommentTime, TheTimeFollowsTheLocalesPicture)
{
    QMDATE t{};
    t.bHour = 15;
    t.bMinute = 4;
    t.bSecond = 9;
    char sz[32] = {};
    const int n = WtimeQmtimeToStr(&t, sz, sizeof sz);
    EXPECT_EQ(n, int(std::strlen(sz)));
    // The C locale's picture is "h:mm:ss tt" or a 24-hour one; either way minutes and seconds
    // take two digits.
    EXPECT_NE(std::string(sz).find(":04:09"), std::string::npos) << sz;
    char small[4] = {};
    EXPECT_EQ(WtimeQmtimeToStr(&t, small, sizeof small), 3) << "cut to the buffer";
    EXPECT_EQ(WtimeQmtimeToStr(nullptr, sz, sizeof sz), 0);
}

TEST_F(CommentTest, MarginIconsSettingReportsThePreviousStateAndSaves)
{
    struct ROW {
        const char* name;
        DWORD dwBefore;
        std::vector<LONG> params;
        int nAnswer;
        DWORD dwAfter;
        bool fSaved;
    };
    const ROW rows[] = {
        {"two stores two", 0, {2}, 0, 2, true},
        {"toggle off", 1, {}, 0, 0, true},
        {"toggle on", 0, {}, 0, 1, true},
        {"the same value", 1, {1}, 0, 1, false},
        {"two parameters", 1, {0, 1}, -95, 1, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_appDisplaySettings.fShowMarginIcons = row.dwBefore;
        g_cmdSettingFlags.fDisplay = 0;
        g_cmtTokens.clear();
        CQMToken tok(kCmdShowMarginIcons);
        (void)tok.SetParamCount(UINT(row.params.size()));
        for (size_t i = 0; i < row.params.size(); ++i)
            (void)tok.SetParamInteger(UINT(i), row.params[i]);
        EXPECT_EQ(tok.Send(), row.nAnswer);
        EXPECT_EQ(g_appDisplaySettings.fShowMarginIcons, row.dwAfter);
        EXPECT_EQ(g_cmtTokens, row.fSaved ? std::vector<std::string>{"0x815A"} : std::vector<std::string>{});
        if (row.nAnswer == 0) {
            ASSERT_NE(tok.m_pResult, nullptr);
            LONG lReported = 0;
            std::memcpy(&lReported, tok.m_pResult + kTokResultValueAt, sizeof lReported);
            EXPECT_EQ(DWORD(lReported), row.dwBefore);
        }
    }
    CQMToken text(kCmdShowMarginIcons);
    (void)text.SetParamCount(1);
    (void)text.SetParamAnsiString(0, "on");
    EXPECT_EQ(text.Send(), -95);

    // Already marked changed: the window is saved again even for the same value.
    g_cmdSettingFlags.fDisplay = 1;
    g_cmtTokens.clear();
    EXPECT_EQ(Run(kCmdShowMarginIcons, {1}), 0);
    EXPECT_EQ(g_cmtTokens, std::vector<std::string>{"0x815A"});
}

TEST_F(CommentTest, IconsTurnedOnInPrintPreviewAskWhetherToLeaveIt)
{
    g_appPreview.fOn = TRUE;
    for (int nAnswer : {IDNO, IDYES}) {
        SCOPED_TRACE(nAnswer == IDYES ? "yes" : "no");
        g_appDisplaySettings.fShowMarginIcons = 0;
        g_cmtTokens.clear();
        PlatMsgBoxReset();
        PlatMsgBoxQueueAnswer(nAnswer);
        EXPECT_EQ(Run(kCmdShowMarginIcons), 0);
        ASSERT_EQ(PlatMsgBoxCount(), 1u);
        const MSGBOXRECORD box = PlatMsgBoxRecords(1)[0];
        EXPECT_EQ(box.uType, UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(box.strCaption, "Quillmark");
        EXPECT_EQ(g_cmtTokens, nAnswer == IDYES ? (std::vector<std::string>{"0x815A", "0x8649"})
                                                : (std::vector<std::string>{"0x815A"}));
    }
    // Turning them off asks nothing.
    PlatMsgBoxReset();
    EXPECT_EQ(Run(kCmdShowMarginIcons), 0);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

TEST_F(CommentTest, TabBarIconShowForwardsAndCopiesTheResult)
{
    g_appDisplaySettings.fShowMarginIcons = 1;
    CQMToken tok(kCmdTabBarIconShow);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, 0);
    EXPECT_EQ(tok.Send(), 0);
    EXPECT_EQ(g_appDisplaySettings.fShowMarginIcons, 0u);
    ASSERT_NE(tok.m_pResult, nullptr);
    LONG lReported = 0;
    std::memcpy(&lReported, tok.m_pResult + kTokResultValueAt, sizeof lReported);
    EXPECT_EQ(lReported, 1);
    CQMToken two(kCmdTabBarIconShow);
    (void)two.SetParamCount(2);
    (void)two.SetParamInteger(0, 0);
    (void)two.SetParamInteger(1, 0);
    EXPECT_EQ(two.Send(), -95);
}

} // namespace

namespace {

TEST_F(CommentTest, TheInformationDialogTakesTheHitCellsOrTheBalloonsComment)
{
    CQMToken tok(kCmdCommentInformation);
    (void)tok.SetParamCount(4);
    EXPECT_EQ(VwCommentInfoDlgLaunch(&tok), 1);
    EXPECT_EQ(EngSeamLastValue("DlgRunCommentInfoDlg"), 4);
    CQMToken bare(kCmdCommentInformation);
    g_vwCommentSwitch.fInfoFromBalloon = true;
    EXPECT_EQ(VwCommentInfoDlgLaunch(&bare), 1);
    g_vwCommentSwitch.fInfoFromBalloon = false;
    EXPECT_EQ(EngSeamLastValue("DlgRunCommentInfoDlg"), 1000);
}

} // namespace
