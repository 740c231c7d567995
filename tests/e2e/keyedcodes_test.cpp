// keyedcodes_test.cpp: a format code put in by its key or command at the start of a new paragraph,
// then text typed: the code stands before the typed text, so the text is in its effect (a
// centred paragraph is drawn in the middle of the page). The other codes commands put in where
// the user types (numbers, counters, dates, a line break) stand between the text typed before
// and after them.
#include "e2etest.h"

#include "cmdnumbers.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "engine/codeat.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "display/dspstate.h"

#include <cctype>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr BYTE kHardReturn = 0xCC;

// One cell of a command's token: 'i' an integer, 'm' a measure in 1/1200 inch, 'j' a real
// number in 16.16, 's' the text psz.
struct CELL {
    char cKind;
    LONG lValue;
    const char* psz = nullptr;
};

void SetCell(CQMToken& tok, UINT i, const CELL& cell)
{
    switch (cell.cKind) {
    case 'i': (void)tok.SetParamInteger(i, cell.lValue); break;
    case 'm': (void)tok.SetParamMeasure(i, cell.lValue); break;
    case 'x': (void)tok.SetParamTypeX(i, cell.lValue); break;   // as the ruler sends it
    case 'j': (void)tok.SetParamReal(i, cell.lValue); break;
    case 's': {
        const std::u16string str(cell.psz, cell.psz + std::char_traits<char>::length(cell.psz));
        (void)tok.SetParamString(i, reinterpret_cast<LPCWSTR16>(str.c_str()));
        break;
    }
    default: break;
    }
}

// Sends the command of that name with its cells; its result.
int SendCells(const char* pszCommand, const std::vector<CELL>& cells)
{
    CQMToken tok(TestCommandNumber(pszCommand));
    if (!cells.empty())
        (void)tok.SetParamCount(UINT(cells.size()));
    for (UINT i = 0; i < cells.size(); ++i)
        SetCell(tok, i, cells[i]);
    return tok.Send();
}

struct KeyedCase {
    const char* name;
    const char* pszCommand;   // by its name in the command table; null: the JustifyCenter key
    std::vector<CELL> cells;
    WORD wCode;               // the code word it puts in
    const char* pszMid;       // the text after "a|bc", the key and "d" (see Sequence)
};

int SendKeyed(const KeyedCase& c)
{
    CQMToken tok(c.pszCommand != nullptr ? TestCommandNumber(c.pszCommand) : kCmdJustifyCenter);
    if (!c.cells.empty())
        (void)tok.SetParamCount(UINT(c.cells.size()));
    for (UINT i = 0; i < c.cells.size(); ++i)
        SetCell(tok, i, c.cells[i]);
    return tok.Send();
}

