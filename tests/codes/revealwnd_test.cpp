// Creating a reveal-codes window: the shared state, the window's own record, and the refusal
// when memory runs out.
#include "codes/revealwnd.h"
#include "buildpaths.h"
#include "codes/codewords.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/errreport.h"
#include "format/fonts/screenfonts.h"
#include "support/seamcalls.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/win32.h"

#include <string>

namespace {

class RevealWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "QmRevealParent";
        RegisterClassA(&wc);
        m_hParent = CreateWindowExA(0, "QmRevealParent", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hParent, nullptr);
        // The error report's messages and the shared state's label come from the resources; the
        // shared state an earlier test made (under whatever resources it had) goes, so the first
        // window of each test makes it.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        RcwFreeShared();
        // Panes open in a running program: past its start-up, an error waits in the report
        // instead of showing at once.
        m_fSavedStartup = g_fAppStartupUnfinished;
        g_fAppStartupUnfinished = FALSE;
        m_pSavedReport = g_pAppErrorReport;
        g_pAppErrorReport = AppErrorReportCreate();
        AppErrorReportInit(g_pAppErrorReport);
    }
    void TearDown() override
    {
        PlatHeapFailReset();
        DestroyWindow(m_hParent);
        AppErrorReportFree(g_pAppErrorReport);
        g_pAppErrorReport = m_pSavedReport;
        RcwFreeShared();
        WresReset();
        g_fAppStartupUnfinished = m_fSavedStartup;
    }
    CRevealCodesWnd* Make()
    {
        auto* p = new CRevealCodesWnd();
        // A refused creation destroys the window, and the object deletes itself with it.
        if (!p->Create(AfxRegisterWndClass(0), "codes", WS_CHILD, RECT{0, 0, 100, 50}, CWnd::FromHandle(m_hParent), 1))
            return nullptr;
        return p;
    }
    HWND m_hParent = nullptr;
    ERRORREPORT* m_pSavedReport = nullptr;
    BOOL m_fSavedStartup = TRUE;
};

TEST_F(RevealWndTest, EachWindowKeepsItsRecordAndTheFirstMakesTheSharedState)
{
    CRevealCodesWnd* p = Make();
    ASSERT_NE(p, nullptr);
    const auto* pState = reinterpret_cast<const RCWSTATE*>(GetWindowLongPtrA(p->m_hWnd, GWLP_USERDATA));
    ASSERT_NE(pState, nullptr);
    EXPECT_EQ(pState->hFrame, m_hParent);
    EXPECT_EQ(pState->dwValue, 512u);
    const RCWSHARED* pShared = RcwShared();
    ASSERT_NE(pShared, nullptr);
    EXPECT_EQ(pShared->hPen, static_cast<HPEN>(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(std::string(pShared->szSelectionEnd), WresLoadText(kWresModuleLanguage, 6152).substr(0, 32));
    CRevealCodesWnd* q = Make();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(RcwShared(), pShared) << "made once";
    DestroyWindow(q->m_hWnd);
    DestroyWindow(p->m_hWnd);
}

// The panes' drawing resources are made for the desktop window by the window that makes the
// shared state, and by no later window.
TEST_F(RevealWndTest, OnlyTheFirstWindowSetsUpTheDesktopResources)
{
    const bool bFirst = RcwShared() == nullptr;
    const int cUsersBefore = g_dspReveal.cUsers;
    CRevealCodesWnd* p = Make();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(g_dspReveal.cUsers, cUsersBefore + (bFirst ? 1 : 0));
    EXPECT_NE(g_dspReveal.hdcMem, nullptr) << "the one-row memory DC exists";
    CRevealCodesWnd* q = Make();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(g_dspReveal.cUsers, cUsersBefore + (bFirst ? 1 : 0)) << "a later window sets up nothing";
    DestroyWindow(q->m_hWnd);
    DestroyWindow(p->m_hWnd);
}

// A pane names codes with the code words: a window made while they are not loaded loads them
// from the language resources.
TEST_F(RevealWndTest, AWindowLoadsTheCodeWords)
{
    RvcFreeCodeWords();
    ASSERT_FALSE(RvcCodeWordsLoaded());
    CRevealCodesWnd* p = Make();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(RvcCodeWordsLoaded());
    EXPECT_STREQ(RvcCodeWord(16), "Left") << "the first word of the second text";
    DestroyWindow(p->m_hWnd);
    RvcFreeCodeWords();
}

TEST_F(RevealWndTest, ShortMemoryRefusesTheWindowWithError3)
{
    const size_t cBlocks = PlatHeapBlockCount(AppHeap());
    PlatHeapFailAt(AppHeap(), RcwShared() == nullptr ? 2 : 1);
    EXPECT_EQ(Make(), nullptr);
    ASSERT_TRUE(AppErrorIsPending(g_pAppErrorReport));
    EXPECT_EQ(g_pAppErrorReport->dwCode, 3u) << "class " << g_pAppErrorReport->dwClass;
    EXPECT_LE(PlatHeapBlockCount(AppHeap()), cBlocks + 1) << "at most the shared state stays";
}

}  // namespace
