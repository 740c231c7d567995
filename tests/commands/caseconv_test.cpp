// caseconv_test.cpp: upper-case conversion over a selection of fixture text, the text read back.
#include "seltest.h"

#include "commands/caseconv.h"

namespace {

using CaseConv = Selection;

TEST_F(CaseConv, UpperCaseReplacesOnlyTheLettersThatChange)
{
    const BYTES bold = F(kCodeAttrOn, {12});
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> text;
        LONG lFrom, lTo;
        std::initializer_list<BYTES> expected;
    } rows[] = {
        {"letters, digits and punctuation", {Ch("ab1;cD")}, 0, 6, {Ch("AB1;CD")}},
        {"a code inside stays", {Ch("ab"), bold, Ch("cd")}, 0, 5, {Ch("AB"), bold, Ch("CD")}},
        {"only the selected part", {Ch("abcdef")}, 2, 4, {Ch("abCDef")}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Text(row.text, 0);
        ASSERT_EQ(Send(0x0378, {0}), 0);
        ASSERT_EQ(Send(0x8696, {row.lTo, row.lFrom}), 0);
        g_eng.doc.bSelFlags = 0;
        CQMToken tok(0x0019);
        EXPECT_EQ(tok.Send(), 0);
        ExpectText(row.expected);
        EXPECT_NE(g_eng.doc.bSelFlags & kEngSelFlagDamaged, 0) << "the selection is drawn again";
        (void)Send(0x0005, {});
    }
}

TEST_F(CaseConv, ASelectionMadeBackwardsIsWalkedFromItsFirstEnd)
{
    Text({Ch("abcdef")}, 4);
    ASSERT_EQ(Send(0x0378, {0}), 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(1);
    CQMToken tok(0x0019);
    EXPECT_EQ(tok.Send(), 0);
    ExpectText({Ch("aBCDef")});
    EXPECT_EQ(Cursor(), 1u) << "the insertion point goes back to the first end";
}

TEST_F(CaseConv, WithoutASelectionNothingChanges)
{
    Text({Ch("abc")}, 1);
    CQMToken tok(0x0019);
    EXPECT_EQ(tok.Send(), 0);
    ExpectText({Ch("abc")});
}

}  // namespace
