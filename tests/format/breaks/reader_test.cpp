// reader_test.cpp: documents formatted from the top of the first page and read back as a reader
// of the page would check them: where each line ends against the margin, a justified line's
// offset, the slack a wrapped line leaves, the depth of balanced columns, and formatting that
// ends with the text's length bounded.
#include "pagetest.h"

#include "display/lines/dsptables.h"
#include "engine/breaks.h"
#include "engine/deletion.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/codestep.h"
#include "format/handlers/endnotes.h"
#include "format/interp/groups.h"
#include "format/interp/interp.h"
#include "format/state/widewidth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr BYTE kSoftSpace = 0x80;
constexpr BYTE kHardReturn = 0xCC;
constexpr BYTE kColumnBreak = 0xC9;   // the hard column break
// A word about a third of an inch wide in the fixture's font: some twenty fit a line.
constexpr const char* kWord = "wwwwwwwwwwww";

// A column definition of n equal columns 300 apart (n below 2 switches columns off).
BYTES ColumnDef(BYTE bType, BYTE nCount)
{
    BYTES d{bType, 0, 0, 1, 0, nCount};
    for (BYTE i = 0; nCount >= 2 && i + 1 < 2 * nCount; ++i) {
        const WORD w = (i % 2) == 0 ? WORD(0xFFFF / nCount) : WORD(300);
        d.push_back((i % 2) == 0 ? 0 : 1);
        d.push_back(BYTE(w));
        d.push_back(BYTE(w >> 8));
    }
    return d;
}

// n copies of the word, each followed by a soft space.
BYTES Words(const char* psz, int n)
{
    BYTES v;
    for (int i = 0; i < n; ++i) {
        for (const char* p = psz; *p != 0; ++p)
            v.push_back(BYTE(*p));
        v.push_back(kSoftSpace);
    }
    return v;
}

class Reader : public PageTest {
protected:
    // The text area of 8.5-inch paper with one-inch margins: 1200 to 9000.
    static constexpr WORD kLeft = 1200;
    static constexpr WORD kRight = 9000;

    void SetUp() override
    {
        PageTest::SetUp();
        Margins(kLeft, kRight);
    }
    static void Margins(WORD wLeft, WORD wRight)
    {
        Page()->pageWidth = 10200;
        g_fmt.settings.wMarginLeft = wLeft;
        g_fmt.settings.wMarginRight = WORD(10200 - wRight);
        FmtSetLineLimits();
    }
    BYTES Text() const { return TextOf(m_pText); }
    // Formats from the cursor until the end of the text or the step budget; answers whether the
    // end was reached.
    static bool FormatWithin(int nSteps)
    {
        for (int i = 0; i < nSteps && !EngTextCursorAtEnd(); ++i)
            FmtCodeAdvance();
        return EngTextCursorAtEnd();
    }
    // The codes of the text in order: each one's word (a variable-length code's group and
    // subgroup) and, for a character, the letter.
    struct CODE {
        WORD word;
        char letter;
    };
    std::vector<CODE> Codes() const
    {
        std::vector<CODE> v;
        const BYTES t = Text();
        for (size_t i = 0; i < t.size();) {
            const BYTE b = t[i];
            size_t cb = 1;
            WORD w = b;
            if (b >= 0xD0 && b <= 0xEF && i + 3 < t.size()) {
                w = WORD(b | (t[i + 1] << 8));
                cb = size_t(t[i + 2] | (t[i + 3] << 8));
            } else if (b == 0xF0) {
                cb = 4;
            }
            v.push_back({w, b >= 'a' && b <= 'z' ? char(b) : char(0)});
            i += std::max<size_t>(cb, 1);
        }
        return v;
    }
    // The words of each line as the text holds them: a line ends at every break code.
    std::vector<std::vector<std::string>> LineWords() const
    {
        std::vector<std::vector<std::string>> lines(1);
        std::string word;
        auto flush = [&] {
            if (!word.empty())
                lines.back().push_back(word);
            word.clear();
        };
        for (const CODE& c : Codes()) {
            if (c.letter != 0) {
                word.push_back(c.letter);
                continue;
            }
            flush();
            if (EngBreakIndex(c.word) != kEngNoBreak)
                lines.emplace_back();
        }
        flush();
        if (lines.size() > 1 && lines.back().empty())
            lines.pop_back();   // the text's last break ends its last line
        return lines;
    }
    static LONG WordWidth(const std::string& s)
    {
        LONG l = 0;
        for (const char c : s)
            l += FmtCharWidth(BYTE(c));
        return l;
    }
    // Where a line of these words ends on the page when it starts at xStart: the words with a
    // space between each two.
    static LONG LineEnd(LONG xStart, const std::vector<std::string>& words)
    {
        LONG x = xStart;
        for (size_t i = 0; i < words.size(); ++i)
            x += WordWidth(words[i]) + (i > 0 ? LONG(FmtWideWidth(0x20)) : 0);
        return x;
    }
    // The bytes around offset i, in hex, for a message.
    static std::string Hex(const BYTES& t, size_t i)
    {
        std::string s;
        char sz[4];
        for (size_t j = i < 8 ? 0 : i - 8; j < t.size() && j < i + 24; ++j) {
            snprintf(sz, sizeof sz, "%02X", t[j]);
            s += (j == i ? "[" : " ") + std::string(sz) + (j == i ? "]" : "");
        }
        return s;
    }
    static const DSPLINE& Line(DWORD i) { return Rec<DSPLINE>(kDspListLines, i); }
    // The formatted text laid out once more from the top of a fresh layout, as a document saved
    // and opened again is: it ends, with no break refused and no more breaks than the first
    // layout needed. Answers the text's length.
    size_t FormatAgainFromTheTop()
    {
        const BYTES formatted = Text();
        TearDown();
        SetUp();
        MakeTextWith(formatted, 0);
        EXPECT_TRUE(FormatWithin(20000)) << "the text grew to " << Text().size();
        EXPECT_EQ(g_fmt.cLayoutLoops, 0);
        return Text().size();
    }
    // A table column definition of the given width with 100 margins on each side.
    static BYTES TableColumn(WORD wWidth)
    {
        return W(0x2CD4, 0, {0, BYTE(wWidth), BYTE(wWidth >> 8), 100, 0, 100, 0, 0x34, 0x12, 0x78, 0x56, 0x20, 0x2C,
                             0x01, 0x03, 0x00, 0x07});
    }
};