// The codes of the text from the top, one letter or mark each: a character as itself, the hard
// return as '|', any other line break but a wrap (one the formatter put in front of a code) as
// '/', the code word w as '#', every other code left out. The cursor is put back.
std::string Sequence(WORD w)
{
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(dwHere);
    std::string s;
    while (!EngTextCursorAtEnd()) {
        const WORD wCode = EngCodePeek();
        if (wCode == w)
            s += '#';
        else if (wCode == kHardReturn)
            s += '|';
        else if (EngBreakIndex(wCode) != kEngNoBreak && EngBreakKind(EngBreakIndex(wCode)) != 0)
            s += '/';
        else if (wCode > 0x20 && wCode < 0x7F)
            s += char(wCode);
        if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return s;
}

// The formatter's running state is one record for the process: every case starts from the one
// the first of these suites began with, so the settings a case's code put in force (the formatter
// passes it) are not in force already when the next case puts in the same code, and each suite
// leaves that state behind it.
template <class P>
class FreshSettings : public EndToEnd, public ::testing::WithParamInterface<P> {
protected:
    static void SetUpTestSuite()
    {
        if (!s_bSaved)
            s_fmt = g_fmt;
        s_bSaved = true;
    }
    static void TearDownTestSuite() { g_fmt = s_fmt; }
    void SetUp() override
    {
        g_fmt = s_fmt;
        EndToEnd::SetUp();
    }

private:
    static inline decltype(g_fmt) s_fmt{};
    static inline bool s_bSaved = false;
};

using KeyedCodes = FreshSettings<KeyedCase>;

// "a", Enter, the key, "b": the new paragraph holds the code, then the text typed after it.
TEST_P(KeyedCodes, TheTextTypedAfterTheKeyFollowsItsCode)
{
    const KeyedCase& c = GetParam();
    ASSERT_EQ(Typed("a|"), 0);
    ASSERT_EQ(SendKeyed(c), 0);
    ASSERT_EQ(Typed("b"), 0);
    EXPECT_EQ(Sequence(c.wCode), "a|#b");
}

// "a", Enter, "bc", the key, "d": a paragraph-level code goes to its paragraph's start and the
// typing goes on where it was; a code that takes effect where it stands splits the word there.
TEST_P(KeyedCodes, AKeyGivenInTheMiddleOfAParagraph)
{
    const KeyedCase& c = GetParam();
    ASSERT_EQ(Typed("a|bc"), 0);
    ASSERT_EQ(SendKeyed(c), 0);
    std::string before = c.pszMid;
    before.erase(before.find('d'), 1);
    EXPECT_EQ(Sequence(c.wCode), before) << "before the typing";
    ASSERT_EQ(Typed("d"), 0);
    EXPECT_EQ(Sequence(c.wCode), c.pszMid);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyedCodes,
    ::testing::Values(KeyedCase{"JustifyCenterKey", nullptr, {}, 0x05D3, "a|#bcd"},
                      KeyedCase{"JustificationRight", "Justification", {{'i', 3}}, 0x05D3, "a|#bcd"},
                      KeyedCase{"LineHeight", "LineHeight", {{'m', 300}}, 0x00D3, "a|#bcd"},
                      // (10 percent is the language's zone already: a code of it changes nothing)
                      KeyedCase{"HyphenationZoneLeft", "HyphenationZoneLeft", {{'i', 15}}, 0x02D3, "a|#bcd"},
                      KeyedCase{"AdvanceRight", "Advance", {{'i', 1}, {'m', 600}}, 0x04D4, "a|bc#d"},
                      KeyedCase{"KerningOn", "Kerning", {{'i', 1}}, 0x16D4, "a|bc#d"},
                      KeyedCase{"HardSpace", "HardSpace", {}, 0x0081, "a|bc#d"},
                      KeyedCase{"MarginLeft", "MarginLeft", {{'m', 2400}}, 0x00D2, "a|#bcd"},
                      KeyedCase{"MarginRight", "MarginRight", {{'m', 1800}}, 0x01D2, "a|#bcd"},
                      KeyedCase{"LineSpacingDouble", "LineSpacing", {{'j', 0x20000}}, 0x01D3, "a|#bcd"},
                      KeyedCase{"FirstLineIndent", "FirstLineIndent", {{'m', 600}}, 0x0BD3, "a|#bcd"},
                      KeyedCase{"MarginAdjustLeft", "MarginAdjustLeft", {{'m', 600}}, 0x0CD3, "a|#bcd"},
                      KeyedCase{"MarginAdjustRight", "MarginAdjustRight", {{'m', 600}}, 0x0DD3, "a|#bcd"}),
    [](const ::testing::TestParamInfo<KeyedCase>& i) { return std::string(i.param.name); });

using KeyedCentre = EndToEnd;

// The first page, of two lines, drawn in page view: its record and where its top left corner
// stands on the picture.
void DrawFirstPage(E2EPagePicture& pic, DSPPAGE* pPage, LONG* px, LONG* py)
{
    const auto* pRecord = static_cast<const DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], 0));
    ASSERT_NE(pRecord, nullptr);
    *pPage = *pRecord;
    ASSERT_EQ(pPage->lineCount, 2u);
    pic.Draw(kVwViewPage);
    const VIEWSTATE& v = pic.View();
    *px = v.draw.pageX + v.draw.pageLeft;
    *py = v.draw.pageY + v.draw.pageTop;
}

