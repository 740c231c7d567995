// wholedocument_test.cpp: the application variables that select the whole document for a
// moment: its text (0xC069) and its size (0xC06C), with the selection and the insertion point
// put back; and the selected text's size (0xC036).
#include "commands/seltest.h"

#include "core/appvariables.h"
#include "core/dispatch.h"

#include <cstring>
#include <string>

namespace {

// SelectAll as the window layer will run it: the insertion point to the top, a character
// selection, the insertion point to the end.
int SelectAllForTest(CQMToken* /*pToken*/)
{
    CQMToken off(0x0005);
    (void)SelectOff(&off);
    while (FmtCodeRetreat() != 0) {
    }
    CQMToken on(0x0003);
    (void)on.SetParamCount(1);
    (void)on.SetParamInteger(0, 1);
    (void)SelectOn(&on);
    while (FmtCodeAdvance() != 0) {
    }
    EdtExtendSelection();
    EdtRefreshCursor();
    return 0;
}

class WholeDocument : public Selection {
protected:
    // The variable's result: its kind and value, or its 16-bit text.
    struct RESULT {
        DWORD dwKind = 0;
        LONG lValue = 0;
        std::u16string text;
    };
    static RESULT Eval(WORD wNumber, DWORD dwOrigin = kTokOriginProgram)
    {
        CQMToken tok(wNumber);
        tok.SetInternal(dwOrigin);
        EXPECT_EQ(CmdEvalAppEnvVariable(&tok), 0);
        RESULT r;
        EXPECT_GE(tok.m_cbResult, kTokResultBaseSize);
        if (tok.m_cbResult < kTokResultBaseSize)
            return r;
        std::memcpy(&r.dwKind, tok.m_pResult + kTokResultKindAt, 4);
        std::memcpy(&r.lValue, tok.m_pResult + kTokResultValueAt, 4);
        if (r.dwKind == kTokResultWideText) {
            const WORD cch = WORD(r.lValue);
            for (WORD i = 0; i < cch; ++i)
                r.text.push_back(char16_t(tok.m_pResult[kTokResultDataAt + 2 * i] | tok.m_pResult[kTokResultDataAt + 2 * i + 1] << 8));
        }
        return r;
    }
};

TEST_F(WholeDocument, TheTextOfTheWholeDocumentLeavesTheInsertionPoint)
{
    CTokTestHandler selectAll(0x8138, SelectAllForTest);
    Text({Ch("hello world")}, 4);
    const RESULT r = Eval(0xC069);
    EXPECT_EQ(r.dwKind, kTokResultWideText);
    EXPECT_EQ(r.text, u"hello world");
    EXPECT_EQ(Cursor(), 4u) << "the insertion point is back";
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "no selection before, none after";
}

TEST_F(WholeDocument, ASelectionComesBackWithItsKindAndBothEnds)
{
    CTokTestHandler selectAll(0x8138, SelectAllForTest);
    Text({Ch("hello world")}, 2);
    ASSERT_EQ(Send(0x0378, {0}), 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(5);
    const WORD wKind = g_eng.doc.wSelection;
    ASSERT_NE(wKind, 0);
    g_eng.doc.wSelPrevKind = 0;   // nothing to reselect before
    EXPECT_EQ(Eval(0xC036).lValue, 6) << "the selection's own text, llo, in bytes";
    const RESULT r = Eval(0xC069);
    EXPECT_EQ(r.text, u"hello world");
    EXPECT_EQ(g_eng.doc.wSelection, wKind);
    EXPECT_EQ(AnchorAt(), 2u);
    EXPECT_EQ(InsertAt(), 5u);
    EXPECT_EQ(Eval(0xC036).lValue, 6) << "and the same selection is measured again";
    EXPECT_EQ(g_eng.doc.wSelPrevKind, 0) << "what the user could reselect before is kept";
}

TEST_F(WholeDocument, TheSizeOfTheWholeDocumentCountsFromTheTopToTheEnd)
{
    CTokTestHandler selectAll(0x8138, SelectAllForTest);
    // The insertion point in the middle: a measure from the top to it would give 6.
    Text({Ch("hello world")}, 6);
    EXPECT_EQ(Eval(0xC06C).lValue, 22) << "in bytes";
    EXPECT_EQ(Cursor(), 6u);
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    EXPECT_EQ(Eval(0xC06C, kTokOriginLinkWindow).lValue, 11) << "halved for the link window's tokens";
}

} // namespace