// Forty words wrap so that every line ends inside the right margin and the next word would not
// have fitted there; the same holds with a left margin of two inches.
TEST_F(Reader, EveryLineEndsInsideTheRightMarginAndTheNextWordWouldNotFit)
{
    struct Row {
        const char* name;
        WORD left, right;
    };
    const Row rows[] = {
        {"one-inch margins", 1200, 9000},
        {"a two-inch left margin", 2400, 9000},
        {"a narrow area far from the edge", 4800, 7200},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Margins(r.left, r.right);
        MakeTextWith(Words(kWord, 40), 0);
        ASSERT_TRUE(FormatWithin(20000));
        const auto lines = LineWords();
        ASSERT_GE(lines.size(), 2u);
        size_t cWords = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i));
            cWords += lines[i].size();
            const LONG xEnd = LineEnd(r.left, lines[i]);
            EXPECT_LE(xEnd, r.right) << "the line runs past the right margin";
            ASSERT_FALSE(lines[i].empty()) << "an empty line";
            if (i + 1 < lines.size() && !lines[i + 1].empty()) {
                const LONG xNext = xEnd + FmtWideWidth(0x20) + WordWidth(lines[i + 1].front());
                EXPECT_GT(xNext, r.right) << "the next word would have fitted";
            }
        }
        EXPECT_EQ(cWords, 40u);
    }
}

// A right-aligned line laid out for the first time is justified: the room between its end and
// the right limit is its offset.
TEST_F(Reader, ARightAlignedLineIsOffsetByTheRoomLeftTheFirstTime)
{
    const BYTES text = Txt({W(0x05D3, 0, {3, 0}), Ch("word"), B(kSoftSpace), Ch("word"), B(kSoftSpace), Ch("word"),
                            B(kHardReturn), Ch("x")});
    MakeTextWith(text, 0);
    ASSERT_TRUE(FormatWithin(2000));
    const LONG xEnd = LineEnd(kLeft, {"word", "word", "word"});
    const DSPSEGMENT& s = Rec<DSPSEGMENT>(kDspListSegments, 0);
    EXPECT_EQ(s.endExtra, WORD(kRight - xEnd));
}

