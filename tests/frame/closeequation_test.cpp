// closeequation_test.cpp: closing a document window while an equation box's equation is typed in
// it first closes the equation into its box, and only the next close asks about the document's
// changes: the typed document is never closed without the question.
#include "frame/docframefixture.h"

#include "cmdnumbers.h"
#include "engine/engstate.h"
#include "engine/subdocopen.h"
#include "platform/win/msgbox.h"
#include "support/namedcommands.h"

#include <gtest/gtest.h>

namespace {

class CloseEquation : public DocFrameFixture {};

TEST_F(CloseEquation, TheFirstCloseClosesTheEquationAndTheNextAsksAboutTheDocument)
{
    const HWND hFrame = OpenMaximisedFrame();
    ASSERT_NE(hFrame, nullptr);
    ASSERT_EQ(TestTypeText("Words "), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdEquationCreate), 0);
    ASSERT_EQ(g_eng.doc.wContextKind, kEngKindBoxContent) << "the equation is open for typing";
    ASSERT_EQ(TestTypeText("x+1"), 0);

    PlatMsgBoxReset();
    PlatMsgBoxQueueAnswer(IDCANCEL);
    SendMessageA(hFrame, WM_CLOSE, 0, 0);
    Drain();
    ASSERT_TRUE(IsWindow(hFrame)) << "the window stays";
    EXPECT_NE(g_eng.doc.wContextKind, kEngKindBoxContent) << "the equation was closed";

    SendMessageA(hFrame, WM_CLOSE, 0, 0);
    Drain();
    EXPECT_EQ(PlatMsgBoxCount(), 1u) << "the changed document is asked about";
    EXPECT_TRUE(IsWindow(hFrame)) << "and Cancel keeps it";
    PlatMsgBoxReset();
}

}  // namespace
