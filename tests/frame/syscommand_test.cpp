// The main window's system commands: the product commands recorded for macros, the settings
// and help commands, and the commands left alone.
#include "core/app.h"
#include "core/availability.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "support/seamcalls.h"
#include "frame/mainframe.h"
#include "frame/seams.h"
#include "objects/shellseams.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<WORD> g_sent;
int g_nAnswer = 0;

int RecordSent(CQMToken* pToken)
{
    g_sent.push_back(pToken->m_wNumber);
    return g_nAnswer;
}

class SysCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedSeams = g_frmSeams;
        m_pSavedCurInfo = FrmCurDocWndInfo();
        g_sent.clear();
        g_nAnswer = 0;
        m_pFrame = new CMainFrame();
        ASSERT_TRUE(m_pFrame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}));
        m_hFrame = m_pFrame->m_hWnd;
        EngSeamCallsClear();
        WhlpTestClear();
    }
    void TearDown() override
    {
        if (IsWindow(m_hFrame))
            DestroyWindow(m_hFrame);
        g_frmSeams = m_savedSeams;
        FrmSetCurDocWndInfo(m_pSavedCurInfo);
        EngSeamCallsClear();
        WhlpTestClear();
    }
    // The macro recorder's and the help service's calls.
    std::vector<std::string> Seams()
    {
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::string(c.pszName).rfind("MacRecordToken", 0) == 0)
                v.push_back(std::string(c.pszName) + " " + std::to_string(c.lValue));
        for (const WHLPCALL& c : WhlpTestCalls()) {
            v.push_back("WhlpHelpInvoke " + std::to_string(LONG(c.dwCommand)));
            v.push_back("WhlpHelpInvoke topic " + std::to_string(LONG(c.dwData)));
        }
        return v;
    }
    void Sys(UINT nID) { SendMessageA(m_hFrame, WM_SYSCOMMAND, nID, 0); }

    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    FRMSEAMS m_savedSeams{};
    DOCWNDINFO* m_pSavedCurInfo = nullptr;
};

TEST_F(SysCommandTest, MappedCommandsAreRecordedOnlyWhenTheirHandlerLeavesThem)
{
    struct ROW {
        const char* name;
        UINT nID;
        WORD wToken;
    };
    const ROW rows[] = {
        {"size", SC_SIZE, 0x8124},           {"move with its low bits", SC_MOVE + 2, 0x8120},
        {"maximise", SC_MAXIMIZE, 0x811E},   {"restore", SC_RESTORE, 0x8123},
        {"task list", SC_TASKLIST, 0x8168},  {"minimise", SC_MINIMIZE, 0x811F},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CTokTestHandler handler(row.wToken, RecordSent);
        for (int nAnswer : {0, -93}) {
            SCOPED_TRACE(nAnswer);
            g_sent.clear();
            EngSeamCallsClear();
            WhlpTestClear();
            g_nAnswer = nAnswer;
            Sys(row.nID);
            // The dispatcher runs the handler only when the command's state allows it (a restore
            // needs a minimised or maximised main window).
            CQMToken probe(row.wToken);
            const bool fAvailable = TokCheckAvailable(&probe) != 0;
            if (row.nID != SC_RESTORE) {
                EXPECT_EQ(g_sent, (std::vector<WORD>{row.wToken}));
            }
            const bool fRecorded = !g_sent.empty() && nAnswer == -93 && fAvailable;
            const std::vector<std::string> want =
                fRecorded ? std::vector<std::string>{"MacRecordToken " + std::to_string(row.wToken)}
                          : std::vector<std::string>{};
            EXPECT_EQ(Seams(), want);
        }
    }
}

TEST_F(SysCommandTest, SettingsAndHelpRunHereAndOthersGoToTheFramework)
{
    CTokTestHandler settings(0x80C0, RecordSent);
    Sys(33003);
    EXPECT_EQ(g_sent, (std::vector<WORD>{0x80C0}));

    Sys(SC_CONTEXTHELP);
    Sys(0xF710);
    EXPECT_EQ(Seams(), (std::vector<std::string>{"WhlpHelpInvoke 16384", "WhlpHelpInvoke topic 0",
                                                 "WhlpHelpInvoke 1073745924", "WhlpHelpInvoke topic 546"}));
    EXPECT_TRUE(IsWindow(m_hFrame));

    // Held in place by an embedded object: nothing at all.
    DOCWNDINFO info{};
    info.inPlace = 1;
    FrmSetCurDocWndInfo(&info);
    g_sent.clear();
    Sys(33003);
    Sys(SC_CLOSE);
    EXPECT_TRUE(g_sent.empty());
    EXPECT_TRUE(IsWindow(m_hFrame));
    FrmSetCurDocWndInfo(nullptr);

    // A client holding the macro server locks the exit: the window stays.
    g_objShellSeams.dwMacServerFlags = 1;
    Sys(SC_CLOSE);
    EXPECT_TRUE(IsWindow(m_hFrame));
    g_objShellSeams.dwMacServerFlags = 0;

    // A close whose handler did the work is not handed on: the window is closed once, by the
    // handler, or (here, a handler that only answers) not at all.
    CTokTestHandler exitHandler(0x811D, RecordSent);
    g_sent.clear();
    Sys(SC_CLOSE);
    EXPECT_EQ(g_sent, (std::vector<WORD>{0x811D}));
    EXPECT_TRUE(IsWindow(m_hFrame));

    // A close no handler took goes to the framework, which closes the window.
    g_nAnswer = -93;
    g_sent.clear();
    Sys(SC_CLOSE);
    EXPECT_EQ(g_sent, (std::vector<WORD>{0x811D}));
    EXPECT_FALSE(IsWindow(m_hFrame));
}

TEST_F(SysCommandTest, TheMaximiseCommandReachesItsRealHandler)
{
    // The real handler passes the command to the frame's default handling itself.
    const HWND hSavedMain = g_hWndMain;
    g_hWndMain = m_hFrame;
    ASSERT_FALSE(IsZoomed(m_hFrame));
    Sys(SC_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(m_hFrame));
    g_hWndMain = hSavedMain;
    EXPECT_TRUE(Seams().empty()) << "a handled command is not recorded here";
}

}  // namespace