// The last line of a text that ends without a break is justified too when the document end is
// completed: a right-aligned last line is offset by the room left.
TEST_F(Reader, ARightAlignedLastLineIsOffsetAtTheDocumentEnd)
{
    const BYTES text =
        Txt({W(0x05D3, 0, {3, 0}), Ch("word"), B(kSoftSpace), Ch("word"), B(kSoftSpace), Ch("word")});
    MakeTextWith(text, 0);
    ASSERT_TRUE(FormatWithin(2000));
    EXPECT_EQ(FmtCodeAdvance(), 0) << "the step at the end completes the document";
    const LONG xEnd = LineEnd(kLeft, {"word", "word", "word"});
    const DSPSEGMENT& s = Rec<DSPSEGMENT>(kDspListSegments, 0);
    EXPECT_EQ(s.endExtra, WORD(kRight - xEnd));
}

// A wrapped line leaves the room between its end (and the space after it) and the right limit as
// its slack, which the line after it keeps in its record (its text is pulled back up when it would
// fit there); a line ending at a hard return leaves none.
TEST_F(Reader, AWrappedLineLeavesItsRoomAsSlack)
{
    Margins(kLeft, 9350);
    MakeTextWith(Txt({Words(kWord, 30), B(kHardReturn), Ch("x")}), 0);
    ASSERT_TRUE(FormatWithin(20000));
    const auto lines = LineWords();
    ASSERT_GE(lines.size(), 3u);
    const LONG xEnd = LineEnd(kLeft, lines[0]);
    EXPECT_EQ(Line(1).slack, WORD(9350 - xEnd - g_fmt.spaceWidth));
    EXPECT_GT(Line(1).slack, 0);
    EXPECT_EQ(Line(DWORD(lines.size()) - 1).slack, 0) << "the line after the hard return";
}

// Deleting words from the first line of a wrapped paragraph pulls the words after it up, line
// after line: the paragraph is laid out as the shortened text laid out afresh is, every line
// full, and each line record starts where the text's line starts. The line after the paragraph
// keeps its own start.
TEST_F(Reader, DeletingWordsPullsTheFollowingLinesUp)
{
    struct Row {
        const char* name;
        int cWords, iFirstDeleted, cDeleted;
    };
    const Row rows[] = {
        {"three words from the first line", 40, 1, 3},
        {"one word from the first line", 40, 0, 1},
        {"a whole line's worth", 60, 2, 20},
        {"two words from a later line", 60, 30, 2},
    };
    const BYTES tail = Txt({B(kHardReturn), Ch("next"), B(kHardReturn), Ch("x")});
    const DWORD cbWord = DWORD(std::string(kWord).size() + 1);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The shortened text laid out from the top: the lines the edit must come to.
        TearDown();
        SetUp();
        Margins(kLeft, 9350);
        MakeTextWith(Txt({Words(kWord, r.cWords - r.cDeleted), tail}), 0);
        ASSERT_TRUE(FormatWithin(40000));
        const auto want = LineWords();
        ASSERT_GE(want.size(), 4u);

        TearDown();
        SetUp();
        Margins(kLeft, 9350);
        MakeTextWith(Txt({Words(kWord, r.cWords), tail}), 0);
        ASSERT_TRUE(FormatWithin(40000));
        // Back to the first word to go, then the words go as the Delete key takes them.
        const DWORD dwAt = DWORD(r.iFirstDeleted) * cbWord;
        for (int i = 0; i < 40000 && EngTextCursorOffset() > dwAt; ++i)
            FmtCodeRetreat();
        ASSERT_EQ(EngTextCursorOffset(), dwAt);
        for (DWORD i = 0; i < DWORD(r.cDeleted) * cbWord; ++i)
            ASSERT_NE(EngDeleteCodeSilentNested(), 0);
        ASSERT_TRUE(FormatWithin(40000));
        const auto got = LineWords();
        EXPECT_EQ(got, want);
        // Each line record starts where its line starts in the text.
        const BYTES t = Text();
        std::vector<DWORD> starts{0};
        for (DWORD i = 0; i < t.size();) {
            const DWORD cb = t[i] == 0xD0 ? DWORD(t[i + 2] | (t[i + 3] << 8)) : 1;
            const WORD w = t[i] == 0xD0 ? WORD(0xD0 | (t[i + 1] << 8)) : t[i];
            i += cb;
            if (EngBreakIndex(w) != kEngNoBreak && i < t.size())
                starts.push_back(i);
        }
        ASSERT_EQ(starts.size(), got.size());
        for (DWORD i = 0; i < starts.size(); ++i)
            EXPECT_EQ(Line(i).textStart, starts[i]) << "line " << i;
    }
}

