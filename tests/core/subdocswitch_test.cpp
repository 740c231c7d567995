// subdocswitch_test.cpp: the window's sub-document switch, the frame title's restoration and
// the bookmark-position commands, as sequences of the routines they call.
#include "core/subdocswitch.h"

#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/seamlog.h"
#include "engine/subdocseams.h"
#include "engine/tokenparam.h"
#include "frame/seams.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the engine's current-sub-document query answers: a number, or nothing (-1).
LONG s_lCurrentKind = 0;
std::vector<std::string> s_sent;

TOKENPARAM* AnswerKind(WORD, TOKENPARAM*, int, int* pnCount)
{
    if (s_lCurrentKind < 0)
        return nullptr;
    TOKENPARAM* p = EngParamArrayAlloc(1);
    p[0].SetInteger(s_lCurrentKind, 0);
    *pnCount = 1;
    return p;
}

int RecordCommand(CQMToken* pToken)
{
    std::string s = std::to_string(pToken->m_wNumber);
    if (pToken->m_cParams > 0)
        s += "(" + std::to_string(pToken->Param(0).GetValue()) + ")";
    s_sent.push_back(s);
    return 0;
}

// The calls of the stand-ins this code reaches, with the values they keep, and the commands
// sent, in one list.
class SubdocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_lCurrentKind = 0;
        s_sent.clear();
        g_engSubDocState = ENGSUBDOCSTATE{};
        m_info = DOCWNDINFO{};
        g_frmSeams.pCurInfo = &m_info;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_frmSeams = FRMSEAMS{};
        g_engSubDocState = ENGSUBDOCSTATE{};
    }
    static std::vector<std::string> Calls()
    {
        static const char* const kIgnored[] = {"FmtChangeModeFlags", "EngRequestViewUpdate"};
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls()) {
            bool fIgnored = false;
            for (const char* psz : kIgnored)
                fIgnored = fIgnored || std::string(psz) == c.pszName;
            if (!fIgnored)
                v.push_back(std::string(c.pszName) + " " + std::to_string(c.lValue));
        }
        EngSeamCallsClear();
        return v;
    }
    DOCWNDINFO m_info{};
    CTokTestHandler m_query{kQueryEnvCurrentSubdoc, ENVENTRY{AnswerKind, 0, 0}};
    CTokTestHandler m_show{kCmdShowPosition, RecordCommand};
    CTokTestHandler m_create{kCmdBookmarkCreate, RecordCommand};
    CTokTestHandler m_find{kCmdBookmarkFind, RecordCommand};
};

struct SWITCHROW {
    const char* name;
    WORD wLeft;
    int nOption;
    LONG lCurrent;
    WORD wState;
    std::vector<std::string> calls;   // between the handles' hiding and the box frame
};

TEST_F(SubdocTest, SwitchLeavesTheShownKindAndEntersTheCurrentOne)
{
    const std::vector<std::string> kBoxLeave = {"EngStatusNotifyA 0", "FmtRefreshAtCursor 0", "EngStatusNotifyB 0",
                                                "DspUpdateDisplay 0"};
    const SWITCHROW rows[] = {
        {"footnote to endnote", 1, 0, 2, 0, {"FnoteLeaveNote 1", "FnoteEnterNote 727"}},
        {"endnote 14 to a footnote", 14, 0, 1, 0, {"FnoteLeaveNote 14", "FnoteEnterNote 215"}},
        {"header to footer", 3, 0, 6, 0, {"EdtLeaveHeaderFooter 3", "CmdSetSubdocTitle 982"}},
        {"header 4 to header 5", 4, 0, 5, 0, {"EdtLeaveHeaderFooter 4", "CmdSetSubdocTitle 726"}},
        {"watermark to watermark 8", 7, 0, 8, 0,
         {"FrmShowStatusMessage 5497", "EdtLeaveWatermark 7", "EdtEnterWatermark 1494"}},
        {"kind 21 to main text", 21, 0, 0, 0, {"FrmShowStatusMessage 5497", "EdtLeaveWatermark 21"}},
        {"titled kind to kind 7", 13, 0, 7, 0, {"FrmShowStatusMessage 5497", "EdtEnterWatermark 1238"}},
        {"main text to the titled kind", 0, 0, 13, 0, {"VwClientTitleState 0"}},
        {"the same kind in another state", 3, 0, 3, 1, {"EdtLeaveHeaderFooter 3", "CmdSetSubdocTitle 214"}},
    };
    for (const SWITCHROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_lCurrentKind = row.lCurrent;
        g_engSubDocState.wState = row.wState;
        EngSubDocSwitch(row.wLeft, row.nOption);
        std::vector<std::string> expected = {"GfxHideSelectionHandles 0"};
        expected.insert(expected.end(), row.calls.begin(), row.calls.end());
        expected.push_back("VwShowBoxFrame -1");
        EXPECT_EQ(Calls(), expected);
        EXPECT_FALSE(g_engSubDocState.fSwitching);
    }
}

