// keysentence_test.cpp: the sentence keys on a real selection: SelectSentence selects the
// sentence at the insertion point, SelectSentencePrevious grows it to the sentence before.
#include "seltest.h"

#include "commands/keycommands.h"

#include <gtest/gtest.h>

namespace {

class KeySentence : public Selection {};

TEST_F(KeySentence, SentenceKeysSelectWholeSentences)
{
    Text({Ch("One. Two. Three.")}, 12);
    CQMToken sentence(0x8209);
    EXPECT_EQ(CmdSelectKey(&sentence), 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelSentence);
    EXPECT_EQ(AnchorAt(), 10u) << "the sentence holding the insertion point";
    EXPECT_EQ(InsertAt(), 16u);
    EXPECT_EQ(g_eng.doc.fCleanUpSpaces, 1u);

    Text({Ch("One. Two. Three.")}, 12);
    CQMToken previous(0x820F);
    EXPECT_EQ(CmdSelectKey(&previous), 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelSentence);
    EXPECT_EQ(AnchorAt(), 10u);
    EXPECT_EQ(InsertAt(), 5u) << "the insertion point goes to the previous sentence's start";
}

}  // namespace
