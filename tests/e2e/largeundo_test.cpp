// largeundo_test.cpp: a whole document deleted and brought back by Undo, and deleted again by
// Redo. The deleted codes stay in the text between one pair of deletion brackets; a long enough
// document takes more than 64 KB of text, and the replay walks the whole of it.
#include "e2etest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace largeundo {

// The characters of a text, its codes and their data left out.
std::string Letters(const std::vector<BYTE>& text)
{
    return E2EBoxState(text, 0).letters;
}

struct UndoCase {
    const char* name;
    int cParagraphs;   // each of about 300 characters
    bool bPastSixtyFourKilobytes;
};

class LargeUndo : public EndToEnd, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(LargeUndo, SelectAllDeleteIsUndoneAndRedoneWhole)
{
    std::string text;
    for (int p = 0; p < GetParam().cParagraphs; ++p) {
        text += "Paragraph " + std::to_string(p);
        for (int w = 0; w < 50; ++w)
            text += " word" + std::to_string(w);
        text += ".|";
    }
    ASSERT_EQ(Typed(text.c_str()), 0);
    FormatDocument();
    const std::string before = Letters(Visible(g_eng.hDocCurrent));
    ASSERT_GT(before.size(), 100u * size_t(GetParam().cParagraphs));

    ASSERT_EQ(Command("SelectAll"), 0);
    ASSERT_EQ(Command("DeleteCharNext"), 0);
    FormatDocument();
    EXPECT_EQ(Letters(Visible(g_eng.hDocCurrent)), "");
    if (GetParam().bPastSixtyFourKilobytes) {
        ASSERT_GT(EngTextLength(), 0x10000u) << "the text the replay walks is past 64 KB";
    }

    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    EXPECT_EQ(Letters(Visible(g_eng.hDocCurrent)), before) << "every paragraph comes back, in its order";

    ASSERT_EQ(Command("Redo"), 0);
    FormatDocument();
    EXPECT_EQ(Letters(Visible(g_eng.hDocCurrent)), "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeUndo,
                         ::testing::Values(UndoCase{"AFewParagraphs", 3, false},
                                           UndoCase{"ManyPages", 40, false},
                                           UndoCase{"PastSixtyFourKilobytesOfText", 240, true}),
                         [](const ::testing::TestParamInfo<UndoCase>& i) { return std::string(i.param.name); });

}  // namespace largeundo
