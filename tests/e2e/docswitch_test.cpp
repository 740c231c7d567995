// docswitch_test.cpp: going back to a document after another one was current, or after another
// one was closed: the insertion point's place on its line is the document's own, whatever the
// other document's line left in the formatter's running state.
#include "e2etest.h"

#include "format/cursorx.h"

namespace docswitch {

class DocSwitch : public EndToEnd, public ::testing::WithParamInterface<bool> {};

TEST_P(DocSwitch, TheCursorsPlaceComesBackWithItsDocument)
{
    const bool fClose = GetParam();
    ASSERT_EQ(Typed("Hello world here."), 0);
    FormatDocument();
    DOCSTATE* hFirst = g_eng.hDocCurrent;
    const LONG xFirst = FmtCursorX();
    ASSERT_GT(xFirst, 1200);
    DOCSTATE* hOther = Create();
    ASSERT_NE(hOther, nullptr);
    ASSERT_EQ(Typed(fClose ? "" : "Other"), 0);
    FormatDocument();
    ASSERT_NE(FmtCursorX(), xFirst);
    if (fClose) {
        Forget(hOther);
        EngReleaseDocument(hOther);
    }
    ASSERT_NE(EngSelectDocument(hFirst), nullptr);
    EXPECT_EQ(FmtCursorX(), xFirst);
    ASSERT_EQ(TestTypeText("X"), 0);
    EXPECT_GT(FmtCursorX(), xFirst);
    EXPECT_LT(FmtCursorX(), xFirst + 240) << "one letter further";
}

INSTANTIATE_TEST_SUITE_P(AfterAnother, DocSwitch, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Closed" : "Current"; });

}  // namespace docswitch