// A left paragraph, Enter, the JustifyCenter key, a short line typed: drawn in page view, the
// first line's ink starts at the left limit and the second's middle is the limits' middle.
TEST_F(KeyedCentre, TheParagraphTypedAfterTheKeyIsCentred)
{
    ASSERT_NE(g_dsp.pView, nullptr);
    g_dsp.pView->scaleH = {1, WORD(E2EPagePicture::kUnitsPerPixel), 1};
    ASSERT_EQ(Typed("A left line.|"), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdJustifyCenter), 0);
    ASSERT_EQ(Typed("A centred title."), 0);
    FormatDocument();

    DSPPAGE page{};
    LONG x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(DrawFirstPage(*m_pic, &page, &x, &y));
    m_pic->Save("keyedcodes-centre");

    // Ink within a pixel column or two of where it is meant, and plainly away from the edge.
    constexpr LONG kSlack = 120;
    constexpr LONG kAway = 1200;
    constexpr LONG kEdge = 2 * E2EPagePicture::kUnitsPerPixel;
    LONG alLeft[2] = {}, alRight[2] = {}, alMid[2] = {}, alLimitLeft[2] = {};
    for (DWORD i = 0; i < 2; ++i) {
        const auto line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
        const std::vector<long> cols =
            m_pic->InkColumns(x + kEdge, y + line.topPage + E2EPagePicture::kUnitsPerPixel, x + page.pageWidth - kEdge,
                              y + line.topPage + line.heightPage - E2EPagePicture::kUnitsPerPixel);
        bool bAny = false;
        for (size_t k = 0; k < cols.size(); ++k) {
            if (cols[k] == 0)
                continue;
            if (!bAny)
                alLeft[i] = kEdge + LONG(k) * E2EPagePicture::kUnitsPerPixel;
            alRight[i] = kEdge + LONG(k + 1) * E2EPagePicture::kUnitsPerPixel;
            bAny = true;
        }
        ASSERT_TRUE(bAny) << "line " << i << " is drawn";
        alMid[i] = (line.innerLeft + line.innerRight) / 2;
        alLimitLeft[i] = line.innerLeft;
    }
    EXPECT_NEAR(alLeft[0], alLimitLeft[0], kSlack) << "the first paragraph stays at the left";
    EXPECT_NEAR((alLeft[1] + alRight[1]) / 2, alMid[1], kSlack) << "the typed line is centred";
    EXPECT_GT(alLeft[1], alLimitLeft[1] + kAway) << "the typed line moved in from the left";
}

// A measure command given at the start of a new paragraph, then text typed: the paragraph typed
// is laid out with the new measure, the one before it keeps the old. The text: "One.", Enter, the
// command, a paragraph long enough to wrap once, Enter, "Three.". Each case reads one measure of
// a line record and says what the lines after the command hold, from the first line's value.
struct LaidOutCase {
    const char* name;
    const char* pszCommand;
    CELL cell;
    LONG (*read)(const DSPLINE& line);
    // The value expected on a line after the command: lFirst is the first line's, bParaStart
    // whether the line starts its paragraph, lPageWidth the page's width.
    LONG (*expect)(LONG lFirst, bool bParaStart, LONG lPageWidth);
};

using MeasureLaidOut = FreshSettings<LaidOutCase>;

TEST_P(MeasureLaidOut, TheParagraphTypedAfterTheCommandTakesTheMeasure)
{
    const LaidOutCase& c = GetParam();
    ASSERT_EQ(Typed("One.|"), 0);
    ASSERT_EQ(SendKeyed(KeyedCase{c.name, c.pszCommand, {c.cell}, 0, "d"}), 0);
    std::string para;
    for (int i = 0; i < 10; ++i)
        para += "Wrapping words ";
    para += "end.|Three.";
    ASSERT_EQ(Typed(para.c_str()), 0);
    FormatDocument();

    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    ASSERT_GE(page.lineCount, 4u) << "One, the paragraph on two lines or more, Three";
    const LONG lFirst = c.read(E2ERecord<DSPLINE>(kDspListLines, page.firstLine));
    for (DWORD i = 1; i < page.lineCount; ++i) {
        SCOPED_TRACE(i);
        const bool bParaStart = i == 1 || i + 1 == page.lineCount;
        const DSPLINE line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
        EXPECT_EQ(c.read(line), c.expect(lFirst, bParaStart, page.pageWidth));
    }
    EXPECT_NE(lFirst, c.expect(lFirst, true, page.pageWidth)) << "the paragraph before keeps the old measure";
    EXPECT_EQ(Sequence(0xFFFF).find('/'), std::string::npos) << "no break went in front of the code";
}

