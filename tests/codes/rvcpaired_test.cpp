// Paired codes through the reader: ranges described up to their limit or passed whole, styles
// inside styles, notes, hidden ranges.
#include "codes/rvcinternal.h"
#include "buildpaths.h"
#include "codes/rvctestcodes.h"
#include "engine/engstate.h"
#include "sgml/seams.h"

namespace {

class RvcPairedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_rvc;
        g_rvc = RVCSTATE{};
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        ASSERT_TRUE(RvcLoadCodeWords());
    }
    void TearDown() override
    {
        g_rvc = m_saved;
        RvcFreeCodeWords();
        WresReset();
    }
    // Describes the codes of the text one by one: (result, text, offset after) each.
    struct ITEM {
        DWORD dwResult;
        std::string strText;
        DWORD dwAfter;
    };
    static std::vector<ITEM> DescribeAll(const BYTES& text)
    {
        CRvcTestText doc(text);
        CODEREADER r;
        EXPECT_GE(EngReaderOpenAt(&r, 0), 0);
        std::vector<ITEM> items;
        char sz[kRvcDescBufferSize];
        while (EngReaderOffset(&r) < text.size() && items.size() < 1000) {
            const DWORD dw = RvcFormatCodeText(nullptr, sz, &r);
            items.push_back({dw, sz, EngReaderOffset(&r)});
        }
        return items;
    }
    RVCSTATE m_saved{};
};


BYTES Chars(size_t n, char ch = 'a') { return BYTES(n, BYTE(ch)); }

TEST_F(RvcPairedTest, ALongStyleIsCutAndTheNextButtonFollowsItsEnd)
{
    const BYTES start = RvcTestVarCode(0xDD, 0x0A, {0, 0, 0, 0});
    const BYTES end = RvcTestVarCode(0xDD, 0x0B, {});
    const BYTES text = RvcTestJoin({start, Chars(300), end, {'z'}});
    g_rvc.fDetail = TRUE;
    const std::vector<ITEM> items = DescribeAll(text);
    ASSERT_EQ(items.size(), 2u) << "the style's button, then the character after its end";
    const std::string& s = items[0].strText;
    EXPECT_EQ(s.substr(s.size() - W(11).size()), W(11));
    EXPECT_GT(s.size(), 190u);
    EXPECT_LT(s.size(), 230u);
    EXPECT_NE(s.find(std::string(40, 'a')), std::string::npos) << "the range's characters are listed";
    EXPECT_EQ(items[0].dwAfter, DWORD(start.size() + 300 + end.size()));
    EXPECT_EQ(items[1].strText, "z");
    EXPECT_FALSE(g_rvc.fStyleGuard);
    EXPECT_FALSE(g_rvc.fBrackets);
    EXPECT_TRUE(g_rvc.fDetail) << "the detail mode comes back";
}

TEST_F(RvcPairedTest, AStyleInsideAStyleIsOneButton)
{
    const BYTES text = RvcTestJoin({RvcTestVarCode(0xDD, 0x0A, {0, 0, 0, 0}), {'a'},
                                    RvcTestVarCode(0xDD, 0x04, {}), {'b', 'c'}, RvcTestVarCode(0xDD, 0x05, {}),
                                    {'d'}, RvcTestVarCode(0xDD, 0x0B, {}), {'e'}});
    g_rvc.fDetail = TRUE;
    const std::vector<ITEM> items = DescribeAll(text);
    ASSERT_EQ(items.size(), 2u);
    const std::string& s = items[0].strText;
    const size_t at = s.find('a');
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(s.find('d', at), std::string::npos) << "the outer range goes on after the inner style";
    EXPECT_EQ(s.find("bc"), std::string::npos) << "the inner style's content is not listed";
    EXPECT_EQ(items[1].strText, "e");
}

// A style switched on with no end code after it in its paragraph (a heading's code, which the
// paragraph's return ends) is a button of its own: the text after it is listed as it stands, in
// the detail mode and without it. With its end code in the paragraph (a heading closed at Enter)
// the text between is the style's text, listed as well.
TEST_F(RvcPairedTest, AStyleWithoutItsEndInTheParagraphIsTheCodeAlone)
{
    const BYTES on = RvcTestVarCode(0xDD, 0x04, {});
    const BYTES off = RvcTestVarCode(0xDD, 0x05, {});
    struct ROW {
        const char* name;
        BYTES text;
        size_t cItems;
        DWORD dwFirstAfter;
    } rows[] = {
        {"no end: the code, then a, b, the return, c", RvcTestJoin({on, {'a', 'b', 0xCC, 'c'}}), 5, DWORD(on.size())},
        {"the end in the next paragraph: the end code listed there", RvcTestJoin({on, {'a', 0xCC}, off, {'c'}}), 5, DWORD(on.size())},
        {"the end in the paragraph: the code, then a, b, the end code, c", RvcTestJoin({on, {'a', 'b'}, off, {'c'}}), 5, DWORD(on.size())},
    };
    for (const BOOL fDetail : {FALSE, TRUE}) {
        for (const ROW& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (fDetail ? ", in detail" : ""));
            g_rvc.fDetail = fDetail;
            const std::vector<ITEM> items = DescribeAll(row.text);
            ASSERT_EQ(items.size(), row.cItems);
            EXPECT_EQ(items[0].dwAfter, row.dwFirstAfter);
            EXPECT_EQ(items.back().strText, "c");
            EXPECT_FALSE(g_rvc.fStyleGuard);
        }
    }
}

