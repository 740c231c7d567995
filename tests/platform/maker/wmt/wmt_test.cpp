// wmt_test.cpp: the prompt window stands below its anchor and stays on the screen: near the
// screen's right edge it moves left, near its bottom it stands above the anchor.
#include "platform/maker/wmt/wmt.h"

#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WmtPromptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_cxScreen = GetSystemMetrics(SM_CXSCREEN);
        m_cyScreen = GetSystemMetrics(SM_CYSCREEN);
        ASSERT_GT(m_cxScreen, 400);
        ASSERT_GT(m_cyScreen, 300);
        m_hOwner = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, m_cxScreen, m_cyScreen, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_NE(m_hOwner, nullptr);
    }
    void TearDown() override
    {
        (void)WmtDestroyPrompt(nullptr);
        DestroyWindow(m_hOwner);
    }
    static RECT PromptRect()
    {
        RECT rc{};
        GetWindowRect(WmtPromptWindow(), &rc);
        return rc;
    }
    int m_cxScreen = 0;
    int m_cyScreen = 0;
    HWND m_hOwner = nullptr;
};

constexpr const char* kWmtLongText = "A prompt long enough to run past the screen's right edge from the middle of it";

TEST_F(WmtPromptTest, APromptStandsBelowItsAnchorAndOnTheScreen)
{
    struct ROW {
        const char* name;
        int xAnchor;      // the anchor's left, from the screen's left
        int yAnchor;      // its bottom, from the screen's bottom
        bool bMovedLeft;  // the prompt no longer starts at the anchor's left
        bool bAbove;      // it stands above the anchor
    };
    const int cyAnchor = 20;
    const ROW rows[] = {
        {"room below and to the right", 10, 200, false, false},
        {"at the right edge", m_cxScreen - 60, 200, true, false},
        {"at the bottom", 10, 2, false, true},
        {"at the bottom right", m_cxScreen - 60, 2, true, true},
    };
    for (const bool bDelayed : {false, true}) {
        for (const ROW& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (bDelayed ? ", delayed" : ", at once"));
            const RECT rcAnchor{row.xAnchor, m_cyScreen - row.yAnchor - cyAnchor, row.xAnchor + 40,
                                m_cyScreen - row.yAnchor};
            if (bDelayed)
                ASSERT_TRUE(WmtDisplayAZPromptAtPosWithDelay(&rcAnchor, m_hOwner, kWmtLongText, 0, nullptr));
            else
                ASSERT_TRUE(WmtDisplayAZPrompt(&rcAnchor, m_hOwner, kWmtLongText, 0, 0));
            const RECT rc = PromptRect();
            ASSERT_GT(rc.right - rc.left, 100) << "the text measured";
            EXPECT_GE(rc.left, 0);
            EXPECT_LE(rc.right, m_cxScreen) << "inside the screen's right edge";
            EXPECT_LE(rc.bottom, m_cyScreen) << "inside the screen's bottom";
            EXPECT_EQ(rc.left != rcAnchor.left, row.bMovedLeft);
            if (row.bAbove)
                EXPECT_EQ(rc.bottom, rcAnchor.top) << "above the anchor";
            else
                EXPECT_EQ(rc.top, rcAnchor.bottom) << "below the anchor";
        }
    }
}

}  // namespace
