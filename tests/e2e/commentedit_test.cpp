// commentedit_test.cpp: a comment as a user meets it: Insert > Comment opens the comment for
// typing, its bar's Close brings the insertion point back to the main text, and the text's own
// line width comes back with it.
#include "e2etest.h"

#include "docwnd/comments.h"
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

} // namespace