TEST_F(SubdocTest, BoxesAreLeftBetweenTheNotificationsAndAroundAMarker)
{
    s_lCurrentKind = 11;
    g_engSubDocState.wState = 2;
    g_engSubDocState.bOptions = 0x02;
    EngSubDocSwitch(10, /*nOption=*/1);   // with the option the left box is the current one
    EXPECT_EQ(Calls(), (std::vector<std::string>{"GfxHideSelectionHandles 0", "EngStatusNotifyA 0", "EdtLeaveBox 11",
                                                 "FmtRefreshAtCursor 0", "EngStatusNotifyB 0", "DspUpdateDisplay 0",
                                                 "EdtEnterBox " + std::to_string(11 * 0x10 + 1), "VwShowBoxFrame -1"}));
}

TEST_F(SubdocTest, NothingHappensWithoutAnAnswerOrWhenTheWindowShowsTheKindAlready)
{
    s_lCurrentKind = -1;
    EngSubDocSwitch(3, 0);
    EXPECT_TRUE(Calls().empty()) << "the query fails";
    s_lCurrentKind = 3;
    g_engSubDocState.wState = 2;
    EngSubDocSwitch(3, 0);
    EXPECT_TRUE(Calls().empty()) << "already shown";
}

TEST_F(SubdocTest, OtherKindsGoThroughTheSubdocumentWordAndAPendingPositionIsShown)
{
    m_info.subdocKind = 9;
    s_lCurrentKind = 17;
    g_engSubDocState.fShowPositionPending = TRUE;
    EngSubDocSwitch(9, 0);
    EXPECT_EQ(m_info.subdocKind, 17);
    EXPECT_EQ(s_sent, (std::vector<std::string>{"289(1)"}));
}

TEST_F(SubdocTest, FrameTitleIsCutToItsDocumentPart)
{
    const HWND hWnd = CreateWindowExA(0, "STATIC", "report.qm (Header A)", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    m_info.frameWnd = hWnd;
    m_info.titleLength = 9;
    g_engSubDocState.bBits = 0x01;
    EngRestoreFrameTitle();
    char sz[64] = "";
    GetWindowTextA(hWnd, sz, sizeof sz);
    EXPECT_STREQ(sz, "report.qm");
    EXPECT_TRUE(Calls().empty()) << "a sub-document with its own status: no message";
    g_engSubDocState.bBits = 0;
    EngRestoreFrameTitle();
    EXPECT_EQ(Calls(), std::vector<std::string>{"FrmShowStatusMessage 5497"});
    DestroyWindow(hWnd);
}

TEST_F(SubdocTest, ZadudezevCommandsRunBetweenTheNotifications)
{
    CQMToken set(kCmdZadudezevSet);
    EXPECT_EQ(CmdZadudezev(&set), 0);
    EXPECT_EQ(s_sent, std::vector<std::string>{std::to_string(kCmdBookmarkCreate)});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"EngStatusNotifyA 0", "EngStatusNotifyB 0"}));

    // A found mark in another sub-document switches the window there.
    s_sent.clear();
    s_lCurrentKind = 3;
    g_engSubDocState.bOptions = 0x04;
    CQMToken find(kCmdZadudezevFind);
    EXPECT_EQ(CmdZadudezev(&find), 0);
    EXPECT_EQ(s_sent, std::vector<std::string>{std::to_string(kCmdBookmarkFind)});
    const std::vector<std::string> calls = Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "EngStatusNotifyA 0");
    EXPECT_EQ(calls[1], "EngStatusNotifyB 0");
    EXPECT_EQ(calls[2], "GfxHideSelectionHandles 0") << "the switch follows the closing notification";

    EXPECT_FALSE(g_engSubDocState.fSwitching);

    CQMToken other(0x8100);
    EXPECT_EQ(CmdZadudezev(&other), -93);
}

}  // namespace
