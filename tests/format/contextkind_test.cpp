// contextkind_test.cpp: the editing context's kind at the cursor, read from the current
// document's state: tables first, then an edited box, then the kind of sub-document.
#include "engine/engstate.h"
#include "format/cmdseams.h"

#include <gtest/gtest.h>

namespace {

// Checks how FmtContextKind ranks the things that can hold the cursor. No document is built: the
// tests write the table state, sub-document kind, document mode and edited box straight into g_eng
// and compare the kind returned. Because that state is global, Reset runs before and after each
// test.
class ContextKind : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // Reset makes g_eng.doc current again, so the pointer has to be cleared after it, not before.
    void TearDown() override { Reset(); g_eng.pDocCur = nullptr; }
    static void Reset()
    {
        g_eng.pDocCur = &g_eng.doc;
        g_eng.pEditedBox = nullptr;
        g_eng.doc.wContextKind = 0;
        g_eng.doc.bTableState = 0;
        g_eng.doc.bDocMode = 0;
    }
};

TEST_F(ContextKind, FollowsTheTextTheCursorIsIn)
{
    ENGEDITEDBOX box{3, 0};
    // The rows with two conditions set fix the precedence: a table wins over header 3 and over an
    // edited box. Web mode changes the answer for main text only, as header 3 stays a header. Kind
    // 9 falls back to main text.
    struct ROW {
        const char* name;
        WORD wSubDoc;
        BYTE bTable;
        DWORD dwDocMode;
        bool fBox;
        WORD wKind;
    } rows[] = {
        {"plain main text", 0, 0, 0, false, kFmtCtxMain},
        {"inside a table cell", 0, kEngTableIn, 0, false, kFmtCtxTable},
        {"inside a floating cell", 0, kEngTableFloatingCell, 0, false, kFmtCtxTable},
        {"a table selection shown is not a table", 0, kEngTableSelShown, 0, false, kFmtCtxMain},
        {"a table inside a header", 3, kEngTableIn, 0, false, kFmtCtxTable},
        {"header A", 3, 0, 0, false, kFmtCtxHeader},
        {"header B", 4, 0, 0, false, kFmtCtxHeader},
        {"footer A", 5, 0, 0, false, kFmtCtxFooter},
        {"footer B", 6, 0, 0, false, kFmtCtxFooter},
        {"a footnote", 1, 0, 0, false, kFmtCtxFootnote},
        {"a note of kind 14", 14, 0, 0, false, kFmtCtxFootnote},
        {"an endnote", 2, 0, 0, false, kFmtCtxEndnote},
        {"watermark A", 7, 0, 0, false, kFmtCtxWatermark},
        {"watermark B", 8, 0, 0, false, kFmtCtxWatermark},
        {"a comment", 13, 0, 0, false, kFmtCtxComment},
        {"a box's content", 12, 0, 0, false, kFmtCtxBox},
        {"a box being edited", 0, 0, 0, true, kFmtCtxBox},
        {"a table inside a box being edited", 0, kEngTableIn, 0, true, kFmtCtxTable},
        {"a web document's main text", 0, 0, kEngDocModeWeb, false, kFmtCtxWebMain},
        {"a web document's header", 3, 0, kEngDocModeWeb, false, kFmtCtxHeader},
        {"another sub-document kind", 9, 0, 0, false, kFmtCtxMain},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.doc.wContextKind = row.wSubDoc;
        g_eng.doc.bTableState = row.bTable;
        g_eng.doc.bDocMode = row.dwDocMode;
        // The box is a local of this test; the last row sets the pointer back to null, so g_eng
        // does not keep its address.
        g_eng.pEditedBox = row.fBox ? &box : nullptr;
        // The buffer starts as "xx", so reading it back empty proves that the call wrote the
        // terminator.
        char szText[8] = {'x', 'x', 0};
        EXPECT_EQ(FmtContextKind(szText, sizeof szText), row.wKind);
        EXPECT_STREQ(szText, "") << "no context carries a position text";
    }
}

TEST_F(ContextKind, WithoutACurrentDocumentIsTheMainText)
{
    // With a current document these values would give the table kind, so the main text result
    // shows they are not consulted. The call also accepts a null buffer of size 0.
    g_eng.doc.bTableState = kEngTableIn;
    g_eng.doc.wContextKind = 3;
    g_eng.pDocCur = nullptr;
    EXPECT_EQ(FmtContextKind(nullptr, 0), kFmtCtxMain);
}

}   // namespace
