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

// Draft view: a comment after a line's words shows as a box between that line and the next,
// in the room the layout leaves below the line; the line's text on both sides of the comment
// stays on the line, uncovered, and the next line stands below the box.
TEST_F(CommentMark, DraftViewShowsTheCommentBetweenItsLineAndTheNext)
{
    ASSERT_EQ(Typed("First line of text here."), 0);
    ASSERT_EQ(Command("HardReturn"), 0);
    ASSERT_EQ(Typed("Second line words"), 0);
    ASSERT_EQ(Command("CommentCreate"), 0);
    ASSERT_EQ(Typed("My remark"), 0);
    CQMToken close(kVwCmdCommentClose);
    ASSERT_EQ(close.Send(), 0);
    ASSERT_EQ(Typed(" after"), 0);
    ASSERT_EQ(Command("HardReturn"), 0);
    ASSERT_EQ(Typed("Third"), 0);
    FormatDocument();
    m_pic->Draw(kVwViewDraft);
    const DSPLINE second = E2ERecord<DSPLINE>(kDspListLines, 1);
    const DSPLINE third = E2ERecord<DSPLINE>(kDspListLines, 2);
    const LONG lSecondBottom = second.topNormal + second.heightNormal;
    ASSERT_GT(third.topNormal, lSecondBottom) << "the layout leaves the comment's room below its line";
    // The words after the comment are drawn on the comment's line.
    const LONG lBase = E2EBaselineOf("Second");
    ASSERT_GT(lBase, 0) << E2EPagePicture::Text();
    EXPECT_EQ(E2EBaselineOf("after"), lBase) << E2EPagePicture::Text();
    EXPECT_GT(E2EBaselineOf("Third"), third.topNormal) << E2EPagePicture::Text();
    // The right part of the line's band, past its words, stays paper: no box over the line.
    const LONG lRight = m_pic->WidthUnits() / 2;
    EXPECT_EQ(m_pic->Ink(lRight, second.topNormal + 20, m_pic->WidthUnits() - 100, lSecondBottom - 20), 0)
        << "the comment's box covers its line";
    // The box fills the room between the lines.
    EXPECT_GT(m_pic->Ink(lRight, lSecondBottom + 40, m_pic->WidthUnits() - 100, third.topNormal - 40), 1000)
        << "no comment box between the lines";
}

} // namespace
