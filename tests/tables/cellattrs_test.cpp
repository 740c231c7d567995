// cellattrs_test.cpp: the cell attributes the attribute commands read and write at the insertion
// point, whether a selection is exactly a cell's text, and a table selection's attributes.
#include "tabletest.h"

#include "commands/selqueries.h"
#include "core/token.h"
#include "engine/markers.h"
#include "engine/selkinds.h"
#include "format/handlers/codeattrs.h"
#include "tables/cellattrs.h"
#include "tables/fmtcmds.h"

#include <string>

namespace {

constexpr WORD kCatItalic = 0x0100;
constexpr WORD kCatBold = 0x1000;

// The 0x84 item: flags, justification, vertical alignment, attributes, second attributes.
BYTES CatFormat(BYTE bFlags, WORD wAttr)
{
    return {0x84, bFlags, 0, 0, BYTE(wAttr), BYTE(wAttr >> 8), 0, 0, 0x84};
}

class CellAttrs : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
        TblResetFormatStage();
    }
    void TearDown() override
    {
        g_eng.doc.wSelection = 0;
        TableTextTest::TearDown();
    }
    // "ab", a hard return, a table of two rows of two cells "rRcC" whose first column is italic
    // and whose cell (0, 1) is bold by its own word, then "z"; the insertion point in (0, 0).
    void Table()
    {
        BYTES items{0, 0};
        const BYTES f = CatFormat(0x01, kCatBold);
        items.insert(items.end(), f.begin(), f.end());
        std::vector<BYTES> parts{Ch("ab"), B(0xCC), Head(2), B(0xC5), Ch("r0c0"), V(0xD0, 0x0A, 0, items),
                                 Ch("r0c1"), B(0xC5), Ch("r1c0"), B(0xC6), Ch("r1c1"), B(0xBF), Ch("z")};
        BYTES all;
        for (const BYTES& b : parts)
            all.insert(all.end(), b.begin(), b.end());
        Begin({all});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        CQMToken italic(0x02BC);
        (void)italic.SetParamCount(1);
        (void)italic.SetParamInteger(0, 8);
        ASSERT_EQ(TableColumnAttributeOn(&italic), 0);
        TblCloseEditGroup(0x300);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    static BYTES CellItem(int iRow, int iColumn)
    {
        EXPECT_EQ(TblGotoCell(WORD(iRow), WORD(iColumn)), 0);
        FMTCODEATTRS a{};
        const FMTCODEITEM* p = FmtReadCodeAttrs(&a) ? FmtFindCodeAttr(a, 0x84) : nullptr;
        return p == nullptr ? BYTES{} : p->bytes;
    }
    // The offset of the first occurrence of the characters s in the text.
    DWORD Find(const std::string& s) const
    {
        const BYTES t = Text();
        const BYTES want = Ch(s);
        for (size_t i = 0; i + want.size() <= t.size(); ++i)
            if (std::equal(want.begin(), want.end(), t.begin() + long(i)))
                return DWORD(i);
        ADD_FAILURE() << s << " not in the text";
        return 0;
    }
    // A character selection from dwFrom to dwTo, the insertion point at dwTo.
    void Select(DWORD dwFrom, DWORD dwTo)
    {
        EngTextMoveRawTo(dwFrom);
        g_eng.doc.hSelAnchor = EngMarkSave();
        EngTextMoveRawTo(dwTo);
        g_eng.doc.hSavedInsertMark = EngMarkSave();
        g_eng.doc.wSelection = kSelChar;
    }
    void Unselect()
    {
        EngMarkFree(g_eng.doc.hSelAnchor);
        EngMarkFree(g_eng.doc.hSavedInsertMark);
        g_eng.doc.hSelAnchor = g_eng.doc.hSavedInsertMark = 0;
        g_eng.doc.wSelection = 0;
    }
};

TEST_F(CellAttrs, TheCursorsCellAnswersTheWordInEffectAndWhetherItFollowsItsColumn)
{
    Table();
    struct ROW {
        const char* name;
        int iRow, iColumn;
        WORD wMask, wFlags;
    } rows[] = {
        {"a cell of the italic column follows it", 0, 0, kCatItalic, kTblCellInheritAttrs},
        {"a cell with its own bold word", 0, 1, kCatBold, 0},
        {"a plain cell of a plain column", 1, 1, 0, kTblCellInheritAttrs},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TblGotoCell(WORD(r.iRow), WORD(r.iColumn)), 0);
        WORD wMask = 0xFFFF, wFlags = 0xFFFF;
        EXPECT_TRUE(TblCursorCellAttrs(&wMask, &wFlags));
        EXPECT_EQ(wMask, r.wMask);
        EXPECT_EQ(wFlags, r.wFlags);
    }
    // Outside the table: no cell.
    TblLeaveTable();
    EngTextMoveRawTo(1);
    WORD wMask = 1, wFlags = 1;
    EXPECT_FALSE(TblCursorCellAttrs(&wMask, &wFlags));
    EXPECT_EQ(wMask, 0);
    EXPECT_EQ(wFlags, 0);
}

