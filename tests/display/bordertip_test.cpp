// bordertip_test.cpp: the hover tip over a table border, a tool tip over the document window that
// comes up below the pointer once it rests there.
#include "display/bordertip.h"

#include "platform/win/commctrl.h"
#include "platform/win/controls/ctltest.h"

namespace {

class BorderTip : public CtlTest {
protected:
    void SetUp() override
    {
        CtlTest::SetUp();
        m_hDoc = Make("STATIC", "", 0, 7, 20, 20, 200, 120);
    }
    void TearDown() override
    {
        DspTableBorderTip(m_hDoc, &m_hTip, POINT{}, FALSE);
        CtlTest::TearDown();
    }
    // The pointer moved to the document window's centre and left there for ms milliseconds.
    void Rest(DWORD ms) const
    {
        const POINT pt = Centre(m_hDoc);
        InputMouseMove(pt.x, pt.y);
        Pump();
        PlatClockAdvance(ms);
        Pump();
    }
    HWND m_hDoc = nullptr;
    HWND m_hTip = nullptr;
};

TEST_F(BorderTip, TheTipComesUpWhenThePointerRestsOverTheDocumentAndGoesWhenAsked)
{
    DspTableBorderTip(m_hDoc, &m_hTip, POINT{10, 10}, TRUE);
    ASSERT_NE(m_hTip, nullptr);
    EXPECT_FALSE(IsWindowVisible(m_hTip)) << "not before the pointer rests";
    Rest(600);
    ASSERT_TRUE(IsWindowVisible(m_hTip));
    EXPECT_EQ(Text(m_hTip), "Drag to move the border");
    RECT rc{};
    GetWindowRect(m_hTip, &rc);
    EXPECT_GT(rc.top, Centre(m_hDoc).y) << "below the pointer";

    // Asked again while it stands, the same tip stays; asked to go, it goes.
    const HWND hTip = m_hTip;
    DspTableBorderTip(m_hDoc, &m_hTip, POINT{12, 10}, TRUE);
    EXPECT_EQ(m_hTip, hTip);
    DspTableBorderTip(m_hDoc, &m_hTip, POINT{}, FALSE);
    EXPECT_EQ(m_hTip, nullptr);
    EXPECT_FALSE(IsWindow(hTip));
}

}  // namespace
