// selectedlines_test.cpp: a justification given over a selection of lines (Ctrl+E, Ctrl+R, Ctrl+L
// with the lines selected by Shift+Down, to a line's end, inside one line, or across a wrapped
// paragraph) lays out the selected lines aligned, draws every line of the page with its own
// text, and leaves the line records as a fresh layout of the text lays them out; Undo gives the
// page back as it was. The commands go through the executor, whose display update is all the
// layout they get: the page is drawn from the records that leaves.
#include "e2etest.h"

#include "codes/rvcdesc.h"
#include "commands/celltest.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "engine/inshandlers.h"
#include "engine/readers.h"
#include "engine/reformat.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/linereset.h"
#include "format/docsetup.h"
#include "format/markgoto.h"
#include "platform/maker/tpi/tpi.h"
#include "support/shownattrs.h"

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace selectedlines {

constexpr WORD kHardReturn = 0xCC;
constexpr const char* kSixLines = "one|two|three|four|five|six|";
// A paragraph of three lines at the page's width between two short ones.
constexpr const char* kWrapped =
    "Above.|Words follow words across the page until the line is full and the paragraph wraps "
    "onto a second line, and then the words go on and on and on across the page until they "
    "fill the second line as well and wrap once more, so that the paragraph ends on a third "
    "line.|Below.";
// The side bearings of the first and last letters and the rounding of widths to whole pixels, in
// document units (1/1200 inch).
constexpr LONG kInkSlack = 120;

enum class ALIGN { kLeft, kCentre, kRight };

struct SelCase {
    const char* name;
    const char* text;
    std::vector<const char*> setUp;   // commands from the top before the selection is made
    std::vector<const char*> select;  // the moves from the top that make the selection
    const char* command;              // the key's command over the selection
    DWORD iFirst, iLast;              // the page lines the command aligns
    ALIGN align;
};

void PrintTo(const SelCase& c, std::ostream* os) { *os << c.name; }

// One line as the page shows it: its record, its ink and the text drawn on it.
struct SHOWN {
    DSPLINE rec{};
    bool bDrawn = false;
    LONG inkLeft = -1, inkRight = -1;
    long ink = 0;   // inked pixels across the line's band
    std::string text;
};

// The page's lines as drawn, and as a fresh layout lays them out.
class LinesOnThePage : public EndToEndOwnFormatter {
protected:
    // The page drawn from the records as they stand: its lines that hold text (the empty line
    // after the last hard return is left out).
    std::vector<SHOWN> Shown()
    {
        m_pic->Draw(kVwViewPage);
        std::vector<std::string> rows;
        std::istringstream in(E2EPagePicture::Text());
        for (std::string s; std::getline(in, s);)
            rows.push_back(s);
        const POINT org = m_pic->PageOrigin();
        const DSPPAGE* pPage = PageRecord(0);
        std::vector<SHOWN> v;
        if (pPage == nullptr) {
            ADD_FAILURE() << "no page";
            return v;
        }
        const DSPPAGE page = *pPage;
        for (DWORD i = 0; i < page.lineCount; ++i) {
            SHOWN s;
            s.rec = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
            s.bDrawn = m_pic->LineInkSpan(s.rec, org.x, org.y, page.pageWidth, true, &s.inkLeft, &s.inkRight);
            s.ink = m_pic->Ink(org.x + s.inkLeft, org.y + s.rec.topPage, org.x + s.inkRight,
                               org.y + s.rec.topPage + s.rec.heightPage);
            if (i < rows.size())
                s.text = rows[i];
            if (i + 1 == page.lineCount && !s.bDrawn && s.text.empty())
                break;
            v.push_back(s);
        }
        return v;
    }
    // The same page after the whole text is laid out afresh from the top (every line end decided
    // again, none replayed from a record), the insertion point back where it stood.
    std::vector<SHOWN> LaidOutAfresh()
    {
        const BYTE hHere = EngMarkHere();
        (void)EngGotoTop();
        FmtResetTopSettings();
        FmtResetPageDefaults(1, 8);
        FmtForgetLaidOutLines(0);
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
        FormatDocument();
        EngMarkGoto(hHere);
        EngMarkFree(hHere);
        return Shown();
    }
    static void ExpectSameLayout(const std::vector<SHOWN>& a, const std::vector<SHOWN>& b, const char* what)
    {
        ASSERT_EQ(a.size(), b.size()) << what;
        for (size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(std::string(what) + ", line " + std::to_string(i) + " \"" + b[i].text + "\"");
            EXPECT_EQ(a[i].text, b[i].text);
            EXPECT_EQ(a[i].bDrawn, b[i].bDrawn);
            EXPECT_NEAR(a[i].inkLeft, b[i].inkLeft, kInkSlack);
            EXPECT_NEAR(a[i].inkRight, b[i].inkRight, kInkSlack);
            EXPECT_EQ(a[i].rec.topPage, b[i].rec.topPage);
        }
    }
    // The line s aligned within its limits; was is the line as it stood at the left before: a
    // line with room to spare has moved away from where it stood.
    static void ExpectAligned(const SHOWN& s, const SHOWN& was, ALIGN align)
    {
        const LONG lLeft = s.rec.innerLeft, lRight = s.rec.innerRight;
        const bool bRoom = was.inkRight < lRight - 10 * kInkSlack;
        switch (align) {
        case ALIGN::kLeft: EXPECT_NEAR(s.inkLeft, lLeft, kInkSlack) << "at the left limit"; break;
        case ALIGN::kCentre:
            if (bRoom) {
                EXPECT_GT(s.inkLeft, was.inkLeft + 10 * kInkSlack) << "moved in from the left";
            }
            EXPECT_NEAR((s.inkLeft + s.inkRight) / 2, (lLeft + lRight) / 2, kInkSlack) << "centred";
            break;
        case ALIGN::kRight:
            if (bRoom) {
                EXPECT_GT(s.inkLeft, was.inkLeft + 10 * kInkSlack) << "moved in from the left";
            }
            EXPECT_NEAR(s.inkRight, lRight, kInkSlack) << "ends at the right limit";
            break;
        }
    }
};

class SelectedLines : public LinesOnThePage, public ::testing::WithParamInterface<SelCase> {};

TEST_P(SelectedLines, AlignsTheSelectedLinesAndDrawsEveryLine)
{
    const SelCase& c = GetParam();
    m_pic->Draw(kVwViewPage);
    ASSERT_EQ(Typed(c.text), 0);
    for (const char* psz : c.setUp)
        ASSERT_EQ(Command(psz), 0) << psz;
    const std::vector<SHOWN> before = Shown();
    ASSERT_GT(before.size(), c.iLast);
    for (const SHOWN& s : before)
        ASSERT_TRUE(s.bDrawn) << "\"" << s.text << "\" drawn before";

    ASSERT_EQ(Command("PosDocTop"), 0);
    for (const char* psz : c.select)
        ASSERT_EQ(Command(psz), 0) << psz;
    ASSERT_EQ(Command(c.command), 0);

    const std::vector<SHOWN> after = Shown();
    ASSERT_EQ(after.size(), before.size());
    for (DWORD i = 0; i < after.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i) + " \"" + before[i].text + "\"");
        EXPECT_EQ(after[i].text, before[i].text) << "the line keeps its text";
        EXPECT_TRUE(after[i].bDrawn) << "the line is drawn";
        if (i < c.iFirst)
            EXPECT_NEAR(after[i].inkLeft, before[i].inkLeft, kInkSlack) << "a line before the selection stays";
        else if (i <= c.iLast)
            ExpectAligned(after[i], before[i], c.align);
        else
            EXPECT_NEAR(after[i].inkLeft, before[i].inkLeft, kInkSlack) << "a line after the selection keeps its alignment";
    }
    // The records are those the text lays out: the code is in the text, and the lines after it
    // stand in its effect as a fresh layout puts them.
    ExpectSameLayout(after, LaidOutAfresh(), "after the command");

    ASSERT_EQ(Command("Undo"), 0);
    const std::vector<SHOWN> undone = Shown();
    ExpectSameLayout(undone, before, "after Undo");
    ExpectSameLayout(undone, LaidOutAfresh(), "after Undo, laid out afresh");
}