INSTANTIATE_TEST_SUITE_P(
    Measures, MeasureLaidOut,
    ::testing::Values(
        LaidOutCase{"MarginLeft", "MarginLeft", {'m', 2400}, [](const DSPLINE& l) { return LONG(l.innerLeft); },
                    [](LONG, bool, LONG) { return LONG(2400); }},
        LaidOutCase{"MarginLeftFromTheRuler", "MarginLeft", {'x', 2400},
                    [](const DSPLINE& l) { return LONG(l.innerLeft); }, [](LONG, bool, LONG) { return LONG(2400); }},
        LaidOutCase{"MarginRight", "MarginRight", {'m', 1800}, [](const DSPLINE& l) { return LONG(l.innerRight); },
                    [](LONG, bool, LONG w) { return w - 1800; }},
        LaidOutCase{"LineSpacingDouble", "LineSpacing", {'j', 0x20000},
                    [](const DSPLINE& l) { return LONG(l.heightPage); }, [](LONG h, bool, LONG) { return 2 * h; }},
        LaidOutCase{"FirstLineIndent", "FirstLineIndent", {'m', 600}, [](const DSPLINE& l) { return LONG(l.firstX); },
                    [](LONG x, bool bStart, LONG) { return bStart ? x + 600 : x; }},
        LaidOutCase{"MarginAdjustLeft", "MarginAdjustLeft", {'m', 600},
                    [](const DSPLINE& l) { return LONG(l.innerLeft); }, [](LONG x, bool, LONG) { return x + 600; }},
        LaidOutCase{"MarginAdjustRight", "MarginAdjustRight", {'m', 600},
                    [](const DSPLINE& l) { return LONG(l.innerRight); }, [](LONG x, bool, LONG) { return x - 600; }}),
    [](const ::testing::TestParamInfo<LaidOutCase>& i) { return std::string(i.param.name); });

// A left margin given where the typing stopped, as the ruler's margin drag sends it (a type 'X'
// cell): "abc", the command, Enter, "def". The code takes effect from the start of the paragraph
// it was given in, so both paragraphs are laid out and drawn at the new margin, as formatted
// while typing. Also where the top of the text holds a left margin already, as a new document's
// first codes do: the new code takes its place, and the old one, kept for undo, sets nothing.
struct TypedMarginCase {
    const char* name;
    LONG lAtTop;   // a left margin put in at the top first; 0 none
};

using MarginWhereTypingStopped = FreshSettings<TypedMarginCase>;

TEST_P(MarginWhereTypingStopped, BothParagraphsAreDrawnAtTheNewMargin)
{
    constexpr LONG kNewMargin = 2400;
    ASSERT_NE(g_dsp.pView, nullptr);
    g_dsp.pView->scaleH = {1, WORD(E2EPagePicture::kUnitsPerPixel), 1};
    const TypedMarginCase& c = GetParam();
    if (c.lAtTop != 0)
        ASSERT_EQ(SendCells("MarginLeft", {{'x', c.lAtTop}}), 0);
    ASSERT_EQ(Typed("abc"), 0);
    ASSERT_EQ(SendCells("MarginLeft", {{'x', kNewMargin}}), 0);
    ASSERT_EQ(Typed("|def"), 0);
    const std::string seq = Sequence(0x00D2);
    EXPECT_EQ(seq.substr(seq.find('a')), "abc|def") << seq << ": the code stands before the paragraph";

    // The lines as laid out while typing.
    for (DWORD i = 0; i < 2; ++i)
        EXPECT_EQ(LONG(E2ERecord<DSPLINE>(kDspListLines, i).innerLeft), kNewMargin) << "line " << i << " as typed";

    // The page from the top, drawn.
    FormatDocument();
    DSPPAGE page{};
    LONG x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(DrawFirstPage(*m_pic, &page, &x, &y));
    constexpr LONG kSlack = 120;
    constexpr LONG kEdge = 2 * E2EPagePicture::kUnitsPerPixel;   // past the page's border
    for (DWORD i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
        EXPECT_EQ(LONG(line.innerLeft), kNewMargin);
        const std::vector<long> cols =
            m_pic->InkColumns(x + kEdge, y + line.topPage + E2EPagePicture::kUnitsPerPixel, x + page.pageWidth - kEdge,
                              y + line.topPage + line.heightPage - E2EPagePicture::kUnitsPerPixel);
        size_t k = 0;
        while (k < cols.size() && cols[k] == 0)
            ++k;
        ASSERT_LT(k, cols.size()) << "the line is drawn";
        EXPECT_NEAR(kEdge + LONG(k) * E2EPagePicture::kUnitsPerPixel, kNewMargin, kSlack) << "its ink starts at the margin";
    }

}

INSTANTIATE_TEST_SUITE_P(Margins, MarginWhereTypingStopped,
                         ::testing::Values(TypedMarginCase{"InAnEmptyDocument", 0},
                                           TypedMarginCase{"AfterTheDocumentsOwnMargin", 1200}),
                         [](const ::testing::TestParamInfo<TypedMarginCase>& i) { return std::string(i.param.name); });