TEST_F(RvcPairedTest, WithDetailOffPairsStandForTheirRanges)
{
    struct ROW {
        const char* name;
        BYTES start;
        BYTES end;
    } rows[] = {
        {"a note", RvcTestVarCode(0xD7, 0x00, {}), RvcTestVarCode(0xD7, 0x01, {})},
        {"a cross-reference", RvcTestVarCode(0xD5, 0x04, {}), RvcTestVarCode(0xD5, 0x05, {})},
        {"a date", RvcTestVarCode(0xD4, 0x20, {}), RvcTestVarCode(0xD4, 0x21, {})},
        {"a hidden run", RvcTestVarCode(0xD4, 0x3C, {}), RvcTestVarCode(0xD4, 0x3D, {})},
        {"a table", RvcTestVarCode(0xD4, 0x2A, {}), RvcTestVarCode(0xD4, 0x2B, {})},
        {"an entity reference", RvcTestVarCode(0xE1, 0x24, {3}), RvcTestVarCode(0xE1, 0x25, {})},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES text = RvcTestJoin({row.start, {'x', 'y'}, row.end, {'q'}});
        const std::vector<ITEM> items = DescribeAll(text);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].dwAfter, DWORD(row.start.size() + 2 + row.end.size()));
        EXPECT_EQ(items[1].strText, "q");
    }
}

TEST_F(RvcPairedTest, InTheDetailModeARangeListsItsCodes)
{
    struct ROW {
        const char* name;
        BYTES start;
        BYTES end;
        std::string strLead;       // what stands between the name and the range's codes
        bool fBrackets;
    } rows[] = {
        {"a table, without brackets", RvcTestVarCode(0xD4, 0x2A, {}), RvcTestVarCode(0xD4, 0x2B, {}), W(7), false},
        {"an entity reference", RvcTestVarCode(0xE1, 0x24, {3}), RvcTestVarCode(0xE1, 0x25, {}), W(7) + "3" + W(7), false},
        {"a date, with brackets", RvcTestVarCode(0xD4, 0x20, {}), RvcTestVarCode(0xD4, 0x21, {}), W(7), true},
    };
    g_rvc.fDetail = TRUE;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES text = RvcTestJoin({row.start, {'x'}, RvcTestVarCode(0xD3, 0x10, {}), row.end, {'q'}});
        const std::vector<ITEM> items = DescribeAll(text);
        ASSERT_EQ(items.size(), 2u);
        const std::string strInner = RvcTestPart(5854, 0);
        const std::string strCode = row.fBrackets ? W(5) + strInner + W(6) : strInner;
        const std::string& s = items[0].strText;
        ASSERT_GE(s.size(), row.strLead.size() + 1 + strCode.size());
        EXPECT_EQ(s.substr(s.size() - row.strLead.size() - 1 - strCode.size()), row.strLead + "x" + strCode);
        EXPECT_EQ(items[1].strText, "q");
    }
}

TEST_F(RvcPairedTest, AHiddenRangeNeverShows)
{
    const BYTES text = RvcTestJoin({{0xF1, 0x00, 0x05, 0x00, 0xF1}, {'x'}, {0xF1, 0x00, 0x06, 0x00, 0xF1},
                                    {0xF1, 0x01, 0x06, 0x00, 0xF1}, {0xF1, 0x01, 0x05, 0x00, 0xF1}, {'k'}});
    for (BOOL fDetail : {FALSE, TRUE}) {
        g_rvc.fDetail = fDetail;
        const std::vector<ITEM> items = DescribeAll(text);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_NE(items[0].dwResult & kRvcShowHidden, 0u);
        EXPECT_EQ(items[0].dwAfter, DWORD(text.size() - 1)) << "past the end carrying the same number";
        EXPECT_EQ(items[1].strText, "k");
    }
}