// A text walked back to its top and formatted again keeps its line records: each line is laid
// out again in its own record, none is added after them, and each starts where its line starts.
TEST_F(Reader, FormattingAgainFromTheTopReplacesTheLineRecords)
{
    MakeTextWith(Txt({Words(kWord, 50), B(kHardReturn), Ch("next"), B(kHardReturn), Ch("x")}), 0);
    ASSERT_TRUE(FormatWithin(40000));
    const DWORD cLines = DWORD(LineWords().size());
    ASSERT_GE(cLines, 4u);
    const DWORD iLast = List(kDspListLines)->iCurrent;
    std::vector<DWORD> starts;
    for (DWORD i = 0; i < cLines; ++i)
        starts.push_back(Line(i).textStart);
    const BYTES before = Text();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 40000 && EngTextCursorOffset() > 0; ++i)
            FmtCodeRetreat();
        ASSERT_EQ(EngTextCursorOffset(), 0u);
        ASSERT_TRUE(FormatWithin(40000));
        EXPECT_EQ(Text(), before);
        EXPECT_EQ(List(kDspListLines)->iCurrent, iLast) << "the last line is the same record";
        for (DWORD i = 0; i < cLines; ++i)
            EXPECT_EQ(Line(i).textStart, starts[i]) << "line " << i;
    }
}

// Three balanced columns: six paragraphs one inch high, the sixth ended by a hard column break,
// stand two to a column.
TEST_F(Reader, BalancedColumnsShareTheirLinesEvenly)
{
    g_fmt.settings.wLineHeight = 1200;
    BYTES text = W(0x02D2, 0, ColumnDef(kFmtColNewspaperBalanced, 3));
    for (char c = 'a'; c <= 'f'; ++c) {
        text.push_back(BYTE(c));
        text.push_back(c == 'f' ? kColumnBreak : kHardReturn);
    }
    text.push_back('g');
    MakeTextWith(text, 0);
    ASSERT_TRUE(FormatWithin(20000));
    // The letter each column begins with.
    std::string starts;
    bool bNext = true;
    for (const CODE& c : Codes()) {
        if (c.letter != 0) {
            if (bNext)
                starts.push_back(c.letter);
            bNext = false;
            continue;
        }
        const UINT k = EngBreakIndex(c.word);
        if (k != kEngNoBreak && (EngBreakFlags(k) & kEngBreakColumnEnds) != 0)
            bNext = true;
    }
    EXPECT_EQ(starts.substr(0, 3), "ace");
}

// A second column section (two or three columns again, or columns off) after text already in
// columns ends: the definition takes a column break in each column left of its set and acts at
// the top of the next set; formatted again from the top, the text keeps its length.
TEST_F(Reader, ASecondColumnSectionEndsAndTheTextStaysBounded)
{
    struct Row {
        const char* name;
        BYTES second;
    };
    const Row rows[] = {
        {"two columns again", W(0x02D2, 0, ColumnDef(0, 2))},
        {"three columns", W(0x02D2, 0, ColumnDef(0, 3))},
        {"columns off", W(0x02D2, 0, ColumnDef(0, 0))},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        const BYTES text =
            Txt({W(0x02D2, 0, ColumnDef(0, 2)), Ch("a"), B(kHardReturn), r.second, Ch("b"), B(kHardReturn)});
        MakeTextWith(text, 0);
        ASSERT_TRUE(FormatWithin(5000)) << "the text grew to " << Text().size();
        // A column end at most in each column of the first set went in (a break group of some 22
        // bytes each), and the definitions keep the definitions before them in their saved areas.
        EXPECT_LE(Text().size(), 2 * text.size() + 2 * 24);
        EXPECT_EQ(g_fmt.cLayoutLoops, 0) << "no break had to be refused";
        const size_t cbFirst = Text().size();
        EXPECT_LE(FormatAgainFromTheTop(), cbFirst + 2 * 24);
    }
}