const std::vector<const char*> kLineFourDownTwice = {"PosLineDown", "PosLineDown", "PosLineDown", "SelectLineDown",
                                                     "SelectLineDown"};
const std::vector<const char*> kLineFourToFiveEnd = {"PosLineDown", "PosLineDown", "PosLineDown", "SelectLineDown",
                                                     "SelectLineEnd"};
const std::vector<const char*> kInsideLineFour = {"PosLineDown", "PosLineDown", "PosLineDown", "PosCharNext",
                                                  "SelectCharNext", "SelectCharNext"};
const std::vector<const char*> kLinesFiveSix = {"PosLineDown", "PosLineDown", "PosLineDown", "PosLineDown",
                                                "SelectLineDown", "SelectLineDown"};
// Lines 4 and 5 selected from line 6's start upwards (the anchor at the later end).
const std::vector<const char*> kLinesFourFiveUpwards = {"PosLineDown", "PosLineDown", "PosLineDown", "PosLineDown",
                                                        "PosLineDown", "SelectLineUp", "SelectLineUp"};
const std::vector<const char*> kRightFromLineFive = {"PosDocTop", "PosLineDown", "PosLineDown", "PosLineDown",
                                                     "PosLineDown", "JustifyRight"};
const std::vector<const char*> kRightAtLineSix = {"PosDocTop", "PosLineDown", "PosLineDown", "PosLineDown",
                                                  "PosLineDown", "PosLineDown", "JustifyRight"};
