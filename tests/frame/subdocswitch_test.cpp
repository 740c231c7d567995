// subdocswitch_test.cpp: a note being edited in one document window while the user works in
// another: the window keeps its note's editing state, and coming back to it (the Window menu,
// Ctrl+F6) makes the note current again, so that typing goes on in the note.
#include "docframefixture.h"

#include "engine/engstate.h"
#include "engine/subdocs.h"
#include "engine/textstore.h"
#include "support/namedcommands.h"

#include <string>

namespace {

class SubdocSwitchTest : public DocFrameFixture {
protected:
    static DOCSTATE* WindowDocument(HWND hFrame)
    {
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        return pInfo != nullptr && pInfo->view != nullptr ? pInfo->view->hDoc : nullptr;
    }
    static WORD RecordedKind(HWND hFrame)
    {
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        return pInfo != nullptr ? pInfo->subdocKind : WORD(0xFFFF);
    }
    static std::string Title(HWND hFrame)
    {
        char sz[256] = {};
        GetWindowTextA(hFrame, sz, int(sizeof(sz)));
        return sz;
    }
    static void SwitchTo(HWND hFrame)
    {
        Activate(hFrame);
        Drain();
    }
};

TEST_F(SubdocSwitchTest, ANoteLeftForAnotherWindowIsEditedAgainWhenItsWindowComesBack)
{
    const HWND hFirst = OpenFrame();
    ASSERT_NE(hFirst, nullptr);
    DOCSTATE* const hMain = WindowDocument(hFirst);
    ASSERT_NE(hMain, nullptr);
    ASSERT_EQ(TestTypeText("main words"), 0);
    ASSERT_EQ(TestSendCommand("FootnoteCreate"), 0);
    ASSERT_EQ(TestTypeText("note"), 0);
    DOCSTATE* const hNote = g_eng.hDocCurrent;
    ASSERT_NE(hNote, hMain);
    ASSERT_EQ(g_eng.doc.wContextKind, 1) << "the footnote is being edited";
    ASSERT_EQ(RecordedKind(hFirst), 1);
    const DWORD cNote = EngTextLength();

    // A new document's window: the first window keeps its note, open and recorded.
    const HWND hSecond = OpenFrame();
    ASSERT_NE(hSecond, nullptr);
    SwitchTo(hSecond);
    EXPECT_EQ(FrmCurDocWnd(), hSecond);
    EXPECT_EQ(g_eng.hDocCurrent, WindowDocument(hSecond));
    EXPECT_EQ(RecordedKind(hFirst), 1) << "opening another window does not end the first one's note";
    EXPECT_EQ(RecordedKind(hSecond), 0);
    EXPECT_EQ(EngOpenSubDocOfKind(hMain, 1), hNote) << "the note stays open in its document";
    ASSERT_EQ(TestTypeText("other"), 0);
    const DWORD cSecond = EngTextLength();

    // Back in the first window, and back and forth again: typing goes into the note each time.
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        SwitchTo(hFirst);
        EXPECT_EQ(FrmCurDocWnd(), hFirst);
        ASSERT_EQ(g_eng.hDocCurrent, hNote) << "the note is current again";
        EXPECT_EQ(g_eng.doc.wContextKind, 1);
        EXPECT_EQ(g_eng.bSubstructEdit, 1) << "SubstructureExit is available again";
        EXPECT_EQ(RecordedKind(hFirst), 1);
        ASSERT_EQ(TestTypeText("XY"), 0);
        EXPECT_EQ(g_eng.hDocCurrent, hNote);
        EXPECT_EQ(EngTextLength(), cNote + 2 * DWORD(nRound + 1)) << "typed into the note";

        SwitchTo(hSecond);
        ASSERT_EQ(g_eng.hDocCurrent, WindowDocument(hSecond));
        EXPECT_EQ(g_eng.doc.wContextKind, 0) << "the second window edits its main text";
        EXPECT_EQ(EngTextLength(), cSecond) << "nothing typed into the second document";
    }

    // Once the note is closed, coming back to the window finds the main text, and a state still
    // recorded for the note that went is cleared with its title suffix.
    SwitchTo(hFirst);
    EXPECT_NE(Title(hFirst).find("Footnote"), std::string::npos) << Title(hFirst);
    ASSERT_EQ(TestSendCommand("SubstructureExit"), 0);
    EXPECT_EQ(g_eng.hDocCurrent, hMain);
    EXPECT_EQ(EngOpenSubDocOfKind(hMain, 1), nullptr);
    SwitchTo(hSecond);
    SwitchTo(hFirst);
    EXPECT_EQ(g_eng.hDocCurrent, hMain);
    EXPECT_EQ(g_eng.doc.wContextKind, 0);
    EXPECT_EQ(RecordedKind(hFirst), 0);
    EXPECT_EQ(Title(hFirst).find("Footnote"), std::string::npos) << Title(hFirst);
}

}  // namespace
