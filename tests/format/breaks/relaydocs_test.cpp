// relaydocs_test.cpp: two documents formatted in turn: the paragraph one of them is laying out
// anew (a soft return taken back) stays its own, whatever the other document's formatting does.
#include "engine/doctest.h"

#include "engine/textstore.h"
#include "format/breaks/relay.h"
#include "format/codestep.h"

#include <gtest/gtest.h>

namespace {

class RelayDocs : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_hA = Create();
        ASSERT_NE(m_hA, nullptr);
        m_hB = Create();
        ASSERT_NE(m_hB, nullptr);
    }
    void TearDown() override
    {
        g_fmt = FMTSTATE{};
        DocTest::TearDown();
    }
    static void Select(DOCSTATE* h) { ASSERT_NE(EngSelectDocument(h), nullptr); }
    // Puts two paragraphs, "b" and "c", into the current document and formats it from the top to
    // its end.
    static void TypeAndFormatTwoParagraphs()
    {
        const BYTES text = Ch("b\xCC" "c\xCC");
        EngInsertBytes(text.data(), DWORD(text.size()), 0);
        for (int i = 0; i < 200 && !EngTextCursorAtEnd(); ++i)
            FmtCodeAdvance();
        ASSERT_TRUE(EngTextCursorAtEnd()) << "formatting the text did not reach its end";
    }
    DOCSTATE* m_hA = nullptr;
    DOCSTATE* m_hB = nullptr;
};

// A pull-up begun in one document is neither seen in another nor ended by the other's paragraph
// ends: each document finds its own state when it is selected again.
TEST_F(RelayDocs, EachDocumentKeepsItsOwnPullUp)
{
    Select(m_hA);
    FmtSetRelayParagraph(true);

    Select(m_hB);
    EXPECT_FALSE(FmtRelayingParagraph()) << "a document formatted next starts without the other's pull-up";
    // B begins a pull-up of its own and formats through its paragraph's end, which ends it.
    FmtSetRelayParagraph(true);
    TypeAndFormatTwoParagraphs();
    EXPECT_FALSE(FmtRelayingParagraph()) << "the hard return ends B's pull-up";

    Select(m_hA);
    EXPECT_TRUE(FmtRelayingParagraph()) << "A's paragraph is still to be laid out anew";
    FmtSetRelayParagraph(false);
    Select(m_hB);
    FmtSetRelayParagraph(true);
    Select(m_hA);
    EXPECT_FALSE(FmtRelayingParagraph()) << "ending A's pull-up and starting B's leave A's state its own";
    Select(m_hB);
    EXPECT_TRUE(FmtRelayingParagraph());
}

}  // namespace
