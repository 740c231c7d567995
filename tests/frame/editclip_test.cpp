// editclip_test.cpp: the clipboard commands of the Edit menu in a started program. Cut and Copy take
// the selection into the program's own clip (Cut takes it out of the text); Paste is offered once
// there is something to paste and puts it in at the insertion point, as often as it is asked.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/availability.h"
#include "core/idle.h"
#include "core/senders.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "engine/brackets.h"
#include "engine/textstore.h"
#include "support/readabletext.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "frame/startedapp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Drain()
{
    MSG msg;
    for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&msg);
}

class EditClipTest : public CStartedAppTest {
protected:

    static void Type(const char* psz)
    {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        ASSERT_NE(pInfo, nullptr);
        for (const char* p = psz; *p != '\0'; ++p)
            SendMessageA(pInfo->paneWnd, WM_CHAR, WPARAM(BYTE(*p)), 1);
        (void)VwFlushTypedChars();
    }
    static void Menu(WORD wCommand)
    {
        SendMessageA(g_hWndMain, WM_COMMAND, wCommand, 0);
        Drain();
    }
    static bool Offered(WORD wCommand)
    {
        CQMToken tok(wCommand);
        return TokCheckAvailable(&tok) != 0;
    }
};

// The commands come as the menu sends them: WM_COMMAND to the main frame.
TEST_F(EditClipTest, PasteIsOfferedAfterCopyAndPutsTheCopyInAtTheInsertionPoint)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    Drain();
    Type("ab");
    EXPECT_FALSE(Offered(kCmdEditPaste)) << "nothing copied yet";

    ASSERT_EQ(TokSendIntegers(kCmdPosLineBeg, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdSelectLineEnd, {}), 0);
    Menu(kCmdEditCopy);
    // The selection ends, or the move would carry it on and the paste would replace it.
    ASSERT_EQ(TokSendIntegers(kCmdSelectOff, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdPosDocBottom, {}), 0);

    ASSERT_EQ(TestReadableText(), "ab") << "copying changes nothing";
    EXPECT_TRUE(Offered(kCmdEditPaste));

    Menu(kCmdEditPaste);
    EXPECT_EQ(TestReadableText(), "abab");
    Menu(kCmdEditPaste);
    EXPECT_EQ(TestReadableText(), "ababab") << "the clip stays for the next paste";
}

TEST_F(EditClipTest, CutTakesTheSelectionOutAndPasteBringsItBack)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    Drain();
    Type("abcd");
    ASSERT_EQ(TokSendIntegers(kCmdPosLineBeg, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdPosCharNext, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdSelectCharNext, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdSelectCharNext, {}), 0);
    EXPECT_TRUE(Offered(kCmdEditCut)) << "something is selected";
    Menu(kCmdEditCut);
    EXPECT_EQ(TestReadableText(), "ad");
    EXPECT_FALSE(Offered(kCmdEditCut)) << "nothing is selected after the cut";
    ASSERT_EQ(TokSendIntegers(kCmdPosDocBottom, {}), 0);
    EXPECT_EQ(TestReadableText(), "ad") << "the cursor moves without a selection";
    Menu(kCmdEditPaste);
    EXPECT_EQ(TestReadableText(), "adbc");
}

}  // namespace
