// viewcmds_test.cpp: a document made current for display and the reformat after a resize, on
// two real engine documents.
#include "display/screen/viewcmds.h"

#include "display/driver/redrawflags.h"
#include "engine/doctest.h"
#include "engine/pfxcontext.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

namespace {

class DspViewCmdsTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_hA = Create();
        m_hB = Create();
        ASSERT_NE(m_hA, nullptr);
        ASSERT_NE(m_hB, nullptr);
        ASSERT_EQ(g_eng.hDocCurrent, m_hB);
    }
    DOCSTATE* m_hA = nullptr;
    DOCSTATE* m_hB = nullptr;
};

TEST_F(DspViewCmdsTest, TheDocumentBecomesCurrentAndItsContextEntryIsSwitchedTo)
{
    EXPECT_EQ(DspMakeDocumentCurrent(m_hA), m_hA);
    EXPECT_EQ(g_eng.hDocCurrent, m_hA);
    EXPECT_EQ(DspMakeDocumentCurrent(m_hB), m_hB);
    EXPECT_EQ(g_eng.hDocCurrent, m_hB);
    EXPECT_EQ(DspMakeDocumentCurrent(nullptr), nullptr);
    EXPECT_EQ(g_eng.hDocCurrent, m_hB) << "no document leaves the current one current";
}

TEST_F(DspViewCmdsTest, AResizeReformatsTheViewsDocumentAndComesBack)
{
    const char kClass[] = "DspResizeTestWnd";
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    (void)ValidateRect(hWnd, nullptr);

    VIEWSTATE view{};
    view.hDoc = m_hA;
    view.hWnd = hWnd;
    const struct {
        const char* pszName;
        DSPREDRAWFLAGS wBefore;
        DSPREDRAWFLAGS wAfter;
    } rows[] = {
        {"the reposition bit is kept", DSPREDRAWFLAGS(kRedrawReposition | kRedrawChangedOnly | kRedrawRangeOpen),
         DSPREDRAWFLAGS(kRedrawReposition | kRedrawWhole)},
        {"other bits give way to the whole window", kRedrawChangedOnly, kRedrawWhole},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        g_eng.redraw.flags = r.wBefore;
        g_eng.doc.bFmtFlags = 0;
        const WORD cHold = g_eng.cRefreshHold;
        DspReformatAfterResize(&view);
        EXPECT_EQ(g_eng.redraw.flags, r.wAfter);
        EXPECT_EQ(g_eng.cRefreshHold, cHold) << "the hold is released again";
        EXPECT_EQ(g_eng.hDocCurrent, m_hB) << "the previous document is current again";
        RECT rc{};
        EXPECT_TRUE(GetUpdateRect(hWnd, &rc, FALSE)) << "the window is invalidated";
        EXPECT_EQ(rc.right - rc.left, 200);
        (void)ValidateRect(hWnd, nullptr);
        ASSERT_TRUE(DspMakeDocumentCurrent(m_hA) != nullptr);
        EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0) << "the view's document is flagged for a full reformat";
        ASSERT_TRUE(DspMakeDocumentCurrent(m_hB) != nullptr);
    }

    // A view without a document changes nothing.
    view.hDoc = nullptr;
    g_eng.redraw.flags = kRedrawChangedOnly;
    DspReformatAfterResize(&view);
    EXPECT_EQ(g_eng.redraw.flags, kRedrawChangedOnly);
    EXPECT_FALSE(GetUpdateRect(hWnd, nullptr, FALSE));
    DestroyWindow(hWnd);
}

}  // namespace
