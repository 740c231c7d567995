// docclose_test.cpp: the close decisions beside the question's main paths: the preset answer
// inside a sub-document, the refusal to end the session while an operation forbids it, and a
// yes to ending that leaves the user's file on disk.
#include "core/dispatch.h"
#include "engine/engstate.h"
#include "frame/closecmd.h"
#include "frame/closedoc.h"
#include "frame/dftesttool.h"
#include "frame/docframefixture.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "reference/reviewseams.h"
#include "support/seamcalls.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

class DocCloseTest : public DocFrameFixture {};

}  // namespace

// Inside a sub-document the question answers no without asking and keeps the preset answer for
// the close that follows; elsewhere a preset answers one close only.
TEST_F(DocCloseTest, APresetAnswerIsKeptOnlyInsideASubDocument)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    ASSERT_NE(g_eng.pDocCur, nullptr);
    DOCSTATE parent{};
    DOCSTATE* const pWasParent = g_eng.pDocCur->hParent;
    g_eng.pDocCur->hParent = &parent;
    g_frmClose.wPresetAnswer = 2;
    EXPECT_EQ(FrmAskSaveChanges(nullptr), kFrmAnswerDiscard);
    EXPECT_EQ(g_frmClose.wPresetAnswer, 2) << "the sub-document's answer leaves the preset alone";
    g_eng.pDocCur->hParent = pWasParent;

    struct Row {
        WORD wPreset;
        int nAnswer;
    } rows[] = {{1, kFrmAnswerDiscard}, {2, kFrmAnswerSave}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.wPreset);
        g_frmClose.wPresetAnswer = r.wPreset;
        EXPECT_EQ(FrmAskSaveChanges(nullptr), r.nAnswer);
        EXPECT_EQ(g_frmClose.wPresetAnswer, 0);
        EXPECT_EQ(PlatMsgBoxCount(), 0u) << "no question is shown";
    }
    PlatMsgBoxQueueAnswer(IDCANCEL);
    EXPECT_EQ(FrmAskSaveChanges(nullptr), kFrmAnswerCancel) << "the next close asks again";
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
}

// While an operation forbids ending, the session end is refused with message 3794 naming text
// 3151 and nothing is asked about the document.
TEST_F(DocCloseTest, EndingIsRefusedWhileAnOperationForbidsIt)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    g_frmClose.fNoEnd = TRUE;
    EXPECT_EQ(SendMessageA(hFrame, WM_QUERYENDSESSION, 0, 0), 0);
    g_frmClose.fNoEnd = FALSE;
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    const MSGBOXRECORD box = PlatMsgBoxRecords(1).at(0);
    EXPECT_EQ(box.uType & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    const std::string strOperation = WresLoadText(kWresModuleLanguage, kFrmStrCannotEndOperation);
    ASSERT_FALSE(strOperation.empty());
    EXPECT_NE(box.strText.find(strOperation), std::string::npos) << box.strText;
    EXPECT_TRUE(IsWindow(hFrame));

    EXPECT_NE(SendMessageA(hFrame, WM_QUERYENDSESSION, 0, 0), 0) << "an unchanged document may end";
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
}

namespace {

// A new exclusive handle on the file at strPath, as a save or an open takes one; null while
// another handle holds it.
WFILE* DocCloseTestCreate(const std::string& strPath)
{
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
    WFILE* pFile = createQMCFile(pName, 1, 10, 2, 2);
    wfreeQMFNAME(pName);
    return pFile;
}

}  // namespace

// A window that goes with its document (the framework's close of every document, as at the exit
// or a close-all) lets go of the document file it kept open between saves and of the file it
// kept beside it, as its own Close does: a later save or open can take them again.
TEST_F(DocCloseTest, AWindowClosedWithItsDocumentLetsGoOfTheFilesItKeptOpen)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    ASSERT_NE(pInfo, nullptr);
    const std::string strOpen = PathJoin(TestHome(), "kept-open.qmd");
    const std::string strKept = PathJoin(TestHome(), "kept-beside.qmd");
    pInfo->openFile = DocCloseTestCreate(strOpen);
    pInfo->keptFile = DocCloseTestCreate(strKept);
    ASSERT_NE(pInfo->openFile, nullptr);
    ASSERT_NE(pInfo->keptFile, nullptr);
    ASSERT_EQ(DocCloseTestCreate(strOpen), nullptr) << "the window's handle holds the file";

    TheTemplate()->CloseAllDocuments(FALSE);
    EXPECT_FALSE(IsWindow(hFrame));
    for (const std::string& strPath : {strOpen, strKept}) {
        SCOPED_TRACE(strPath);
        WFILE* pAgain = DocCloseTestCreate(strPath);
        EXPECT_NE(pAgain, nullptr) << "the closed window still holds the file";
        if (pAgain != nullptr) {
            EXPECT_EQ(wclose(pAgain), 0);
        }
        std::remove(strPath.c_str());
    }
}