// From the middle of the wrapped paragraph's first line into its second: the whole paragraph,
// its third line with it, takes the code.
const std::vector<const char*> kAcrossTheWrap = {"PosLineDown", "PosWordNext", "PosWordNext", "SelectLineDown"};

INSTANTIATE_TEST_SUITE_P(
    Justifications, SelectedLines,
    ::testing::Values(
        SelCase{"CentreTwoWholeLines", kSixLines, {}, kLineFourDownTwice, "JustifyCenter", 3, 4, ALIGN::kCentre},
        SelCase{"CentreToTheEndOfALine", kSixLines, {}, kLineFourToFiveEnd, "JustifyCenter", 3, 4, ALIGN::kCentre},
        SelCase{"CentreTheLastTwoLines", kSixLines, {}, kLinesFiveSix, "JustifyCenter", 4, 5, ALIGN::kCentre},
        SelCase{"CentreInsideOneLine", kSixLines, {}, kInsideLineFour, "JustifyCenter", 3, 3, ALIGN::kCentre},
        SelCase{"RightTwoWholeLines", kSixLines, {}, kLineFourDownTwice, "JustifyRight", 3, 4, ALIGN::kRight},
        SelCase{"RightToTheEndOfALine", kSixLines, {}, kLineFourToFiveEnd, "JustifyRight", 3, 4, ALIGN::kRight},
        SelCase{"LeftInCentredLines", kSixLines, {"PosDocTop", "JustifyCenter"}, kLineFourDownTwice, "JustifyLeft", 3,
                4, ALIGN::kLeft},
        SelCase{"LeftInRightLines", kSixLines, {"PosDocTop", "JustifyRight"}, kLineFourToFiveEnd, "JustifyLeft", 3, 4,
                ALIGN::kLeft},
        SelCase{"CentreSelectedUpwards", kSixLines, {}, kLinesFourFiveUpwards, "JustifyCenter", 3, 4, ALIGN::kCentre},
        // A setting inside the selection gives way to the new one; the lines after keep it.
        SelCase{"CentreOverARightLine", kSixLines, kRightFromLineFive, kLineFourDownTwice, "JustifyCenter", 3, 4,
                ALIGN::kCentre},
        // The paragraph after the selection has a setting of its own.
        SelCase{"CentreAboveARightLine", kSixLines, kRightAtLineSix, kLineFourDownTwice, "JustifyCenter", 3, 4,
                ALIGN::kCentre},
        SelCase{"CentreAcrossAWrappedParagraph", kWrapped, {}, kAcrossTheWrap, "JustifyCenter", 1, 3, ALIGN::kCentre},
        SelCase{"RightAcrossAWrappedParagraph", kWrapped, {}, kAcrossTheWrap, "JustifyRight", 1, 3, ALIGN::kRight}),
    [](const ::testing::TestParamInfo<SelCase>& i) { return std::string(i.param.name); });

// A margin, line spacing or bold given over the same selections: the selected lines take it, every
// line keeps its text and is drawn, the records are those of a fresh layout, and Undo gives the
// page back.
constexpr LONG kMargin = 2400;

enum class EFFECT { kMargin, kAdjust, kDoubleSpacing, kBold };

