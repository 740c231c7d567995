// Tests of the tool-tip control: a tool's text shown once the mouse rests over the tool's window
// and hidden when it leaves or clicks, the activation, refused tools, and the subclassing undone.
#include "platform/win/commctrl.h"
#include "platform/win/controls/controls.h"

#include "ctltest.h"

namespace {

class ToolTipTest : public CtlTest {
protected:
    void SetUp() override
    {
        CtlTest::SetUp();
        InitCommonControls();
        m_hTool = Make("STATIC", "", 0, 7, 20, 20, 100, 40);
        m_hOther = Make("STATIC", "", 0, 8, 200, 20, 100, 40);
        m_hTip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, m_hParent, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hTip, nullptr);
    }
    void TearDown() override
    {
        if (IsWindow(m_hTip))
            DestroyWindow(m_hTip);
        CtlTest::TearDown();
    }
    LRESULT Add(HWND hTool, const char* pszText, UINT cbSize = sizeof(TOOLINFOA))
    {
        TOOLINFOA ti{};
        ti.cbSize = cbSize;
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = m_hParent;
        ti.uId = reinterpret_cast<UINT_PTR>(hTool);
        ti.lpszText = const_cast<LPSTR>(pszText);
        return SendMessageA(m_hTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    // The mouse moved to the window's centre and left there for ms milliseconds.
    static void Rest(HWND h, DWORD ms)
    {
        const POINT pt = Centre(h);
        InputMouseMove(pt.x, pt.y);
        Pump();
        PlatClockAdvance(ms);
        Pump();
    }
    bool Shown() const { return IsWindowVisible(m_hTip) != FALSE; }
    HWND m_hTool = nullptr;
    HWND m_hOther = nullptr;
    HWND m_hTip = nullptr;
};

TEST_F(ToolTipTest, TheTextShowsWhenTheMouseRestsAndGoesWhenItLeaves)
{
    ASSERT_TRUE(Add(m_hTool, "Comment: draft"));
    EXPECT_EQ(SendMessageA(m_hTip, TTM_GETTOOLCOUNT, 0, 0), 1);
    Rest(m_hTool, 100);
    EXPECT_FALSE(Shown()) << "not rested long enough";
    PlatClockAdvance(500);
    Pump();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(m_hTip), "Comment: draft");
    RECT rc{};
    GetWindowRect(m_hTip, &rc);
    EXPECT_GT(rc.right - rc.left, 20) << "sized to its text";
    EXPECT_GT(rc.top, Centre(m_hTool).y) << "below the mouse";
    // Onto a window that is no tool: hidden at the next look.
    Rest(m_hOther, 200);
    EXPECT_FALSE(Shown());
    // Back, shown again; a click hides it.
    Rest(m_hTool, 600);
    ASSERT_TRUE(Shown());
    InputMouseButton(VK_LBUTTON, true);
    InputMouseButton(VK_LBUTTON, false);
    Pump();
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTipTest, AnInactiveTipShowsNothingAndBadToolsAreRefused)
{
    ASSERT_TRUE(Add(m_hTool, "tip"));
    SendMessageA(m_hTip, TTM_ACTIVATE, FALSE, 0);
    Rest(m_hTool, 1000);
    EXPECT_FALSE(Shown());
    SendMessageA(m_hTip, TTM_ACTIVATE, TRUE, 0);
    Rest(m_hOther, 10);
    Rest(m_hTool, 1000);
    EXPECT_TRUE(Shown());

    EXPECT_FALSE(Add(m_hOther, "short", 8)) << "a record too short for its text";
    EXPECT_FALSE(Add(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7777)), "no window"));
    EXPECT_EQ(SendMessageA(m_hTip, TTM_GETTOOLCOUNT, 0, 0), 1);
}

// The control is a pop-up whatever style it was made with: a tip made with its own style bits
// only (an overlapped window's, which gets a caption) shows its whole text, with no caption or
// frame taking the room the text needs.
TEST_F(ToolTipTest, ATipMadeWithoutThePopUpStyleIsStillAFramelessPopUp)
{
    for (const DWORD dwStyle : {DWORD(TTS_ALWAYSTIP), DWORD(WS_CAPTION | TTS_ALWAYSTIP), DWORD(WS_OVERLAPPEDWINDOW)}) {
        SCOPED_TRACE(dwStyle);
        DestroyWindow(m_hTip);
        m_hTip = CreateWindowExA(0, TOOLTIPS_CLASSA, "", dwStyle, 0, 0, 0, 0, m_hParent, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hTip, nullptr);
        const DWORD dwMade = static_cast<DWORD>(GetWindowLongPtrA(m_hTip, GWL_STYLE));
        EXPECT_NE(dwMade & WS_POPUP, 0u);
        EXPECT_EQ(dwMade & (WS_CHILD | WS_CAPTION), 0u);
        EXPECT_NE(GetWindow(m_hTip, GW_OWNER), nullptr) << "owned by the window it was made for";
        ASSERT_TRUE(Add(m_hTool, "First line indent"));
        Rest(m_hOther, 10);
        Rest(m_hTool, 1000);
        ASSERT_TRUE(Shown());
        RECT rcWindow{}, rcClient{};
        GetWindowRect(m_hTip, &rcWindow);
        GetClientRect(m_hTip, &rcClient);
        EXPECT_EQ(rcClient.bottom, rcWindow.bottom - rcWindow.top) << "no caption above the text";
        EXPECT_GT(rcClient.bottom, 10) << "tall enough for a line of text";
    }
}

TEST_F(ToolTipTest, TheToolWindowGetsItsProcedureBack)
{
    const LONG_PTR before = GetWindowLongPtrA(m_hTool, GWLP_WNDPROC);
    ASSERT_TRUE(Add(m_hTool, "tip"));
    EXPECT_NE(GetWindowLongPtrA(m_hTool, GWLP_WNDPROC), before) << "subclassed";
    DestroyWindow(m_hTip);
    EXPECT_EQ(GetWindowLongPtrA(m_hTool, GWLP_WNDPROC), before);
    // A tool window destroyed first leaves the tip working.
    m_hTip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, 0, 0, 0, 0, m_hParent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(Add(m_hOther, "other"));
    DestroyWindow(m_hOther);
    Rest(m_hTool, 1000);
    EXPECT_FALSE(Shown());
}

}  // namespace