// Documents that mix column sections, tables and breaks are formatted to their end with the text
// bounded; formatted again from the top they keep their length.
TEST_F(Reader, MixedDocumentsEndAndStayBounded)
{
    const BYTES cols2 = W(0x02D2, 0, ColumnDef(0, 2));
    const BYTES cols3 = W(0x02D2, 0, ColumnDef(kFmtColNewspaperBalanced, 3));
    const BYTES colsOff = W(0x02D2, 0, ColumnDef(0, 0));
    const BYTES table = Txt({W(0x2AD4, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), TableColumn(3000), TableColumn(2000),
                             W(0x2BD4, 3), B(0xC5), Ch("cd"), B(0xC6), Ch("ef"), B(0xBF)});
    struct Row {
        const char* name;
        BYTES text;
    };
    const Row rows[] = {
        {"columns, a page break, columns again",
         Txt({cols2, Ch("a"), B(kHardReturn), B(0xC7), cols3, Ch("b"), B(kHardReturn), colsOff, Ch("c")})},
        {"a table between two column sections",
         Txt({cols2, Ch("a"), B(kHardReturn), colsOff, table, Ch("g"), B(kHardReturn), cols3, Ch("h")})},
        {"column breaks, then three definitions in a row",
         Txt({cols2, Ch("a"), B(kColumnBreak), Ch("b"), B(kColumnBreak), cols3, cols2, colsOff, Ch("c"),
              B(kHardReturn)})},
        {"a definition after every line",
         Txt({cols2, Ch("a"), B(kHardReturn), cols3, Ch("b"), B(kHardReturn), cols2, Ch("c"), B(kHardReturn),
              colsOff, Ch("d"), B(kHardReturn), cols3, Ch("e")})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        MakeTextWith(r.text, 0);
        ASSERT_TRUE(FormatWithin(20000)) << "the text grew to " << Text().size();
        EXPECT_LE(Text().size(), 2 * r.text.size() + 256) << "the text grew from " << r.text.size();
        EXPECT_LE(FormatAgainFromTheTop(), 2 * r.text.size() + 256) << "laid out again";
    }
}

// Formatting is a fixed point: a text formatted from the top and then formatted again from the
// top of a fresh layout (as a saved document opened again is) comes out byte for byte the same,
// whatever mix of wrapped paragraphs, column sections, tables and breaks it holds.
TEST_F(Reader, AFormattedTextFormatsAgainToItself)
{
    const BYTES cols2 = W(0x02D2, 0, ColumnDef(0, 2));
    const BYTES cols3 = W(0x02D2, 0, ColumnDef(kFmtColNewspaperBalanced, 3));
    const BYTES colsOff = W(0x02D2, 0, ColumnDef(0, 0));
    const BYTES table = Txt({W(0x2AD4, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), TableColumn(3000), TableColumn(2000),
                             W(0x2BD4, 3), B(0xC5), Ch("cd"), B(0xC6), Ch("ef"), B(0xBF)});
    struct Row {
        const char* name;
        BYTES text;
    };
    const Row rows[] = {
        {"a wrapped paragraph", Txt({Words(kWord, 45), B(kHardReturn), Ch("x")})},
        {"columns, a page break, columns again",
         Txt({cols2, Ch("a"), B(kHardReturn), B(0xC7), cols3, Ch("b"), B(kHardReturn), colsOff, Ch("c")})},
        {"a table between two column sections",
         Txt({cols2, Ch("a"), B(kHardReturn), colsOff, table, Ch("g"), B(kHardReturn), cols3, Ch("h")})},
        {"column breaks, then three definitions in a row",
         Txt({cols2, Ch("a"), B(kColumnBreak), Ch("b"), B(kColumnBreak), cols3, cols2, colsOff, Ch("c"),
              B(kHardReturn)})},
        {"a definition after every line",
         Txt({cols2, Ch("a"), B(kHardReturn), cols3, Ch("b"), B(kHardReturn), cols2, Ch("c"), B(kHardReturn),
              colsOff, Ch("d"), B(kHardReturn), cols3, Ch("e")})},
        {"wrapped text in two columns",
         Txt({cols2, Words("www", 60), B(kHardReturn), colsOff, Words("ww", 30), B(kHardReturn), Ch("z")})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        MakeTextWith(r.text, 0);
        ASSERT_TRUE(FormatWithin(40000)) << "the text grew to " << Text().size();
        const BYTES first = Text();
        FormatAgainFromTheTop();
        const BYTES again = Text();
        EXPECT_EQ(again.size(), first.size());
        const auto at = std::mismatch(first.begin(), first.end(), again.begin(), again.end());
        if (at.first != first.end() || at.second != again.end()) {
            const size_t i = size_t(at.first - first.begin());
            ADD_FAILURE() << "the texts part at byte " << i << ": first " << Hex(first, i) << ", again "
                          << Hex(again, i);
        }
    }
}

// A code that would take a break in front of it without end is refused after as many breaks as
// any code can need, and the loop is reported.
TEST_F(Reader, TheBreaksInFrontOfOneCodeAreBounded)
{
    MakeTextWith(Txt({Ch("a"), W(0x02D2, 0, ColumnDef(0, 2))}), 1);
    int cAllowed = 0;
    while (cAllowed < 1000 && FmtBreakInFrontAllowed())
        ++cAllowed;
    EXPECT_EQ(cAllowed, kFmtMaxBreaksInFront);
    EXPECT_EQ(g_fmt.cLayoutLoops, 1);
    // Another code starts its own count.
    EngTextMoveForward(1);
    EXPECT_TRUE(FmtBreakInFrontAllowed());
}

// Two codes that take breaks by turns (each one's break making the other's needed again) are a
// loop as well: it is refused once one of them has taken as many breaks as any code can need.
TEST_F(Reader, CodesTakingBreaksByTurnsAreBounded)
{
    MakeTextWith(Txt({Ch("abc")}), 1);
    int cRounds = 0;
    for (; cRounds < 1000; ++cRounds) {
        if (!FmtBreakInFrontAllowed())
            break;
        EngTextMoveForward(1);
        const bool bAllowed = FmtBreakInFrontAllowed();
        EngTextMoveBack(1);
        if (!bAllowed)
            break;
    }
    EXPECT_LE(cRounds, int(kFmtMaxBreaksInFront));
    EXPECT_EQ(g_fmt.cLayoutLoops, 1);
}

// A code the formatter stepped past has acted: a later pass over it (after an edit before it)
// puts its break in again as often as it is laid out, never counted as a loop.
TEST_F(Reader, ACodeStartsItsCountAfreshOnceTheFormatterPassedIt)
{
    MakeTextWith(Txt({Ch("abc")}), 1);
    for (int i = 0; i < 3 * int(kFmtMaxBreaksInFront); ++i) {
        SCOPED_TRACE("pass " + std::to_string(i));
        ASSERT_TRUE(FmtBreakInFrontAllowed());
        FmtCodeAdvance();
        ASSERT_EQ(EngTextCursorOffset(), 2u);
        FmtCodeRetreat();
        ASSERT_EQ(EngTextCursorOffset(), 1u);
    }
    EXPECT_EQ(g_fmt.cLayoutLoops, 0);
}

// Every code that puts a break in front of itself is held by the same bound: called again and
// again at one code (the cursor stepping over each break it put in), it stops putting breaks in
// and the loop is reported.
TEST_F(Reader, EveryBreakInFrontOfACodeIsBounded)
{
    struct Row {
        const char* name;
        BYTES code;
        BYTE bBreak;
        std::function<int()> put;   // answers nonzero while it put a break in
    };
    const Row rows[] = {
        {"a definition while a break is pending", W(0x02D2, 0, ColumnDef(0, 2)), 0xB9,
         [] {
             g_fmt.grp.bBreakPending = 1;
             g_fmt.bLineState = 0;
             return FmtBreakBeforeDefinition();
         }},
        {"the end of an endnote area that holds notes", W(0x15D3, 0, {0, 0}), 0xB4,
         [] {
             g_fmt.endnoteHeight = 600;
             return FmtEndnoteAreaEndCode(0, nullptr, nullptr) == ActInterpretNext ? 1 : 0;
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        MakeTextWith(Txt({Ch("a"), r.code, Ch("z")}), 1);
        int cPut = 0;
        while (cPut < 1000 && r.put() != 0) {
            ++cPut;
            ASSERT_EQ(EngCodePeek(), r.bBreak) << "the break goes in front of the code";
            EngTextMoveForward(1);
        }
        EXPECT_GE(cPut, 1) << "the code takes its break";
        EXPECT_LE(cPut, int(kFmtMaxBreaksInFront));
        EXPECT_EQ(g_fmt.cLayoutLoops, 1);
        const BYTES t = Text();
        EXPECT_EQ(size_t(std::count(t.begin(), t.end(), r.bBreak)), size_t(cPut));
    }
}

}  // namespace
