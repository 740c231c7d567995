// commentedit_test.cpp: a comment as a user meets it: Insert > Comment opens the comment for
// typing, its bar's Close brings the insertion point back to the main text after the comment's
// code, and the text typed then goes into the document.
#include "e2etest.h"

#include "docwnd/comments.h"
#include "frame/docwndinfo.h"

namespace {

class CommentEdit : public EndToEnd {};

TEST_F(CommentEdit, CloseLeavesTheCommentAndTypingGoesOnInTheText)
{
    ASSERT_EQ(Typed("Words"), 0);
    ASSERT_EQ(Command("CommentCreate"), 0);
    EXPECT_EQ(VwSubdocKindForMenu(), kSubdocComment);
    ASSERT_EQ(Typed("Note"), 0);
    CQMToken close(kVwCmdCommentClose);
    EXPECT_EQ(close.Send(), 0);
    EXPECT_EQ(VwSubdocKindForMenu(), 0);
    ASSERT_EQ(Typed(" more"), 0);
    EXPECT_NE(VisibleLetters().find("Words"), std::string::npos) << VisibleLetters();
    EXPECT_NE(VisibleLetters().find("more"), std::string::npos) << VisibleLetters();
    EXPECT_EQ(VisibleLetters().find("Note"), std::string::npos) << VisibleLetters();
}

} // namespace
