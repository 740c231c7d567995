// docclose_test.cpp: the close decisions beside the question's main paths: the preset answer
// inside a sub-document, the refusal to end the session while an operation forbids it, and a
// yes to ending that leaves the user's file on disk.
#include "engine/engstate.h"
#include "frame/closedoc.h"
#include "frame/docframefixture.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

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
