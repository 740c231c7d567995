// texttotable_test.cpp: selected lines of delimited fields and merge records turned into a table:
// the column count, the cells and the joins of short rows, the delimiters that stay text, and the
// command reached through the dispatcher.
#include "tabletest.h"

#include "../support/seamcalls.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "engine/codes.h"
#include "format/breaks/columns.h"
#include "format/handlers/codeattrs.h"
#include "tables/texttotable.h"

#include <string>

namespace {

BYTES TtCat(std::initializer_list<BYTES> parts)
{
    BYTES all;
    for (const BYTES& b : parts)
        all.insert(all.end(), b.begin(), b.end());
    return all;
}

const BYTES kTtTab = V(0xE0, 0x11);

class TextToTable : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        g_eng.pDocCur = nullptr;
    }
    void TearDown() override
    {
        EndSelection();
        TableTextTest::TearDown();
    }
    void EndSelection()
    {
        if (g_eng.doc.wSelection != 0) {
            EngMarkFree(g_eng.doc.hSelAnchor);
            EngMarkFree(g_eng.doc.hSavedInsertMark);
        }
        g_eng.doc.wSelection = 0;
        g_eng.doc.hSelAnchor = g_eng.doc.hSavedInsertMark = kEngMarkNone;
    }
    static BYTE MarkAt(DWORD dwOffset)
    {
        const DWORD c = EngTextCursorOffset();
        EngTextMoveRawTo(dwOffset);
        const BYTE h = EngMarkSave();
        EngTextMoveRawTo(c);
        return h;
    }
    // "x", a hard return, the body selected, then "z"; the insertion point at the selection's end.
    void Selected(const BYTES& body)
    {
        Begin({Ch("x"), B(0xCC), body, Ch("z")});
        const DWORD dwEnd = DWORD(2 + body.size());
        g_eng.doc.hSelAnchor = MarkAt(2);
        g_eng.doc.hSavedInsertMark = MarkAt(dwEnd);
        FormatTo(dwEnd);
        g_eng.doc.wSelection = 1;
    }
    static int Convert(LONG lType, const char16_t* pwzDelimiter = nullptr)
    {
        CQMToken t(kCmdTableConvertFrom);
        (void)t.SetParamCount(pwzDelimiter != nullptr ? 2 : 1);
        (void)t.SetParamInteger(0, lType);
        if (pwzDelimiter != nullptr)
            (void)t.SetParamString(1, reinterpret_cast<LPCWSTR16>(pwzDelimiter));
        return TableConvertFrom(&t);
    }
    // The text with table codes named and the definition and column codes counted: characters as
    // they are (the formatter's own break 0xBC left out), <R> a row start, <C> a cell start, <C:n> or <R:n> one joined over n columns, <E> the
    // table end, <T> a tab, <D> the definition, <n cols> the column codes.
    std::string Shown() const
    {
        const BYTES t = Text();
        std::string s;
        int cColumns = 0;
        for (size_t i = 0; i < t.size();) {
            const BYTE b = t[i];
            if (b < 0x7F && b >= 0x20) {
                s += char(b);
                ++i;
                continue;
            }
            if (b >= 0xD0 && b <= 0xEF) {
                VARCODEVIEW v{};
                if (!EngVarCodeParse(t.data() + i, t.size() - i, &v))
                    return s + "<bad>";
                const WORD w = WORD(v.bGroup | (v.bSubgroup << 8));
                if (w == 0x2CD4) {
                    ++cColumns;
                } else if (w == 0x2BD4) {
                    s += "<" + std::to_string(cColumns) + " cols>";
                } else if (w == 0x2AD4) {
                    s += "<D>";
                } else if (v.bGroup == 0xE0) {
                    s += "<T>";
                } else if (v.bGroup == 0xD0 && (v.bSubgroup == 0x0A || v.bSubgroup == 0x0B)) {
                    const BYTE* p = v.pData + 2;
                    const bool fSpan = v.cbData >= 6 && p[0] == 0x85;
                    s += std::string(v.bSubgroup == 0x0A ? "<C" : "<R") + (fSpan ? ":" + std::to_string(p[1]) : "") + ">";
                } else {
                    s += "<" + std::to_string(v.bGroup) + "/" + std::to_string(v.bSubgroup) + ">";
                }
                i += v.cbTotal;
                continue;
            }
            switch (b) {
            case 0xBC: break;   // the formatter's own break before a tab without a stop
            case 0xC5: s += "<R>"; break;
            case 0xC6: s += "<C>"; break;
            case 0xBF: s += "<E>"; break;
            case 0xCC: s += "<HR>"; break;
            default: s += "<" + std::to_string(b) + ">"; break;
            }
            ++i;
        }
        return s;
    }
};

