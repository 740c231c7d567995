// commentedit_test.cpp: a comment as a user meets it: Insert > Comment opens the comment for
// typing, its bar's Close brings the insertion point back to the main text, and the text's own
// line width comes back with it.
#include "e2etest.h"

#include "docwnd/comments.h"
#include "engine/textstore.h"
#include "engine/comments.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"

namespace {

class CommentEdit : public EndToEnd {};

TEST_F(CommentEdit, CloseLeavesTheCommentAndTypingGoesOnInTheText)
{
    ASSERT_EQ(Typed("Words"), 0);
    const LONG lWidth = g_fmt.lAvailWidth;
    const LONG lRight = g_fmt.lRightLimit;
    ASSERT_EQ(Command("CommentCreate"), 0);
    EXPECT_EQ(VwSubdocKindForMenu(), kSubdocComment);
    ASSERT_EQ(Typed("Note"), 0);
    CQMToken close(kVwCmdCommentClose);
    EXPECT_EQ(close.Send(), 0);
    EXPECT_EQ(VwSubdocKindForMenu(), 0);
    // The comment's narrow width stays with the comment.
    EXPECT_EQ(g_fmt.lAvailWidth, lWidth);
    EXPECT_EQ(g_fmt.lRightLimit, lRight);
    ASSERT_EQ(Typed(" more"), 0);
    EXPECT_NE(VisibleLetters().find("Words"), std::string::npos) << VisibleLetters();
    EXPECT_NE(VisibleLetters().find("more"), std::string::npos) << VisibleLetters();
    EXPECT_EQ(VisibleLetters().find("Note"), std::string::npos) << VisibleLetters();
}

// A comment made and closed, with a text of its own or none: what is typed after the close
// follows the comment's code, and the text is drawn again in page view and in draft view.
TEST_F(CommentEdit, AfterCloseTheTextIsDrawnAndTypingFollowsTheComment)
{
    struct ROW {
        const char* name;
        const char* pszComment;   // typed into the comment; empty for a comment left empty
    };
    const ROW rows[] = {{"with text", "Note"}, {"empty", ""}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(Create(), nullptr);
        ASSERT_EQ(Typed("Words"), 0);
        ASSERT_EQ(Command("CommentCreate"), 0);
        ASSERT_EQ(VwSubdocKindForMenu(), kSubdocComment);
        if (*r.pszComment != 0) {
            ASSERT_EQ(Typed(r.pszComment), 0);
        }
        CQMToken close(kVwCmdCommentClose);
        ASSERT_EQ(close.Send(), 0);
        ASSERT_EQ(VwSubdocKindForMenu(), 0);
        // The insertion point stands after the comment's code.
        EXPECT_EQ(EngCodePeekBack(), kEngCommentCode);
        ASSERT_EQ(Typed(" more"), 0);
        const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
        const std::string all(text.begin(), text.end());
        // The code opens with its group and subgroup bytes.
        const size_t iCode = all.find("\xD4\x1D");
        const size_t iMore = all.find("more");
        ASSERT_NE(iCode, std::string::npos) << testing::PrintToString(text);
        ASSERT_NE(iMore, std::string::npos) << testing::PrintToString(text);
        EXPECT_EQ(all.find("Words"), 0u) << testing::PrintToString(text);
        EXPECT_LT(iCode, iMore) << "the typed text follows the comment's code: " << testing::PrintToString(text);
        FormatDocument();
        for (WORD wView : {kVwViewPage, kVwViewDraft}) {
            SCOPED_TRACE(wView == kVwViewPage ? "page view" : "draft view");
            m_pic->Draw(wView);
            EXPECT_NE(E2EPagePicture::Text().find("Words"), std::string::npos) << E2EPagePicture::Text();
            EXPECT_NE(E2EPagePicture::Text().find("more"), std::string::npos) << E2EPagePicture::Text();
        }
    }
}

// A comment closed and opened again with CommentEdit, from the insertion point after its code,
// holds the text typed into it, and leaving it again shows the document's text.
TEST_F(CommentEdit, ReopenedCommentHoldsItsText)
{
    ASSERT_EQ(Typed("Words"), 0);
    ASSERT_EQ(Command("CommentCreate"), 0);
    ASSERT_EQ(Typed("Note"), 0);
    CQMToken close(kVwCmdCommentClose);
    ASSERT_EQ(close.Send(), 0);
    ASSERT_EQ(VwSubdocKindForMenu(), 0);
    ASSERT_EQ(Command("CommentEdit"), 0);
    ASSERT_EQ(VwSubdocKindForMenu(), kSubdocComment);
    EXPECT_EQ(VisibleLetters(), "Note");
    CQMToken closeAgain(kVwCmdCommentClose);
    ASSERT_EQ(closeAgain.Send(), 0);
    ASSERT_EQ(VwSubdocKindForMenu(), 0);
    EXPECT_EQ(VisibleLetters().find("Note"), std::string::npos) << VisibleLetters();
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    EXPECT_NE(E2EPagePicture::Text().find("Words"), std::string::npos) << E2EPagePicture::Text();
}

} // namespace