// A docking tool told that the window's document is about to go (state 0) may refuse: the window
// stays, nothing is asked and no after-close event follows; once the tool lets go, the window
// closes.
TEST_F(DocCloseTest, ADockingToolThatRefusesToLetGoKeepsTheWindow)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    DftList* pList = FrmGetDftList(hFrame, TRUE);
    ASSERT_NE(pList, nullptr);
    auto* pTool = new DftTestTool(kDftAllowTop, hFrame, kDftSideTop, 200, 24);
    ASSERT_TRUE(pList->AddTool(pTool, kDftSideTop, nullptr));
    pTool->m_answers[kDftStateLeave] = kDftAnsStop;
    static int s_cAfterClose = 0;
    s_cAfterClose = 0;
    CTokTestHandler after(kFrmCmdEventAfterClose, [](CQMToken*) {
        ++s_cAfterClose;
        return 0;
    });
    g_frmClose.wPresetAnswer = 1;   // a changed document would be discarded without a question

    SendMessageA(hFrame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(hFrame)) << "the tool's refusal keeps the window";
    EXPECT_NE(std::find(pTool->m_codes.begin(), pTool->m_codes.end(), kDftStateLeave), pTool->m_codes.end());
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    EXPECT_EQ(s_cAfterClose, 0);
    EXPECT_EQ(SendMessageA(hFrame, WM_QUERYENDSESSION, 0, 0), 0) << "nor may the session end under it";

    pTool->m_answers.erase(kDftStateLeave);
    g_frmClose.wPresetAnswer = 0;
    SendMessageA(hFrame, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hFrame));
}

// A window that closes ends a running review through the review's closing step (command
// 34141); a window that stays, or a close without a review, leaves the review alone.
TEST_F(DocCloseTest, AClosingWindowEndsARunningReview)
{
    const auto endings = [] {
        return std::count_if(EngSeamCalls().begin(), EngSeamCalls().end(), [](const SEAMCALL& c) {
            return std::string(c.pszName) == "RefEndReview" && c.lValue == kRefCmdEndReview;
        });
    };
    struct Restore {
        ~Restore() { g_fRefSeamReviewRunning = FALSE; }
    } restore;
    const struct {
        const char* name;
        BOOL fReview;
        bool fToolRefuses;
        long cEndings;
    } rows[] = {
        {"a review runs and the window closes", TRUE, false, 1},
        {"a review runs and the window stays", TRUE, true, 0},
        {"no review runs", FALSE, false, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const HWND hFrame = OpenFrame();
        ASSERT_NE(hFrame, nullptr);
        DftTestTool* pTool = nullptr;
        if (r.fToolRefuses) {
            DftList* pList = FrmGetDftList(hFrame, TRUE);
            ASSERT_NE(pList, nullptr);
            pTool = new DftTestTool(kDftAllowTop, hFrame, kDftSideTop, 200, 24);
            ASSERT_TRUE(pList->AddTool(pTool, kDftSideTop, nullptr));
            pTool->m_answers[kDftStateLeave] = kDftAnsStop;
        }
        g_fRefSeamReviewRunning = r.fReview;
        EngSeamCallsClear();
        SendMessageA(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(IsWindow(hFrame) != FALSE, r.fToolRefuses);
        EXPECT_EQ(endings(), r.cEndings);
        g_fRefSeamReviewRunning = FALSE;
        if (IsWindow(hFrame)) {
            pTool->m_answers.erase(kDftStateLeave);
            SendMessageA(hFrame, WM_CLOSE, 0, 0);
            ASSERT_FALSE(IsWindow(hFrame));
        }
    }
}
