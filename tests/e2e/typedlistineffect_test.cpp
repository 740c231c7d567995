// typedlistineffect_test.cpp: the list a typed marker starts is the outline in effect in the
// paragraphs typed after it: the numbers its first level has reached, its format, and the
// resume-or-create question that choosing the same list again asks.
#include "typedlistfixture.h"

#include "codes/bulletsheet.h"
#include "codes/lastlist.h"
#include "commands/autoformat.h"
#include "dialogs/21/runseams.h"
#include "engine/engstate.h"
#include "engine/outlineinfo.h"
#include "support/resumecreateanswer.h"
#include "support/seamcalls.h"

#include <string>

namespace {

class TypedListInEffect : public TypedListTest {
protected:
    static std::u16string Str(const WCHAR16* pwz)
    {
        std::u16string s;
        for (int i = 0; i < kEngOutlineInfoChars && pwz[i] != 0; ++i)
            s.push_back(char16_t(pwz[i]));
        return s;
    }
};

TEST_F(TypedListInEffect, TheListTypedIsInEffectInItsItemsAndChoosingItAgainAsks)
{
    STYOUTLINEINFO info{};
    ASSERT_EQ(Typed("intro"), 0);
    EXPECT_EQ(StyOutlineCurrentInfo(&info), 0) << "no list yet";
    ASSERT_EQ(Command("EnterKey"), 0);
    ASSERT_EQ(Typed("1."), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(Typed("First"), 0);
    ASSERT_EQ(StyOutlineCurrentInfo(&info), 1) << "in the first item";
    EXPECT_EQ(Str(info.aszFormats[0]), u"1.");
    EXPECT_EQ(info.abKinds[0], 0) << "arabic numbers";
    EXPECT_EQ(info.awNumbers[0], 1);
    EXPECT_FALSE(info.fBullets);
    ASSERT_EQ(Command("EnterKey"), 0);
    ASSERT_EQ(Typed("Second"), 0);
    ASSERT_EQ(StyOutlineCurrentInfo(&info), 1) << "in the second item";
    EXPECT_EQ(info.awNumbers[0], 2) << "the number the first level has reached";

    // The list the cursor is in, chosen again (the bullets and numbering sheet): asked whether to
    // resume it or start a new one; another list is started without a question.
    LASTLISTSTYLE request{};
    request.name = Str(info.szName);
    ResumeCreateAnswer question;
    question.Answer(0x3F3);
    EXPECT_EQ(StyListResumeOrCreate(&request), 1);
    EXPECT_EQ(question.Asked(), 1u);
    EXPECT_EQ(request.bApplyMode, kStyApplyResume);
    request.name = u"Another";
    question.Answer(0x3F3);
    EXPECT_EQ(StyListResumeOrCreate(&request), 1);
    EXPECT_EQ(question.Asked(), 0u);
    EXPECT_EQ(request.bApplyMode, kStyApplyCreate);
}

}  // namespace