struct SetCase {
    const char* name;
    const char* text;
    std::vector<const char*> select;
    const char* command;
    std::vector<TCELL> cells;
    DWORD iFirst, iLast;
    EFFECT effect;
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class SelectedSettings : public LinesOnThePage, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SelectedSettings, TheSelectedLinesTakeItAndEveryLineIsDrawn)
{
    const SetCase& c = GetParam();
    m_pic->Draw(kVwViewPage);
    ASSERT_EQ(Typed(c.text), 0);
    const std::vector<SHOWN> before = Shown();
    ASSERT_GT(before.size(), c.iLast);
    ASSERT_EQ(Command("PosDocTop"), 0);
    for (const char* psz : c.select)
        ASSERT_EQ(Command(psz), 0) << psz;
    ASSERT_EQ(CommandWithCells(c.command, c.cells), 0);

    const std::vector<SHOWN> after = Shown();
    ASSERT_EQ(after.size(), before.size());
    for (DWORD i = 0; i < after.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i) + " \"" + before[i].text + "\"");
        const SHOWN& was = before[i];
        const SHOWN& now = after[i];
        EXPECT_EQ(now.text, was.text) << "the line keeps its text";
        EXPECT_TRUE(now.bDrawn) << "the line is drawn";
        if (i < c.iFirst) {
            EXPECT_NEAR(now.inkLeft, was.inkLeft, kInkSlack) << "a line before the selection stays";
            EXPECT_EQ(now.rec.topPage, was.rec.topPage);
            continue;
        }
        if (i > c.iLast) {
            // The paragraphs after the selection keep what they had.
            EXPECT_EQ(now.rec.innerLeft, was.rec.innerLeft) << "a line after the selection keeps its margin";
            EXPECT_NEAR(now.inkLeft, was.inkLeft, kInkSlack);
            EXPECT_EQ(now.rec.heightPage, was.rec.heightPage) << "a line after the selection keeps its spacing";
            EXPECT_LT(now.ink, was.ink + was.ink / 10) << "a line after the selection keeps its letters";
            continue;
        }
        switch (c.effect) {
        case EFFECT::kMargin:
            EXPECT_EQ(LONG(now.rec.innerLeft), kMargin) << "laid out at the new margin";
            EXPECT_NEAR(now.inkLeft - was.inkLeft, kMargin - LONG(was.rec.innerLeft), kInkSlack) << "drawn there";
            break;
        case EFFECT::kAdjust:
            EXPECT_NEAR(now.inkLeft - was.inkLeft, kMargin / 2, kInkSlack) << "moved in by the adjustment";
            break;
        case EFFECT::kDoubleSpacing:
            EXPECT_EQ(now.rec.heightPage, 2 * was.rec.heightPage) << "double spaced";
            break;
        case EFFECT::kBold:
            EXPECT_GT(now.ink, was.ink + was.ink / 10) << "bold letters carry more ink";
            break;
        }
    }
    ExpectSameLayout(after, LaidOutAfresh(), "after the command");
    ASSERT_EQ(Command("Undo"), 0);
    const std::vector<SHOWN> undone = Shown();
    ExpectSameLayout(undone, before, "after Undo");
    ExpectSameLayout(undone, LaidOutAfresh(), "after Undo, laid out afresh");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SelectedSettings,
    ::testing::Values(
        SetCase{"MarginOverTwoWholeLines", kSixLines, kLineFourDownTwice, "MarginLeft", {{'m', kMargin}}, 3, 4,
                EFFECT::kMargin},
        SetCase{"MarginToTheEndOfALine", kSixLines, kLineFourToFiveEnd, "MarginLeft", {{'m', kMargin}}, 3, 4,
                EFFECT::kMargin},
        SetCase{"MarginSelectedUpwards", kSixLines, kLinesFourFiveUpwards, "MarginLeft", {{'m', kMargin}}, 3, 4,
                EFFECT::kMargin},
        SetCase{"SpacingSelectedUpwards", kSixLines, kLinesFourFiveUpwards, "LineSpacing", {{'j', 0x20000}}, 3, 4,
                EFFECT::kDoubleSpacing},
        SetCase{"AdjustOverTwoWholeLines", kSixLines, kLineFourDownTwice, "MarginAdjustLeft", {{'m', kMargin / 2}}, 3,
                4, EFFECT::kAdjust},
        SetCase{"IndentOverTwoWholeLines", kSixLines, kLineFourDownTwice, "FirstLineIndent", {{'m', kMargin / 2}}, 3,
                4, EFFECT::kAdjust},
        SetCase{"SpacingOverTwoWholeLines", kSixLines, kLineFourDownTwice, "LineSpacing", {{'j', 0x20000}}, 3, 4,
                EFFECT::kDoubleSpacing},
        SetCase{"BoldOverTwoWholeLines", kSixLines, kLineFourToFiveEnd, "BoldKey", {}, 3, 4, EFFECT::kBold}),
    [](const ::testing::TestParamInfo<SetCase>& i) { return std::string(i.param.name); });

}  // namespace selectedlines