TEST_F(TextToTable, LinesOfFieldsBecomeRowsAndAShortRowJoinsItsLastCell)
{
    Selected(TtCat({Ch("a"), kTtTab, Ch("b"), kTtTab, Ch("c"), B(0xCC), Ch("d"), kTtTab, Ch("e"), B(0xCC), Ch("f"), kTtTab,
                  Ch("g"), kTtTab, Ch("h"), B(0xCC)}));
    EXPECT_EQ(Convert(kTblFromTabs), 0);
    EXPECT_EQ(Shown(), "x<HR><D><3 cols><R>a<C>b<C>c<R>d<C:2>e<R>f<C>g<C>h<E>z");
    // The table is one the formatter walks: the middle row's last cell covers columns 1 and 2.
    EXPECT_TRUE(TblInTable());
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    ASSERT_EQ(TblGotoCell(2, 2), 0);
    EXPECT_EQ(TblCurrentRow(), 2);
    EXPECT_EQ(TblCurrentColumn(), 2);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection is ended";
}

TEST_F(TextToTable, TheDelimiterDecidesWhereFieldsEnd)
{
    struct ROW {
        const char* name;
        LONG lType;
        const char16_t* pwzDelimiter;
        std::string want;
    } rows[] = {
        {"commas split, tabs stay text", kTblFromDelimited, u",",
         "x<HR><D><2 cols><R>a<T>b<C>c<R>d<C>e<E>z"},
        {"the tab without a delimiter", kTblFromDelimited, nullptr,
         "x<HR><D><2 cols><R>a<C>b,c<R:2>d,e<E>z"},
        {"tabular columns ignore the delimiter character", kTblFromTabs, nullptr,
         "x<HR><D><2 cols><R>a<C>b,c<R:2>d,e<E>z"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The last line has no line end: the table ends where the selection does.
        Selected(TtCat({Ch("a"), kTtTab, Ch("b,c"), B(0xCC), Ch("d,e")}));
        EXPECT_EQ(Convert(r.lType, r.pwzDelimiter), 0);
        EXPECT_EQ(Shown(), r.want);
        EndSelection();
    }
}

// Each way the conversion's choices send the command, over one text: the table they give.
TEST_F(TextToTable, EachChoiceOfDivisionGivesItsTable)
{
    enum class PARAM { None, Text, Empty };
    struct ROW {
        const char* name;
        LONG lType;
        PARAM param;
        const char16_t* pwzDelimiter;
        std::string want;
    } rows[] = {
        {"tabs", kTblFromDelimited, PARAM::Text, u"\t", "x<HR><D><2 cols><R>a<C>b;c,d<R:2>e<R:2>f,g<E>z"},
        {"commas", kTblFromDelimited, PARAM::Text, u",", "x<HR><D><2 cols><R>a<T>b;c<C>d<R:2>e<R>f<C>g<E>z"},
        {"a character of the user's", kTblFromDelimited, PARAM::Text, u";", "x<HR><D><2 cols><R>a<T>b<C>c,d<R:2>e<R:2>f,g<E>z"},
        {"one cell per line, an empty text", kTblFromDelimited, PARAM::Text, u"", "x<HR><D><1 cols><R>a<T>b;c,d<R>e<R>f,g<E>z"},
        {"one cell per line, the parameter left empty", kTblFromDelimited, PARAM::Empty, nullptr,
         "x<HR><D><1 cols><R>a<T>b;c,d<R>e<R>f,g<E>z"},
        {"tabular columns keep the tab with an empty text", kTblFromTabs, PARAM::Text, u"",
         "x<HR><D><2 cols><R>a<C>b;c,d<R:2>e<R:2>f,g<E>z"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Selected(TtCat({Ch("a"), kTtTab, Ch("b;c,d"), B(0xCC), Ch("e"), B(0xCC), Ch("f,g"), B(0xCC)}));
        CQMToken t(kCmdTableConvertFrom);
        (void)t.SetParamCount(2);
        (void)t.SetParamInteger(0, r.lType);
        if (r.param == PARAM::Text)
            (void)t.SetParamString(1, reinterpret_cast<LPCWSTR16>(r.pwzDelimiter));
        EXPECT_EQ(TableConvertFrom(&t), 0);
        EXPECT_EQ(Shown(), r.want);
        if (r.want.find("<1 cols>") != std::string::npos) {
            // A table of one column the formatter walks: three rows, the last holding "f,g".
            ASSERT_EQ(TblGotoCell(2, 0), 0);
            EXPECT_EQ(TblCurrentRow(), 2);
            EXPECT_EQ(TblCurrentColumn(), 0);
            EXPECT_EQ(Next2(), "f,");
        }
        EndSelection();
    }
}

TEST_F(TextToTable, NothingHappensWithoutFieldsASelectionOrOutsideText)
{
    Selected(TtCat({Ch("ab"), B(0xCC), Ch("cd"), B(0xCC)}));
    const BYTES before = Text();
    EXPECT_EQ(Convert(kTblFromTabs), 0);
    EXPECT_EQ(Text(), before) << "no line holds a second field";
    EndSelection();

    Selected(TtCat({Ch("a"), kTtTab, Ch("b")}));
    const BYTES fields = Text();
    g_eng.doc.wSelection = 0;
    EXPECT_EQ(Convert(kTblFromTabs), 0);
    EXPECT_EQ(Text(), fields) << "no selection, no change";
    g_eng.doc.wSelection = 1;

    EngDropNoticesTo(0);
    EXPECT_EQ(Convert(kTblFromParallel), 0);
    WORD wNotice = 0;
    EXPECT_EQ(EngPopNotice(&wNotice, nullptr, 0, FALSE), 1);
    EXPECT_EQ(wNotice, kTblNoticeNoParallelColumns);
}

// Text set in two parallel columns: each hard column break ends a cell, the one after a row's
// last column the row; the columns' widths become the table's, the table stands outside the
// columns (a columns-off definition before it) and the text after it goes on in them (the
// definition again after it). A last row short of a column joins its last cell over the rest.
TEST_F(TextToTable, ParallelColumnsBecomeTheColumnsOfATable)
{
    // Parallel (2), single spacing, two columns of equal shares with a gutter of 600.
    const BYTES parallel = W(0x02D2, 0, {2, 0, 0, 1, 0, 2, 0, 0x00, 0x80, 1, 0x58, 0x02, 0, 0x00, 0x80});
    const BYTES column = B(0xC9);   // a hard column break
    struct ROW {
        const char* pszName;
        BYTES body;
        std::string want;
    };
    const ROW rows[] = {
        {"two whole rows", TtCat({parallel, Ch("a"), column, Ch("b"), B(0xCC), Ch("b2"), column, Ch("c"), column, Ch("d")}),
         "x<HR><210/2><210/2><D><2 cols><R>a<C>b<HR>b2<R>c<C>d<E><210/2>z"},
        {"a short last row", TtCat({parallel, Ch("a"), column, Ch("b"), column, Ch("c")}),
         "x<HR><210/2><210/2><D><2 cols><R>a<C>b<R:2>c<E><210/2>z"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        Selected(r.body);
        ASSERT_NE(g_fmt.iColumn, 0) << "the columns are in force at the insertion point";
        WORD awWidth[2] = {};
        for (UINT n = 1; n <= 2; ++n) {
            WORD wLeft = 0, wOffLeft = 0, wOffRight = 0;
            ASSERT_TRUE(FmtColumnGeometry(n, &wLeft, &awWidth[n - 1], &wOffLeft, &wOffRight));
        }
        EXPECT_EQ(Convert(kTblFromParallel), 0);
        EXPECT_EQ(Shown(), r.want);
        // The definitions' types and counts in text order: the original, columns off, the copy.
        const BYTES t = Text();
        std::vector<std::pair<BYTE, BYTE>> defs;
        for (size_t i = 0; i < t.size();) {
            VARCODEVIEW v{};
            if (t[i] < 0xD0 || t[i] > 0xEF || !EngVarCodeParse(t.data() + i, t.size() - i, &v)) {
                ++i;
                continue;
            }
            if (v.bGroup == 0xD2 && v.bSubgroup == 0x02 && v.cbData >= 6)
                defs.emplace_back(v.pData[0], v.pData[5]);
            i += v.cbTotal;
        }
        EXPECT_EQ(defs, (std::vector<std::pair<BYTE, BYTE>>{{2, 2}, {0, 1}, {2, 2}}));
        // The table's columns have the text columns' widths.
        ASSERT_EQ(TblGotoCell(0, 1), 0);
        ASSERT_TRUE(TblInTable());
        EXPECT_EQ(g_fmtTbl.columnDefs[0].width, awWidth[0]);
        EXPECT_EQ(g_fmtTbl.columnDefs[1].width, awWidth[1]);
        EndSelection();
    }
}

TEST_F(TextToTable, MergeRecordsGiveAtMost64Columns)
{
    BYTES record;
    for (int i = 0; i < 70; ++i)
        record = TtCat({record, Ch(std::string(1, char('A' + i % 26))), V(0xDE, 0x0A)});
    record = TtCat({record, V(0xDE, 0x0D)});
    Selected(TtCat({record, record}));
    EXPECT_EQ(Convert(kTblFromMerge), 0);
    const std::string s = Shown();
    EXPECT_NE(s.find("<64 cols>"), std::string::npos) << s.substr(0, 80);
    // Each row has 64 cells; the fields past the last column stay in the last cell.
    const size_t iRow2 = s.find("<R>", s.find("<R>") + 1);
    ASSERT_NE(iRow2, std::string::npos);
    const std::string row1 = s.substr(s.find("<R>"), iRow2 - s.find("<R>"));
    size_t cCells = 1;
    for (size_t i = row1.find("<C>"); i != std::string::npos; i = row1.find("<C>", i + 1))
        ++cCells;
    EXPECT_EQ(cCells, 64u);
    EXPECT_NE(row1.find("LMNOPQR"), std::string::npos) << "fields 64 to 70 in the last cell";
}

TEST(TableDelimiterCode, EachCharacterStandsForTheDocumentCodeItIsWrittenAs)
{
    const auto* pSavedMap = g_eng.doc.pDocCharMap;
    g_eng.doc.pDocCharMap = nullptr;
    struct ROW {
        const char* name;
        WCHAR16 wChar;
        WORD wCode;
    } rows[] = {
        {"tab", 0x09, kGroupTab},
        {"line feed", 0x0A, kCodeHardReturn},
        {"carriage return", 0x0D, kCodeHardReturn},
        {"space", 0x20, kCodeSoftSpace},
        {"hyphen", '-', 0x84},
        {"comma", ',', ','},
        {"another control character", 0x01, kGroupTab},
        {"a character without a one-byte code", 0x4E00, kGroupTab},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TblMapDelimiter(r.wChar), r.wCode);
    }
    g_eng.doc.pDocCharMap = pSavedMap;
}

TEST_F(TextToTable, TheCommandReachesItsHandlerThroughTheDispatcher)
{
    Selected(TtCat({Ch("a"), kTtTab, Ch("b"), B(0xCC)}));
    EXPECT_EQ(TokSendIntegers(kCmdTableConvertFrom, {0}), 0);
    EXPECT_EQ(Shown(), "x<HR><D><2 cols><R>a<C>b<E>z");
    EndSelection();
    // The delimiter as a character's number, as the property bar sends it.
    Selected(TtCat({Ch("a;b"), B(0xCC)}));
    EXPECT_EQ(TokSendIntegers(kCmdTableConvertFrom, {3, ';'}), 0);
    EXPECT_EQ(Shown(), "x<HR><D><2 cols><R>a<C>b<E>z");
}

}  // namespace