TEST_F(RvcPairedTest, NestedCodesStopAtTheEndKeyAndRestoreTheFlags)
{
    const BYTES text = RvcTestJoin({RvcTestVarCode(0xD4, 0x40, {}), {'a', 0x80, 'b'},
                                    {0xF1, 0x00, 0x01, 0x00, 0xF1, 'h', 0xF1, 0x01, 0x01, 0x00, 0xF1},
                                    RvcTestVarCode(0xD4, 0x41, {}), {'c'}});
    CRvcTestText doc(text);
    CODEREADER r;
    ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
    g_rvc.fDetail = TRUE;
    RVCTEXT t;
    RVCCODE c{};
    c.r = &r;
    c.cbCode = RvcTestVarCode(0xD4, 0x40, {}).size();
    c.bCode = 0xD4;
    c.pOut = &t;
    RvcFormatNestedCodes(c, 0x41D4, 200, false);
    EXPECT_EQ(t.str, "a b");
    EXPECT_EQ(EngReaderPeekWordAt(&r, 0), 0x41D4u) << "the end code stays under the reader";
    EXPECT_TRUE(g_rvc.fDetail);
    EXPECT_FALSE(g_rvc.fBrackets);
    // RvcSkipToCode passes the hidden range whole on its way to a group.
    ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
    RvcSkipCode(nullptr, &r);
    EXPECT_EQ(RvcSkipToCode(&r, 0xD4, 0x41), 1);
    EXPECT_EQ(EngReaderPeekWordAt(&r, 0), 0x41D4u);
    EXPECT_EQ(RvcSkipToCode(&r, 0xD4, 0x77), 0) << "the end of the text";
}

// An element start tag: its attribute block (a word count, a zero-ended word list and, when the
// list is shorter, the element's flags byte), then its own text.
BYTES StartTag(std::initializer_list<WORD> words, WORD wCount, int nFlags, const std::u16string& strText)
{
    BYTES data = {BYTE(wCount & 0xFF), BYTE(wCount >> 8)};
    for (WORD w : words) {
        data.push_back(BYTE(w & 0xFF));
        data.push_back(BYTE(w >> 8));
    }
    data.push_back(0);
    data.push_back(0);
    if (nFlags >= 0)
        data.push_back(BYTE(nFlags));
    for (char16_t ch : strText) {
        data.push_back(BYTE(ch & 0xFF));
        data.push_back(BYTE(ch >> 8));
    }
    return RvcTestVarCode(0xE1, 0x20, data, 0x02);
}
const BYTES kEndTag = RvcTestJoin({RvcTestVarCode(0xE1, 0x22, {0, 0, 0, 0}), RvcTestVarCode(0xE1, 0x23, {})});

TEST_F(RvcPairedTest, AnElementIsCutAtItsLimitAndTheNextItemFollowsItsEndTag)
{
    // The element finds its end by nesting (flags byte 0x01): an inner element's end tag does not
    // end it.
    const BYTES start = StartTag({5}, 2, 0x01, u"p");
    const BYTES inner = RvcTestJoin({StartTag({6}, 2, 0x01, u"i"), {'b'}, kEndTag});
    const BYTES text = RvcTestJoin({start, inner, Chars(300), kEndTag, {'z'}});
    g_rvc.fDetail = TRUE;
    std::vector<ITEM> items = DescribeAll(text);
    ASSERT_EQ(items.size(), 2u) << "the element's button, then the character after its end tag";
    const std::string& s = items[0].strText;
    EXPECT_EQ(s.substr(0, TextName(6364).size() + W(7).size() + 1 + W(8).size()), TextName(6364) + W(7) + "p" + W(8));
    EXPECT_EQ(s.substr(s.size() - W(11).size()), W(11));
    EXPECT_LT(s.size(), 260u);
    EXPECT_EQ(items[0].dwResult & kRvcShowPairStart, 0u) << "an element with its own end is one button";
    EXPECT_EQ(items[1].strText, "z");
    EXPECT_EQ(items[1].dwAfter, DWORD(text.size()));
    EXPECT_TRUE(g_rvc.fDetail);
    EXPECT_FALSE(g_rvc.fBrackets);

    // Outside the detail mode the start tag stands for the whole element.
    g_rvc.fDetail = FALSE;
    items = DescribeAll(text);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].strText, TextName(6364));
    EXPECT_EQ(items[1].strText, "z");

    // Without its own end an element's content runs to its tag's closing code; the start shows
    // the start shape.
    const BYTES open = RvcTestJoin({StartTag({5}, 1, -1, u"q"), {'x'}, RvcTestVarCode(0xE1, 0x21, {}), {'y'}});
    g_rvc.fDetail = TRUE;
    items = DescribeAll(open);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].strText, TextName(6364) + W(7) + "q" + W(8) + "x");
    EXPECT_NE(items[0].dwResult & kRvcShowPairStart, 0u);
    EXPECT_EQ(items[1].strText, "y");
}