// A code a command puts in where the user is typing: "A", the command, "B". The code stands
// between the two letters (a page-level one goes to the page's top, in front of both), and the
// page drawn shows B after A: on A's row, or on the next one after a line break.
struct InsertedCase {
    const char* name;
    const char* pszCommand;
    std::vector<CELL> cells;
    WORD wCode;                 // the code word it puts in (a pair's start)
    const char* pszSequence;    // the text as Sequence gives it (a number display holds its number)
    bool bBreaks = false;       // B starts a new row
    const char* pszSetUp = nullptr;   // a command sent first with the case's first cell and 1
};

using InsertedCodes = FreshSettings<InsertedCase>;

TEST_P(InsertedCodes, TheTextTypedAfterTheCommandFollowsItsCode)
{
    const InsertedCase& c = GetParam();
    if (c.pszSetUp != nullptr)
        ASSERT_EQ(SendCells(c.pszSetUp, {c.cells[0], {'i', 1}}), 0);
    ASSERT_EQ(Typed("A"), 0);
    ASSERT_EQ(SendCells(c.pszCommand, c.cells), 0);
    ASSERT_EQ(Typed("B"), 0);
    // '*' stands for text the program made that changes from day to day (a date).
    std::string pattern;
    for (const char* p = c.pszSequence; *p != 0; ++p)
        pattern += *p == '*' ? std::string("[0-9./]+") : std::isalnum(BYTE(*p)) ? std::string(1, *p) : std::string{'\\', *p};
    const std::string sequence = Sequence(c.wCode);
    EXPECT_TRUE(std::regex_match(sequence, std::regex(pattern))) << sequence << " against " << c.pszSequence;

    FormatDocument();
    m_pic->Draw(kVwViewPage);
    std::string drawn;
    for (char ch : E2EPagePicture::Text())
        if (ch != ' ')
            drawn.push_back(ch);
    ASSERT_GE(drawn.size(), 2u) << drawn;
    EXPECT_EQ(drawn.front(), 'A') << drawn;
    EXPECT_EQ(drawn.back(), 'B') << drawn;
    EXPECT_EQ(drawn.find('\n') != std::string::npos, c.bBreaks) << drawn;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, InsertedCodes,
    ::testing::Values(InsertedCase{"PageNumberDisplay", "PageNumberDisplay", {}, 0x04DA, "A#1B"},
                      InsertedCase{"SecondaryPageNumberDisplay", "SecondaryPageNumberDisplay", {}, 0x06DA, "A#1B"},
                      InsertedCase{"ChapterNumberDisplay", "ChapterNumberDisplay", {}, 0x08DA, "A#1B"},
                      InsertedCase{"VolumeNumberDisplay", "VolumeNumberDisplay", {}, 0x0ADA, "A#1B"},
                      InsertedCase{"FootnoteNumberDisplay", "FootnoteNumberDisplay", {}, 0x0EDA, "A#1B"},
                      InsertedCase{"EndnoteNumberDisplay", "EndnoteNumberDisplay", {}, 0x10DA, "A#1B"},
                      InsertedCase{"TotalPagesDisplay", "TotalPagesDisplay", {}, 0x14DA, "A#1B"},
                      InsertedCase{"PageNumberDisplayFormat", "PageNumberDisplayFormat", {}, 0x40D4, "A#1B"},
                      InsertedCase{"ChapterNumberIncrement", "ChapterNumberIncrement", {}, 0x04DB, "A#B"},
                      InsertedCase{"FootnoteNumberMethod", "FootnoteNumberMethod", {{'i', 2}}, 0x07D9, "A#B"},
                      InsertedCase{"PageNumberMethodAtThePageTop", "PageNumberMethod", {{'i', 2}}, 0x02D9, "#AB"},
                      InsertedCase{"CounterDisplay", "CounterDisplay", {{'s', 0, "Figure"}, {'i', 1}}, 0x00DA, "A#1B",
                                   false, "CounterCreate"},
                      InsertedCase{"CounterIncrement", "CounterIncrement", {{'s', 0, "Figure"}, {'i', 1}}, 0x00DB,
                                   "A#B", false, "CounterCreate"},
                      InsertedCase{"DateCode", "DateCode", {}, 0x20D4, "A#*B"},
                      InsertedCase{"DateFormat", "DateFormat", {{'s', 0, "d"}}, 0x22D4, "A#B"},
                      InsertedCase{"LineBreak", "LineBreak", {}, 0x14D0, "A#B", true}),
    [](const ::testing::TestParamInfo<InsertedCase>& i) { return std::string(i.param.name); });

}  // namespace
