// commentmark_test.cpp: a comment leaves its mark in the page: a code icon at the end of its
// line, inside the page, in page view.
#include "e2etest.h"

#include "docwnd/comments.h"
#include "engine/comments.h"

namespace {

class CommentMark : public EndToEnd {};

// A closed comment after a word: the page shows its icon in the right margin beside the line,
// and the icon is the comment's own box (its colour), not the plain comment bitmap.
TEST_F(CommentMark, PageViewShowsTheCommentIconInTheRightMargin)
{
    ASSERT_EQ(Typed("Words"), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    const LONG lBase = E2EBaselineOf("Words");
    ASSERT_GT(lBase, 0);
    // The page's own edge, a frame line, left out.
    const LONG lPageRight = m_pic->WidthUnits() - 30;
    // The right margin beside the line, up to the page's edge.
    const LONG lLeft = lPageRight - 1100;
    const LONG lTop = lBase - 150;
    const LONG lBottom = lBase + 60;
    EXPECT_EQ(m_pic->Ink(lLeft, lTop, lPageRight, lBottom), 0) << "no comment yet";

    ASSERT_EQ(Command("CommentCreate"), 0);
    ASSERT_EQ(Typed("My remark"), 0);
    CQMToken close(kVwCmdCommentClose);
    ASSERT_EQ(close.Send(), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    m_pic->Save("commentmark-page");
    EXPECT_GT(m_pic->Ink(lLeft, lTop, lPageRight, lBottom), 20) << "the comment's icon beside its line";
    EXPECT_NE(E2EPagePicture::Text().find("Words"), std::string::npos) << E2EPagePicture::Text();
}

} // namespace