TEST_F(RvcPairedTest, AnSgmlDocumentNamesElementsFromItsTableAndShowsCharacterRangesOpen)
{
    const SGCSEAMS saved = g_sgcSeams;
    const BYTE bOption = g_eng.bOptionA;
    g_sgcSeams.fSgmlDocument = TRUE;
    g_sgcSeams.elementNames[5] = "para";
    g_rvc.fDetail = TRUE;
    const BYTES text = RvcTestJoin({StartTag({5}, 2, 0x01, u"own"), {'x'}, kEndTag});
    EXPECT_EQ(DescribeAll(text)[0].strText, TextName(6364) + W(7) + "para" + W(8) + "x");
    // A number the table lacks shows the tag's own text.
    g_sgcSeams.elementNames.clear();
    EXPECT_EQ(DescribeAll(text)[0].strText, TextName(6364) + W(7) + "own" + W(8) + "x");

    // A character style range whose ranges the document keeps closed stands for its range,
    // except in an SGML document, where its start shows alone and its codes one by one.
    g_eng.bOptionA = BYTE(bOption | 0x02);
    g_rvc.fDetail = FALSE;
    const BYTES range = RvcTestJoin({RvcTestVarCode(0xD4, 0x42, {}), {'a'}, RvcTestVarCode(0xD4, 0x43, {}), {'q'}});
    std::vector<ITEM> items = DescribeAll(range);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_NE(items[0].dwResult & kRvcShowPairStart, 0u);
    EXPECT_EQ(items[1].strText, "a");
    g_sgcSeams.fSgmlDocument = FALSE;
    items = DescribeAll(range);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].strText, "q");
    g_eng.bOptionA = bOption;
    g_sgcSeams = saved;
}

TEST_F(RvcPairedTest, MarkedSectionsInstructionsAndRangesShowTheirWordsAndContent)
{
    // A marked section: state (content), an empty name area, the keyword flags.
    const BYTES section = RvcTestVarCode(0xE1, 0x2A, {0x01, 0, 0, 0x1F, 0});
    const BYTES sectionEnd = RvcTestVarCode(0xE1, 0x2B, {});
    const BYTES nested = RvcTestJoin({section, {'c'}, section, {'d'}, sectionEnd, {'e'}, sectionEnd, {'q'}});
    g_rvc.fDetail = TRUE;
    std::vector<ITEM> items = DescribeAll(nested);
    ASSERT_EQ(items.size(), 2u) << "the inner section's end does not end the outer one";
    const std::string strKeys = "IGNORE INCLUDE CDATA RCDATA TEMP ";
    EXPECT_EQ(items[0].strText.substr(0, TextName(6372).size() + W(7).size() + strKeys.size() + W(8).size() + 1),
              TextName(6372) + W(7) + strKeys + W(8) + "c");
    EXPECT_NE(items[0].strText.find('e'), std::string::npos);
    EXPECT_EQ(items[0].dwResult & kRvcShowPairStart, 0u);
    EXPECT_EQ(items[1].strText, "q");
    // Only some keywords, and a section without content shows the start shape.
    const BYTES bare = RvcTestVarCode(0xE1, 0x2A, {0x00, 2, 0, 'n', 0, 0x06, 0});
    items = DescribeAll(bare);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].strText, TextName(6372) + W(7) + "IGNORE RCDATA ") << "in the keywords' own order";
    EXPECT_NE(items[0].dwResult & kRvcShowPairStart, 0u);
    g_rvc.fDetail = FALSE;
    items = DescribeAll(nested);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].strText, "q");

    // A processing instruction with content passes it outside the detail mode.
    const BYTES instruction = RvcTestJoin({RvcTestVarCode(0xE1, 0x2C, {0x01}), {'k'}, RvcTestVarCode(0xE1, 0x2D, {}), {'q'}});
    items = DescribeAll(instruction);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].strText, "q");
    g_rvc.fDetail = TRUE;
    items = DescribeAll(instruction);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].strText, TextName(6374) + W(8) + W(8) + "k");

    // A range: its text 20 bytes past the offset word, then its codes.
    BYTES data = {2, 0};
    data.resize(20 + 2, 0);
    data.push_back('t');
    data.push_back(0);
    const BYTES range = RvcTestJoin({RvcTestVarCode(0xE1, 0x26, data, 0x03), {'r'}, RvcTestVarCode(0xE1, 0x27, {}), {'q'}});
    items = DescribeAll(range);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].strText, TextName(6368) + W(7) + "t" + W(7) + "r");
    EXPECT_EQ(items[1].strText, "q");
}

} // namespace