namespace selectedlines {

// The description of the code at lOffset with its details, as the pane shows it with the details
// on (a justification's kind, a margin's width).
std::string DetailedCodeText(LONG lOffset)
{
    CODEREADER r;
    if (EngReaderOpenAt(&r, lOffset) < 0)
        return {};
    char szDesc[kRvcDescBufferSize] = {};
    if (RvcFormatCodeTextDetailed(nullptr, szDesc, &r) == kRvcResultHidden)
        return {};
    WCHAR16 aw[kRvcDescChars + 1] = {};
    (void)RvcDescriptionToWide(szDesc, aw, kRvcDescChars + 1);
    char sz[kTpiAnsiBuffMax] = {};
    (void)TpiQmToAnsiBuff(aw, sz, sizeof sz);
    return sz;
}

// The text as the reveal-codes pane lists it: letters as they are, a hard return as "|", any
// other code by its detailed description in brackets; the runs kept for undo left out.
std::string RevealedText()
{
    std::string s;
    TestForEachVisibleCode([&](WORD w) {
        if (w > 0x20 && w < 0x7F) {
            s += char(w);
        } else if (w == kHardReturn) {
            s += '|';
        } else {
            const std::string d = DetailedCodeText(LONG(EngTextCursorOffset()));
            if (!d.empty())
                s += "[" + d + "]";
        }
        return true;
    });
    return s;
}

// The pairing kinds of the visible codes in order: the pane draws a kind-7 code as a pair's
// start and a kind-6 code as its end.
std::vector<int> CodeKinds()
{
    std::vector<int> v;
    TestForEachVisibleCode([&](WORD w) {
        if (EngCodeClass(BYTE(w)) == kCodeClassVar)
            v.push_back(EngCodeFlagsAfter() & kVarFlagKindMask);
        return true;
    });
    return v;
}

struct RevealCase {
    const char* name;
    const char* command;
    std::vector<TCELL> first, second;   // the command's value the first and the second time
    const char* shownFirst;             // the codes the pane shows after the first command
    const char* shownSecond;            // and after the second over the same lines
};

void PrintTo(const RevealCase& c, std::ostream* os) { *os << c.name; }

class RevealedPair : public LinesOnThePage, public ::testing::WithParamInterface<RevealCase> {};

// The setting given over lines 4 and 5 shows at line 4's start, the value it replaced at line 6's;
// another value over the same lines replaces the first and keeps the one code that gives the old
// value back; each Undo takes one command back whole.
TEST_P(RevealedPair, TheSettingAndTheValueItReplacedStandAtTheSelectionsEnds)
{
    const RevealCase& c = GetParam();
    m_pic->Draw(kVwViewPage);
    ASSERT_EQ(Typed(kSixLines), 0);
    const std::string before = RevealedText();
    ASSERT_EQ(before, "one|two|three|four|five|six|");
    const auto SelectLinesFourAndFive = [&] {
        ASSERT_EQ(Command("PosDocTop"), 0);
        for (const char* psz : kLineFourDownTwice)
            ASSERT_EQ(Command(psz), 0) << psz;
    };
    SelectLinesFourAndFive();
    ASSERT_EQ(CommandWithCells(c.command, c.first), 0);
    EXPECT_EQ(RevealedText(), c.shownFirst);
    EXPECT_EQ(CodeKinds(), (std::vector<int>{7, 6})) << "the setting opens the pair, the old value closes it";

    SelectLinesFourAndFive();
    ASSERT_EQ(CommandWithCells(c.command, c.second), 0);
    EXPECT_EQ(RevealedText(), c.shownSecond) << "given again over the same lines";
    EXPECT_EQ(CodeKinds(), (std::vector<int>{7, 6}));

    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(RevealedText(), c.shownFirst) << "the first one back";
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(RevealedText(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RevealedPair,
    ::testing::Values(
        RevealCase{"LeftMargin", "MarginLeft", {{'m', kMargin}}, {{'m', kMargin / 2}},
                   "one|two|three|[Left Margin: 2\"]four|five|[Left Margin: 0\"]six|",
                   "one|two|three|[Left Margin: 1\"]four|five|[Left Margin: 0\"]six|"},
        RevealCase{"RightMargin", "MarginRight", {{'m', kMargin}}, {{'m', kMargin / 2}},
                   "one|two|three|[Right Margin: 2\"]four|five|[Right Margin: 0\"]six|",
                   "one|two|three|[Right Margin: 1\"]four|five|[Right Margin: 0\"]six|"},
        RevealCase{"LeftAdjust", "MarginAdjustLeft", {{'m', kMargin / 2}}, {{'m', kMargin}},
                   "one|two|three|[Paragraph Left Adjust: 1\"]four|five|[Paragraph Left Adjust: 0\"]six|",
                   "one|two|three|[Paragraph Left Adjust: 2\"]four|five|[Paragraph Left Adjust: 0\"]six|"},
        RevealCase{"FirstLineIndent", "FirstLineIndent", {{'m', kMargin / 2}}, {{'m', kMargin}},
                   "one|two|three|[First Line Indent: 1\"]four|five|[First Line Indent: 0\"]six|",
                   "one|two|three|[First Line Indent: 2\"]four|five|[First Line Indent: 0\"]six|"},
        RevealCase{"Spacing", "LineSpacing", {{'j', 0x20000}}, {{'j', 0x18000}},
                   "one|two|three|[Line Spacing: 2.0]four|five|[Line Spacing: 1.0]six|",
                   "one|two|three|[Line Spacing: 1.5]four|five|[Line Spacing: 1.0]six|"}),
    [](const ::testing::TestParamInfo<RevealCase>& i) { return std::string(i.param.name); });

// Over the whole text, or up to its empty last paragraph, nothing gives the old value back: text
// typed at the end goes on in the setting.
TEST_F(RevealedPair, NothingIsRestoredAtTheTextsEnd)
{
    const struct {
        const char* what;
        std::vector<const char*> select;
        const char* shown;
    } cases[] = {
        {"the whole text", {"SelectAll"}, "[Line Spacing: 2.0]one|two|three|four|five|six|seven"},
        {"the last two lines", {"PosLineDown", "PosLineDown", "PosLineDown", "PosLineDown", "SelectLineDown",
                                "SelectLineDown"},
         "one|two|three|four|[Line Spacing: 2.0]five|six|seven"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_pic->Draw(kVwViewPage);
        ASSERT_EQ(Typed(kSixLines), 0);
        ASSERT_EQ(Command("PosDocTop"), 0);
        for (const char* psz : c.select)
            ASSERT_EQ(Command(psz), 0) << psz;
        ASSERT_EQ(CommandWithCells("LineSpacing", {{'j', 0x20000}}), 0);
        ASSERT_EQ(Command("SelectOff"), 0);
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(Typed("seven"), 0);
        EXPECT_EQ(RevealedText(), c.shown);
        TearDown();
        SetUp();
    }
}

// Inside a table cell the setting ends with the selected paragraphs: the cell's next paragraph
// gets the old value back, and nothing is written past the cell's end, whose neighbours take
// their own settings.
TEST_F(RevealedPair, InACellTheOldValueComesBackBeforeTheCellsNextParagraph)
{
    const struct {
        const char* what;
        std::vector<const char*> select;   // from the end of the cell's text
        const char* shown;                 // the cells' text and codes after the command
    } cases[] = {
        {"its first two paragraphs", {"PosLineUp", "PosLineUp", "PosLineBegin", "SelectLineDown", "SelectLineDown"},
         "[Line Spacing: 2.0]a|b|[Line Spacing: 1.0]c[Table Cell]d"},
        {"its last two paragraphs", {"PosLineUp", "PosLineBegin", "SelectLineDown", "SelectLineEnd"},
         "a|[Line Spacing: 2.0]b|c[Table Cell]d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_pic->Draw(kVwViewPage);
        ASSERT_EQ(Typed("T|"), 0);
        ASSERT_EQ(Command("TableCreate", {2, 1}), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Typed("d"), 0);
        ASSERT_EQ(Command("PosTableCellPrevious"), 0);
        ASSERT_EQ(Typed("a|b|c"), 0);
        const std::string before = RevealedText();
        const size_t at = before.find("a|b|c[Table Cell]d");
        ASSERT_NE(at, std::string::npos) << before;
        for (const char* psz : c.select)
            ASSERT_EQ(Command(psz), 0) << psz;
        ASSERT_EQ(CommandWithCells("LineSpacing", {{'j', 0x20000}}), 0);
        const std::string after = RevealedText();
        EXPECT_EQ(after.substr(0, at), before.substr(0, at)) << "nothing before the cell";
        EXPECT_EQ(after.substr(at), std::string(c.shown) + "[Table Off]");
        ASSERT_EQ(Command("Undo"), 0);
        EXPECT_EQ(RevealedText(), before);
        TearDown();
        SetUp();
    }
}

}  // namespace selectedlines