TEST_F(CellAttrs, AWrittenBackWordBecomesTheCellsOwnAndFollowingTheColumnDropsIt)
{
    Table();
    // Italic switched off in a cell that follows the italic column: the cell keeps a plain word
    // of its own, so it no longer shows the column's italic.
    TblWriteCursorCellAttrs(0, 0);
    EXPECT_EQ(CellItem(0, 0), CatFormat(0x01, 0));
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    WORD wMask = 0xFFFF, wFlags = 0xFFFF;
    ASSERT_TRUE(TblCursorCellAttrs(&wMask, &wFlags));
    EXPECT_EQ(wMask, 0);
    EXPECT_EQ(wFlags, 0);
    EXPECT_EQ(g_tblFmtStage.wChanges, 0) << "the stage is empty after the write";
    // Following the column again: the cell's item goes and the column's italic is in effect.
    TblWriteCursorCellAttrs(kCatBold, kTblCellInheritAttrs);
    EXPECT_EQ(CellItem(0, 0), BYTES{});
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_TRUE(TblCursorCellAttrs(&wMask, &wFlags));
    EXPECT_EQ(wMask, kCatItalic);
    EXPECT_EQ(wFlags, kTblCellInheritAttrs);
    // Bold dropped from the bold cell keeps the rest of its word; the other cells are untouched.
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    TblWriteCursorCellAttrs(kCatItalic, 0);
    EXPECT_EQ(CellItem(0, 1), CatFormat(0x01, kCatItalic));
    EXPECT_EQ(CellItem(1, 1), BYTES{});
    EXPECT_EQ(CellItem(1, 0), BYTES{});
}

TEST_F(CellAttrs, ASelectionIsACellsTextOnlyWhenBothEndsTouchTheCellsBounds)
{
    Table();
    const DWORD dwCell = Find("r1c0");
    struct ROW {
        const char* name;
        DWORD dwFrom, dwTo;
        BOOL fWant;
    } rows[] = {
        {"the whole text of the cell", dwCell, dwCell + 4, TRUE},
        {"one character short at the end", dwCell, dwCell + 3, FALSE},
        {"starting one character in", dwCell + 1, dwCell + 4, FALSE},
        {"the last cell's text, ended by the table's end", Find("r1c1"), Find("r1c1") + 4, TRUE},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TblGotoCell(1, 0), 0);
        Select(r.dwFrom, r.dwTo);
        const DWORD dwHere = EngTextCursorOffset();
        EXPECT_EQ(TblSelectionIsCellText(), r.fWant);
        EXPECT_EQ(EngTextCursorOffset(), dwHere) << "the insertion point stays";
        Unselect();
    }
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_FALSE(TblSelectionIsCellText()) << "no selection";
}

TEST_F(CellAttrs, ATableSelectionAnswersTheUnionOfItsCellsAttributes)
{
    Table();
    struct ROW {
        const char* name;
        int iAnchorRow, iAnchorColumn, iRow, iColumn;
        DWORD dwWant;
    } rows[] = {
        {"all four cells", 0, 0, 1, 1, DWORD(kCatItalic | kCatBold)},
        {"the second column", 0, 1, 1, 1, DWORD(kCatBold)},
        {"the second row", 1, 0, 1, 1, DWORD(kCatItalic)},
        {"the plain cell alone", 1, 1, 1, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TblGotoCell(WORD(r.iRow), WORD(r.iColumn)), 0);
        g_eng.doc.wSelection = kSelCell;
        g_fmt.iAnchorRow = r.iAnchorRow;
        g_fmt.iAnchorColumn = r.iAnchorColumn;
        const DWORD dwHere = EngTextCursorOffset();
        EXPECT_EQ(TblSelectionAttrs(), r.dwWant);
        EXPECT_EQ(EdtGetSelectionAttrs(), r.dwWant) << "the selection query asks the cells";
        EXPECT_EQ(EngTextCursorOffset(), dwHere) << "the insertion point stays";
        EXPECT_EQ(TblCurrentRow(), WORD(r.iRow));
        EXPECT_EQ(TblCurrentColumn(), WORD(r.iColumn));
        g_eng.doc.wSelection = 0;
    }
}

}  // namespace
