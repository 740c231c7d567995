// printedlines_test.cpp: a document typed through the program's commands is printed through the
// print view into a job, which the spool program's renderer draws onto a page picture; the
// printed lines stand where the screen draws them: a full paragraph's wrapped lines spread to both
// margins, a centred line about the middle, a right-aligned line at the right margin, and the
// runs of right, centred and decimal tabs at their stops; a paragraph border's frame is printed
// where the screen draws it; the lines a fixed-height table row cuts off are neither drawn nor
// printed; a table's border is printed round it as the screen draws it; a box set not to print
// is drawn on the screen and left off the paper unless suppressed boxes are set to print; a drop
// cap is printed large over the lines beside it, as the screen draws it; a footnote's separator line
// is printed in the rows and over the length the screen draws it.
#include "e2etest.h"
#include "dropcapshown.h"

#include "boxes/display/displayopts.h"
#include "boxes/model/boxattrs.h"
#include "graphics/boxend.h"
#include "cmdnumbers.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"

#include "print/jobclient.h"
#include "print/pageruns.h"
#include "print/drawseams.h"
#include "print/printrun.h"
#include "print/runstate.h"
#include "print/spooldevice.h"
#include "print/jobformat.h"
#include "print/spooljob.h"
#include "print/spoolrender.h"
#include "support/testhome.h"
#include "display/dspstate.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr LONG kInch = 1200;
constexpr double kPrintScale = 0.1;   // a pixel of the picture: ten job units, as the screen's picture

// A line's letters reach a pixel or two past their last advance (the side bearing of its last
// letter); the first letter's ink starts a little after its pen.
constexpr LONG kPastEdge = 2 * E2EPagePicture::kUnitsPerPixel;
constexpr LONG kInkSlack = 60;
// The printed glyphs are drawn from outlines at the picture's size, the screen's from its own
// fonts: their ink edges may differ by a pixel or two where both stand at the same places.
constexpr LONG kScreenSlack = 3 * E2EPagePicture::kUnitsPerPixel;
// Ink runs further apart than this are pieces of their own (words are closer).
constexpr LONG kPieceGap = 150;

// Page iPage of the current document printed as a print run prints it (the print view current,
// its drawing begun, the page run) into a job file of a client of its own, read back as the spool
// program reads it and drawn onto a letter page of white pixels at ten job units a pixel.
class PrintedPage {
public:
    PrintedPage() : m_dc(1020, 1320) {}

    bool Print(WORD iPage)
    {
        const std::string strFolder = TestHome() + "/printed";
        std::filesystem::create_directories(strFolder);
        if (m_client.Initialize('Q' | ('M' << 8) | ('8' << 16), "Quillmark", FALSE) != 1)
            return false;
        if (m_client.OpenJobFile("Quillmark PDF", "pdf", "PDF:", "Quillmark PDF", nullptr, 0, strFolder.c_str()) != 1)
            return false;
        CPrintJobClient* pSaved = g_pAppPrintClient;
        g_pAppPrintClient = &m_client;
        // As the print run does: the job's graphics print, the print view's graphics device
        // writes into this client's job (the program's client exists before any document; the
        // test's is made here).
        g_fPrnOutputJobActive = TRUE;
        VIEWSTATE* pPrintView = g_eng.doc.pPrinterView;
        const LONG lPage = pPrintView->rcPage.right - pPrintView->rcPage.left;
        if (PrnSetupSpoolDevice(pPrintView->gfxBase, &m_client, lPage, kInch, kInch) == nullptr)
            return false;
        VIEWSTATE* pSavedView = g_dsp.pView;
        VIEWSTATE* pPrint = g_eng.doc.pPrinterView;
        g_dsp.pView = pPrint;
        (void)pPrint->ops->BeginDraw(pPrint);
        (void)pPrint->ops->PrepareDC();
        BOOL fSheetComplete = TRUE;
        BYTE bForm = 0xFF, bSides = 0xFF, bOrientation = 0xFF;
        DWORD dwSheets = 0;
        (void)PrnPrintPageRun(iPage, iPage, &fSheetComplete, nullptr, 0, FALSE, TRUE, nullptr, 0, &bForm, &bSides,
                              &dwSheets, &bOrientation);
        (void)pPrint->ops->EndDraw();
        g_dsp.pView = pSavedView;
        g_pAppPrintClient = pSaved;
        g_fPrnOutputJobActive = FALSE;
        (void)PrnSetupSpoolDevice(pPrintView->gfxBase, nullptr, lPage, kInch, kInch);
        const std::string strPath = m_client.JobFilePath();
        if (m_client.CloseJobFile(FALSE, nullptr, nullptr, nullptr) != 1)
            return false;
        std::string strError;
        const BOOL fRead = m_job.Read(strPath, &strError);
        std::filesystem::remove(strPath);
        if (!fRead) {
            ADD_FAILURE() << strError;
            return false;
        }
        m_dc.Fill(E2EPagePicture::kPaper);
        return SpoolRenderPage(m_job, 0, m_dc.hdc, kPrintScale) != FALSE;
    }
    long Ink(LONG left, LONG top, LONG right, LONG bottom) { return E2EPagePicture::InkOf(m_dc, left, top, right, bottom); }
    void Save(const std::string& strName) { (void)PixSavePng(m_dc.hbm, "/tmp/" + strName + ".png"); }
    // How many pixels of the page are a mid grey, and the bounds of its solid grey blocks.
    long Grey() { return E2EPagePicture::GreyOf(m_dc); }
    RECT GreyBounds() { return E2EPagePicture::GreyBoundsOf(m_dc); }
    // How many pixels of the page are mostly red.
    long Red()
    {
        long n = 0;
        for (int y = 0; y < m_dc.cy; ++y)
            for (int x = 0; x < m_dc.cx; ++x) {
                const uint32_t c = m_dc.At(x, y);
                n += (c >> 16 & 0xFF) > 0xB0 && (c >> 8 & 0xFF) < 0x70 && (c & 0xFF) < 0x70 ? 1 : 0;
            }
        return n;
    }
    // How many pixels of a rectangle (document units) are mostly red.
    long RedIn(LONG left, LONG top, LONG right, LONG bottom) { return E2EPagePicture::RedOf(m_dc, left, top, right, bottom); }
    // How many records of a type the printed job holds.
    size_t Records(WORD wType) const
    {
        size_t n = 0;
        for (const SPOOLREC& r : m_job.Data().records)
            n += r.wType == wType ? 1 : 0;
        return n;
    }

private:
    CPrintJobClient m_client;
    CSpoolJob m_job;
    DibDc m_dc;
};

// A stretch of ink across a line, document units from the paper's (the page's) left.
struct PIECE {
    LONG left, right;
};

// The pieces of ink of a line's band in a picture that Ink(left, top, right, bottom) reads, the
// page standing at (x, y): runs of inked columns, split where more than kPieceGap stays blank;
// a column inked in every row of the band (a guide the screen draws) is left out.
template <class INK>
std::vector<PIECE> LinePieces(INK ink, LONG x, LONG y, const DSPLINE& line, LONG lPageWidth)
{
    constexpr LONG u = E2EPagePicture::kUnitsPerPixel;
    const LONG top = y + line.topPage + u, bottom = y + line.topPage + line.heightPage - u;
    const long cRows = (bottom - top) / u;
    std::vector<PIECE> v;
    for (LONG lx = 2 * u; lx < lPageWidth - 2 * u; lx += u) {
        const long n = ink(x + lx, top, x + lx + u, bottom);
        if (n == 0 || n >= cRows)
            continue;
        if (v.empty() || lx - v.back().right > kPieceGap)
            v.push_back(PIECE{lx, lx + u});
        else
            v.back().right = lx + u;
    }
    return v;
}

std::string Describe(const std::vector<PIECE>& v)
{
    std::string s;
    for (const PIECE& p : v)
        s += std::to_string(p.left) + "-" + std::to_string(p.right) + " ";
    return s;
}

class PrintedLines : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        SideMargins(kInch);
    }
    // A figure box filled with predefined fill 3 (black at 40 %) after a paragraph, set not to
    // print when asked; the document formatted: the box's page record, none when the page does
    // not hold the one box.
    static std::optional<DSPBOX> FilledFigure(bool fNotPrinted)
    {
        if (!AddFilledFigure(fNotPrinted))
            return std::nullopt;
        FormatDocument();
        const DSPPAGE* pPage = PageRecord(0);
        if (pPage == nullptr || pPage->boxCount != 1)
            return std::nullopt;
        return E2ERecord<DSPBOX>(kDspListBoxes, pPage->firstBox);
    }
    // Draws the document in the page view on the screen's picture: where its page stands there.
    POINT DrawnPageOrigin()
    {
        m_pic->Draw(kVwViewPage);
        const VIEWSTATE& view = m_pic->View();
        return POINT{view.draw.pageX + view.draw.pageLeft, view.draw.pageY + view.draw.pageTop};
    }
    // Draws the formatted document's first page on the screen's picture and prints it; the
    // page's lines with their pieces of ink on the screen and on paper.
    struct DRAWNLINE {
        DSPLINE line;
        std::vector<PIECE> screen;
        std::vector<PIECE> paper;
    };
    std::vector<DRAWNLINE> DrawAndPrint(const std::string& strName)
    {
        std::vector<DRAWNLINE> v;
        FormatDocument();
        const DSPPAGE* pPage = PageRecord(0);
        EXPECT_NE(pPage, nullptr);
        if (pPage == nullptr)
            return v;
        const DSPPAGE page = *pPage;
        const POINT origin = DrawnPageOrigin();
        const LONG x = origin.x, y = origin.y;
        m_pic->Save(strName + "-screen");
        PrintedPage printed;
        EXPECT_TRUE(printed.Print(0));
        printed.Save(strName + "-paper");
        const auto screenInk = [this](LONG l, LONG t, LONG r, LONG b) { return m_pic->Ink(l, t, r, b); };
        const auto paperInk = [&printed](LONG l, LONG t, LONG r, LONG b) { return printed.Ink(l, t, r, b); };
        for (DWORD i = 0; i < page.lineCount; ++i) {
            DRAWNLINE d;
            d.line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
            d.screen = LinePieces(screenInk, x, y, d.line, page.pageWidth);
            d.paper = LinePieces(paperInk, 0, 0, d.line, page.pageWidth);
            v.push_back(d);
        }
        return v;
    }
    // Each piece on paper stands where the screen's does.
    static void ExpectPiecesAsOnTheScreen(const DRAWNLINE& d)
    {
        ASSERT_EQ(d.paper.size(), d.screen.size()) << "paper " << Describe(d.paper) << "/ screen " << Describe(d.screen);
        for (size_t i = 0; i < d.paper.size(); ++i) {
            EXPECT_NEAR(d.paper[i].left, d.screen[i].left, kScreenSlack) << "piece " << i << " starts";
            EXPECT_NEAR(d.paper[i].right, d.screen[i].right, kScreenSlack) << "piece " << i << " ends";
        }
    }
};

struct FullCase {
    const char* name;
    const char* psz;
    const char* pszBeforeTab = nullptr;   // typed first, then a tab, when given
};

const FullCase kFullCases[] = {
    {"FewSpaces",
     "Internationalization characteristically overcomplicates straightforward responsibilities "
     "notwithstanding extraordinarily incomprehensible counterproductive misunderstandings "
     "surrounding uncharacteristically disproportionate institutionalization and nothing more at all."},
    {"ManySpaces",
     "So it is and so it was and so it will be as we go on and on and on to the end of all of this "
     "text, a line of short words and many spaces, a lot of it to be set on the page of the document here."},
    // The first line runs into the allowance past the margin and is narrowed: its text after the
    // tab too.
    {"AfterATab",
     "so it is and so it was and so it will be as we go on and on and on to the end of all of this "
     "text, a line of short words and many spaces, a lot of it to be set on the page.",
     "Lead"},
};

class PrintedFullLines : public PrintedLines, public ::testing::WithParamInterface<FullCase> {};

// A fully justified paragraph on paper: every wrapped line spread (or narrowed) from the left
// margin to the right one (its last letter's ink at the margin, not short of it nor past it), the
// text after a tab included, the last line left unspread, and the words of every line where the
// screen draws them.
TEST_P(PrintedFullLines, EveryWrappedLineEndsAtTheRightMargin)
{
    // The document's own view keeps the scale it was made with, not the picture's: the spread is
    // laid out in document units, whatever the pixel of the view that formats the lines.
    ASSERT_EQ(Command("Justification", {1}), 0);
    if (GetParam().pszBeforeTab != nullptr) {
        ASSERT_EQ(Typed(GetParam().pszBeforeTab), 0);
        ASSERT_EQ(Command("TabKey"), 0);
    }
    ASSERT_EQ(Typed(GetParam().psz), 0);
    const std::vector<DRAWNLINE> lines = DrawAndPrint(std::string("printedfull-") + GetParam().name);
    ASSERT_GE(lines.size(), 2u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        const DRAWNLINE& d = lines[i];
        ASSERT_FALSE(d.paper.empty());
        const LONG lLeft = d.paper.front().left, lRight = d.paper.back().right;
        EXPECT_NEAR(lLeft, d.line.innerLeft, kInkSlack) << "from the left margin";
        EXPECT_LE(lRight, LONG(d.line.innerRight) + kPastEdge) << "not past the right margin";
        if (i + 1 < lines.size())
            EXPECT_GE(lRight, LONG(d.line.innerRight) - kPastEdge) << "a wrapped line reaches the right margin";
        else
            EXPECT_LT(lRight, LONG(d.line.innerRight) - kInch / 4) << "the last line is not spread";
        ExpectPiecesAsOnTheScreen(d);
    }
    // After a tab the caret at the first line's end, after its last word, stands where the
    // line's ink ends: the caret counts the share of every space of the line as the drawing does.
    if (GetParam().pszBeforeTab != nullptr) {
        EXPECT_NEAR(CaretXAtLineEnd(0), lines[0].screen.back().right, kPastEdge + kUnitsPerPixel) << "the caret meets the ink";
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, PrintedFullLines, ::testing::ValuesIn(kFullCases),
                         [](const ::testing::TestParamInfo<FullCase>& i) { return std::string(i.param.name); });

// A centred and a right-aligned line, and a line of tabs to a right, a centred and a decimal stop,
// printed: each run of ink stands where the screen draws it, the centred line about the margins'
// middle, the right-aligned one and the right tab's run ending at the margin and at the stop.
TEST_F(PrintedLines, AlignedLinesAndTabsStandWhereTheScreenDrawsThem)
{
    constexpr LONG kRightStop = 3600, kCentreStop = 6000, kDecimalStop = 8400;
    ASSERT_EQ(Command("Justification", {2}), 0);
    ASSERT_EQ(Typed("A centred line, long enough that its width tells where it stands|"), 0);
    ASSERT_EQ(Command("Justification", {3}), 0);
    ASSERT_EQ(Typed("A line set against the right margin of the page, as long as the other|"), 0);
    ASSERT_EQ(Command("Justification", {0}), 0);
    ASSERT_EQ(Command("TabClearAll"), 0);
    for (auto [lPos, lType] : {std::pair<LONG, LONG>{kRightStop, 2}, {kCentreStop, 1}, {kDecimalStop, 3}}) {
        CQMToken tab(TestCommandNumber("TabAdd"));
        FillTokenCells(tab, {{'m', lPos}, {'i', lType}});
        ASSERT_EQ(tab.Send(), 0);
    }
    ASSERT_EQ(Typed("Left"), 0);
    for (const char* psz : {"flush against its stop", "centred on it", "1234.56"}) {
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Typed(psz), 0);
    }
    const std::vector<DRAWNLINE> lines = DrawAndPrint("printedaligned");
    ASSERT_GE(lines.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        ExpectPiecesAsOnTheScreen(lines[i]);
    }
    if (HasFailure())
        return;
    const DRAWNLINE& centred = lines[0];
    EXPECT_NEAR((centred.paper[0].left + centred.paper[0].right) / 2,
                (LONG(centred.line.innerLeft) + centred.line.innerRight) / 2, kInkSlack) << "centred";
    const DRAWNLINE& right = lines[1];
    EXPECT_NEAR(right.paper[0].right, right.line.innerRight, kPastEdge) << "at the right margin";
    const DRAWNLINE& tabs = lines[2];
    ASSERT_EQ(tabs.paper.size(), 4u);
    EXPECT_NEAR(tabs.paper[1].right, kRightStop, kPastEdge) << "the right tab's run ends at its stop";
    EXPECT_NEAR((tabs.paper[2].left + tabs.paper[2].right) / 2, kCentreStop, kInkSlack) << "centred on its stop";
    EXPECT_GT(tabs.paper[3].right, kDecimalStop - kInch) << "the decimal run stands at its stop";
}

// A bordered paragraph printed: its frame's sides stand on paper where the screen draws them (a
// column inked down the whole bordered band at each side); the print view sends this frame and
// its fill as rectangle commands (band fill), which the job carries to the spool program. The
// paragraph above has no frame.
TEST_F(PrintedLines, AParagraphBorderIsPrintedWhereTheScreenDrawsIt)
{
    ASSERT_EQ(Typed("Before the border.|"), 0);
    ASSERT_EQ(Command("TextBorderCreate", {2, 0, 1}), 0);
    ASSERT_EQ(Command("TextBorderEnd", {1}), 0);
    ASSERT_EQ(Typed("The bordered paragraph, a line of words in its frame."), 0);
    PrnQueuedRectangles().clear();
    FormatDocument();
    const DSPPAGE page = *PageRecord(0);
    ASSERT_EQ(page.lineCount, 2u);
    const POINT origin = DrawnPageOrigin();
    const LONG x = origin.x, y = origin.y;
    PrintedPage printed;
    ASSERT_TRUE(printed.Print(0));
    printed.Save("printedborder");
    EXPECT_GT(printed.Records(kPrnRecOp82), 0u) << "the frame went into the job as rectangle commands";
    EXPECT_TRUE(PrnQueuedRectangles().empty()) << "the job took every rectangle command";
    // The columns inked down the whole of a line's band, from the paper's left.
    const auto sides = [](auto ink, LONG x0, LONG y0, const DSPLINE& line) {
        constexpr LONG u = E2EPagePicture::kUnitsPerPixel;
        const LONG top = y0 + line.topPage + u, bottom = y0 + line.topPage + line.heightPage - u;
        std::vector<LONG> v;
        for (LONG lx = kInch / 2; lx < 8 * kInch; lx += u)
            if (ink(x0 + lx, top, x0 + lx + u, bottom) >= (bottom - top) / u)
                v.push_back(lx);
        return v;
    };
    const auto screenInk = [this](LONG l, LONG t, LONG r, LONG b) { return m_pic->Ink(l, t, r, b); };
    const auto paperInk = [&printed](LONG l, LONG t, LONG r, LONG b) { return printed.Ink(l, t, r, b); };
    const auto before = E2ERecord<DSPLINE>(kDspListLines, page.firstLine);
    const auto bordered = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + 1);
    EXPECT_TRUE(sides(paperInk, 0, 0, before).empty()) << "no frame above the border";
    const std::vector<LONG> paper = sides(paperInk, 0, 0, bordered);
    const std::vector<LONG> screen = sides(screenInk, x, y, bordered);
    ASSERT_FALSE(screen.empty()) << "the screen draws the frame";
    ASSERT_FALSE(paper.empty()) << "the frame is printed";
    EXPECT_NEAR(paper.front(), screen.front(), kScreenSlack) << "its left side";
    EXPECT_NEAR(paper.back(), screen.back(), kScreenSlack) << "its right side";
}

// A table's one row of a fixed height lower than its three lines: below the row, where its
// second and third lines would stand, neither the screen nor the paper has ink; an at-least row
// of that height grows and shows them there.
TEST_F(PrintedLines, AFixedRowsCutOffLinesAreNeitherDrawnNorPrinted)
{
    constexpr LONG kFixed = 1, kAtLeast = 2;
    constexpr LONG kHeight = 330;   // the first line's band ends 321 below the row's top
    for (const LONG lKind : {kFixed, kAtLeast}) {
        SCOPED_TRACE(lKind == kFixed ? "fixed" : "at least");
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(Command("TableCreate", {2, 1}), 0);
        ASSERT_EQ(Command("TableRowHeight", {lKind, kHeight}), 0);
        ASSERT_EQ(Typed("m0|m1|m2"), 0);
        FormatDocument();
        const auto row = E2ERecord<DSPROW>(kDspListRows, 0);
        const auto cell = E2ERecord<DSPCELL>(kDspListCells, row.firstCell);
        ASSERT_EQ(cell.lineCount, 3u);
        const auto last = E2ERecord<DSPLINE>(kDspListLines, cell.firstLine + 2);
        const POINT origin = DrawnPageOrigin();
        const LONG x = origin.x, y = origin.y;
        PrintedPage printed;
        ASSERT_TRUE(printed.Print(0));
        // The band from just below the fixed height to the third line's bottom, inside the cell
        // (the screen draws the margin's guide along its left edge).
        constexpr LONG u = E2EPagePicture::kUnitsPerPixel;
        const LONG top = LONG(row.topPage) + kHeight + 2 * u;
        const LONG bottom = LONG(last.topPage) + last.heightPage;
        const LONG left = LONG(cell.left) + 3 * u, right = LONG(cell.left) + cell.width - 3 * u;
        ASSERT_GT(bottom, top + 10 * u);
        const long screen = m_pic->Ink(x + left, y + top, x + right, y + bottom);
        const long paper = printed.Ink(left, top, right, bottom);
        if (lKind == kFixed) {
            EXPECT_EQ(screen, 0) << "the screen draws nothing below the row";
            EXPECT_EQ(paper, 0) << "nothing is printed below the row";
        } else {
            EXPECT_GT(screen, 0) << "the grown row's lines are drawn";
            EXPECT_GT(paper, 0) << "and printed";
        }
        TearDown();
        SetUp();
    }
}

}  // namespace

namespace {

// A table printed: its cell lines go into the job as rectangle commands and stand on paper where
// the screen draws them (a row of ink across the table at each row's top and bottom).
TEST_F(PrintedLines, ATablesLinesArePrintedWhereTheScreenDrawsThem)
{
    ASSERT_EQ(Typed("Before the table.|"), 0);
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    ASSERT_EQ(Typed("a1"), 0);
    PrnQueuedRectangles().clear();
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    m_pic->Save("screentable");
    PrintedPage printed;
    ASSERT_TRUE(printed.Print(0));
    printed.Save("printedtable");
    EXPECT_GT(printed.Records(kPrnRecOp82), 0u) << "the cell lines went into the job as rectangle commands";
    EXPECT_TRUE(PrnQueuedRectangles().empty()) << "the job took every rectangle command";

    // The runs of pixel rows inked across the table (all but its ends) from a little above its
    // first row to a little below its last, each by its first row, from the paper's top: a rule at
    // each row's top and at the last row's bottom, on paper where the screen draws them (the
    // paper's finer lines may take two rows of pixels).
    const auto first = E2ERecord<DSPCELL>(kDspListCells, 0);
    const auto last = E2ERecord<DSPCELL>(kDspListCells, 2);
    const auto row0 = E2ERecord<DSPROW>(kDspListRows, 0);
    const auto row1 = E2ERecord<DSPROW>(kDspListRows, 1);
    constexpr LONG u = E2EPagePicture::kUnitsPerPixel;
    const LONG left = LONG(first.left) + 4 * u, right = LONG(last.left) + last.width - 4 * u;
    const LONG top = LONG(row0.topPage) - 3 * u, bottom = LONG(row1.topPage) + row1.heightPage + 3 * u;
    const auto rules = [&](auto ink, LONG x0, LONG y0) {
        std::vector<LONG> v;
        bool bInRule = false;
        for (LONG ly = top; ly < bottom; ly += u) {
            const bool bInked = ink(x0 + left, y0 + ly, x0 + right, y0 + ly + u) * 10 >= (right - left) / u * 9;
            if (bInked && !bInRule)
                v.push_back(ly);
            bInRule = bInked;
        }
        return v;
    };
    const VIEWSTATE& view = m_pic->View();
    const std::vector<LONG> screen = rules([this](LONG l, LONG t, LONG r, LONG b) { return m_pic->Ink(l, t, r, b); },
                                           view.draw.pageX + view.draw.pageLeft, view.draw.pageY + view.draw.pageTop);
    const std::vector<LONG> paper = rules([&printed](LONG l, LONG t, LONG r, LONG b) { return printed.Ink(l, t, r, b); }, 0, 0);
    ASSERT_EQ(screen.size(), 3u) << "the screen rules the rows' tops and the table's bottom";
    ASSERT_EQ(paper.size(), 3u) << "the paper too";
    const LONG rows[3] = {row0.topPage, row1.topPage, LONG(row1.topPage) + row1.heightPage};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(paper[i], screen[i], kScreenSlack) << "rule " << i;
        EXPECT_NEAR(paper[i], rows[i], 2 * u) << "rule " << i << " on its row's edge";
    }
}

// A table whose first row the skew command leans (30 degrees, the row 720 high) prints it leaning
// as the screen draws it: the side between its first two cells stands right of its foot by the
// height above the foot times tan 30, on paper where it stands on the screen; the row below
// prints upright.
TEST_F(PrintedLines, ALeaningRowIsPrintedAsTheScreenDrawsIt)
{
    ASSERT_EQ(Typed("Before the table.|"), 0);
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    ASSERT_EQ(Typed("a1"), 0);
    ASSERT_EQ(Command("TableSkewRow", {30, 720}), 0);
    FormatDocument();
    GUIDESOFF off;
    m_pic->Draw(kVwViewPage);
    m_pic->Save("screenleaning");
    PrintedPage printed;
    ASSERT_TRUE(printed.Print(0));
    printed.Save("printedleaning");
    const auto row0 = E2ERecord<DSPROW>(kDspListRows, 0);
    const auto row1 = E2ERecord<DSPROW>(kDspListRows, 1);
    const auto b1 = E2ERecord<DSPCELL>(kDspListCells, 1);
    ASSERT_EQ(row0.heightPage, 720);
    constexpr LONG u = E2EPagePicture::kUnitsPerPixel;
    // The first inked column of the pixel row at y from b1's left less 100 on.
    const auto firstInk = [&](auto ink, LONG x0, LONG y0, LONG y) -> LONG {
        for (LONG x = LONG(b1.left) - 100; x < LONG(b1.left) + 600; x += u)
            if (ink(x0 + x, y0 + y, x0 + x + u, y0 + y + u) != 0)
                return x;
        return -1;
    };
    const VIEWSTATE& view = m_pic->View();
    const LONG sx = view.draw.pageX + view.draw.pageLeft, sy = view.draw.pageY + view.draw.pageTop;
    const auto screenInk = [this](LONG l, LONG t, LONG r, LONG b) { return m_pic->Ink(l, t, r, b); };
    const auto paperInk = [&printed](LONG l, LONG t, LONG r, LONG b) { return printed.Ink(l, t, r, b); };
    const LONG bottom = LONG(row0.topPage) + row0.heightPage;
    for (const LONG lAbove : {LONG(320), LONG(70)}) {
        SCOPED_TRACE(testing::Message() << lAbove << " above the row's foot");
        const LONG lLean = LONG(std::lround(lAbove * std::tan(30.0 * 3.14159265358979 / 180.0)));
        const LONG onScreen = firstInk(screenInk, sx, sy, bottom - lAbove);
        const LONG onPaper = firstInk(paperInk, 0, 0, bottom - lAbove);
        EXPECT_NEAR(onPaper, LONG(b1.left) + lLean, 2 * u) << "the printed side leans";
        EXPECT_NEAR(onPaper, onScreen, kScreenSlack) << "where the screen draws it";
    }
    EXPECT_NEAR(firstInk(paperInk, 0, 0, LONG(row1.topPage) + 150), LONG(b1.left), 2 * u) << "the row below prints upright";
}

// A table's first cell given a fill style (fill style 3, black at 40 %) prints its fill over that
// cell, where the screen draws it, and nowhere else: not at the paper's corner, not in the cell
// beside it.
TEST_F(PrintedLines, ACellsFillIsPrintedOverTheCell)
{
    ASSERT_EQ(Typed("Before the table.|"), 0);
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    ASSERT_EQ(Command("TableCellFillStyle", {3}), 0);
    ASSERT_EQ(Typed("a1"), 0);   // the next command closes the table's edit group
    const POINT origin = DrawnPageOrigin();
    const RECT screen = m_pic->GreyBounds();
    PrintedPage printed;
    ASSERT_TRUE(printed.Print(0));
    const RECT paper = printed.GreyBounds();
    ASSERT_LT(paper.left, paper.right) << "the cell's fill is printed";
    const auto cell = E2ERecord<DSPCELL>(kDspListCells, 0);
    const auto row = E2ERecord<DSPROW>(kDspListRows, 0);
    constexpr LONG u = E2EPagePicture::kUnitsPerPixel;
    constexpr LONG kSlack = 3;   // pixels: the cell's lines stand on its edges
    EXPECT_NEAR(paper.left, cell.left / u, kSlack);
    EXPECT_NEAR(paper.right, (LONG(cell.left) + cell.width) / u, kSlack);
    EXPECT_NEAR(paper.top, row.topPage / u, kSlack);
    EXPECT_NEAR(paper.bottom, (LONG(row.topPage) + row.heightPage) / u, kSlack);
    ASSERT_LT(screen.left, screen.right) << "the screen draws the fill too";
    EXPECT_NEAR(paper.left, screen.left - origin.x / u, kSlack) << "where the screen draws it";
    EXPECT_NEAR(paper.top, screen.top - origin.y / u, kSlack) << "where the screen draws it";
}

// A cell's line colour is printed: its sides and its diagonal come out red on paper, across
// the cell's width at least.
TEST_F(PrintedLines, ACellsLineColourIsPrinted)
{
    ASSERT_EQ(Typed("Before the table.|"), 0);
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    {
        PrintedPage plain;
        ASSERT_TRUE(plain.Print(0));
        ASSERT_EQ(plain.Red(), 0) << "no red before the colour is given";
    }
    ASSERT_EQ(CommandWithCells("TableCellLineColor", {{'-'}, {'e', 255}, {'e', 0}, {'e', 0}, {'e', 100}}), 0);
    ASSERT_EQ(Command("TableCellDiagonalLine", {1}), 0);
    ASSERT_EQ(Typed("a1"), 0);   // the next command closes the table's edit group
    FormatDocument();
    PrintedPage printed;
    ASSERT_TRUE(printed.Print(0));
    printed.Save("printedlinecolour");
    const auto cell = E2ERecord<DSPCELL>(kDspListCells, 0);
    EXPECT_GT(printed.Red(), 2 * cell.width / E2EPagePicture::kUnitsPerPixel) << "the cell's lines in red";
}

// A cell of a 3 x 3 table's middle given its own line colour: each of its four sides is red on
// the screen and on paper alike, the sides it shares with its neighbours too, whichever cell draws
// them; a neighbour's far side is not red.
TEST_F(PrintedLines, AColouredCellsSharedSidesPrintInItsColour)
{
    ASSERT_EQ(Typed("Before the table.|"), 0);
    ASSERT_EQ(Command("TableCreate", {3, 3}), 0);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Command("TabKey"), 0);   // the middle cell
    ASSERT_EQ(CommandWithCells("TableCellLineColor", {{'-'}, {'e', 255}, {'e', 0}, {'e', 0}, {'e', 100}}), 0);
    ASSERT_EQ(Typed("b2"), 0);   // the next command closes the table's edit group
    const auto check = [this](const char* pszCase) {
        SCOPED_TRACE(pszCase);
        FormatDocument();
        const POINT origin = DrawnPageOrigin();
        PrintedPage printed;
        ASSERT_TRUE(printed.Print(0));
        printed.Save("printedsharedsides");
        const auto cell = E2ERecord<DSPCELL>(kDspListCells, 4);
        const auto next = E2ERecord<DSPCELL>(kDspListCells, 5);
        const auto row = E2ERecord<DSPROW>(kDspListRows, 1);
        constexpr LONG u = E2EPagePicture::kUnitsPerPixel, kBand = 3 * u, kIn = 8 * u;
        const LONG l = cell.left, r = LONG(cell.left) + cell.width;
        const LONG t = row.topPage, b = LONG(row.topPage) + row.heightPage;
        const LONG lFar = LONG(next.left) + next.width;
        const struct {
            const char* name;
            LONG left, top, right, bottom;
            bool red;
        } sides[] = {
            {"left", l - kBand, t + kIn, l + kBand, b - kIn, true},
            {"right, shared with the cell beside", r - kBand, t + kIn, r + kBand, b - kIn, true},
            {"top", l + kIn, t - kBand, r - kIn, t + kBand, true},
            {"bottom, shared with the cell below", l + kIn, b - kBand, r - kIn, b + kBand, true},
            {"the next cell's right", lFar - kBand, t + kIn, lFar + kBand, b - kIn, false},
        };
        const long cMin = (b - t - 2 * kIn) / u / 2;
        for (const auto& s : sides) {
            SCOPED_TRACE(s.name);
            const long cScreen =
                m_pic->RedIn(origin.x + s.left, origin.y + s.top, origin.x + s.right, origin.y + s.bottom);
            const long cPaper = printed.RedIn(s.left, s.top, s.right, s.bottom);
            if (s.red) {
                EXPECT_GT(cScreen, cMin) << "red on the screen";
                EXPECT_GT(cPaper, cMin) << "red on paper";
            } else {
                EXPECT_EQ(cScreen, 0) << "no red on the screen";
                EXPECT_EQ(cPaper, 0) << "no red on paper";
            }
        }
    };
    check("the table's lines in their style's colour");
}

// A table given a border style (border style 6: the thick line 5 on its four sides) prints its
// border on paper where the screen draws it: the thick line inks the left, right and top a few
// pixels in from the table's edge and the bottom a few pixels below it, where the single lines
// between the cells leave the paper white.
TEST_F(PrintedLines, ATablesBorderIsPrintedWhereTheScreenDrawsIt)
{
    ASSERT_EQ(Typed("Before the table.|"), 0);
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    ASSERT_EQ(Typed("|"), 0);   // rows of two lines: room between the border and the lines across
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(Typed("|"), 0);
    ASSERT_EQ(Command("TableBorder", {6}), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    PrintedPage printed;
    ASSERT_TRUE(printed.Print(0));
    printed.Save("printedborder");

    const auto c0 = E2ERecord<DSPCELL>(kDspListCells, 0);
    const auto c1 = E2ERecord<DSPCELL>(kDspListCells, 1);
    const auto r0 = E2ERecord<DSPROW>(kDspListRows, 0);
    const auto r1 = E2ERecord<DSPROW>(kDspListRows, 1);
    constexpr LONG u = E2EPagePicture::kUnitsPerPixel;
    constexpr LONG kIn = 40, kOff = 200;
    const LONG l = c0.left, m = c1.left, r = LONG(c1.left) + c1.width;
    const LONG t = r0.topPage, mid = r1.topPage, b = LONG(r1.topPage) + r1.heightPage;
    // The share of the pixel rows (down) or columns (across) with ink near x or y.
    const auto down = [u](auto ink, LONG x, LONG y0, LONG y1) {
        long n = 0, cTotal = 0;
        for (LONG y = y0; y < y1; y += u, ++cTotal)
            n += ink(x - 10, y, x + 20, y + u) > 0 ? 1 : 0;
        return cTotal > 0 ? double(n) / double(cTotal) : 0.0;
    };
    const auto across = [u](auto ink, LONG y, LONG x0, LONG x1) {
        long n = 0, cTotal = 0;
        for (LONG x = x0; x < x1; x += u, ++cTotal)
            n += ink(x, y - 10, x + u, y + 20) > 0 ? 1 : 0;
        return cTotal > 0 ? double(n) / double(cTotal) : 0.0;
    };
    const VIEWSTATE& view = m_pic->View();
    const LONG sx = view.draw.pageX + view.draw.pageLeft, sy = view.draw.pageY + view.draw.pageTop;
    const auto onScreen = [this, sx, sy](LONG l0, LONG t0, LONG r0_, LONG b0) { return m_pic->Ink(sx + l0, sy + t0, sx + r0_, sy + b0); };
    const auto onPaper = [&printed](LONG l0, LONG t0, LONG r0_, LONG b0) { return printed.Ink(l0, t0, r0_, b0); };
    const auto check = [&](auto ink, const char* pszWhere) {
        SCOPED_TRACE(pszWhere);
        EXPECT_GT(down(ink, l + kIn, t + kOff, mid - kOff), 0.95) << "the left side";
        EXPECT_GT(down(ink, r - kIn, t + kOff, mid - kOff), 0.95) << "the right side";
        EXPECT_GT(across(ink, t + kIn, m + kOff, r - kOff), 0.95) << "the top";
        EXPECT_GT(across(ink, b + kIn, l + kOff, r - kOff), 0.95) << "the bottom, below the last row";
        EXPECT_EQ(std::max(across(ink, b - kIn, l + kOff, m - kOff), across(ink, b - kIn, m + kOff, r - kOff)), 0.0)
            << "the last row's room, in either column";
        EXPECT_EQ(down(ink, m + kIn, t + kOff, mid - kOff), 0.0) << "beside the line between the columns";
        EXPECT_EQ(across(ink, mid + kIn, l + kOff, m - kOff), 0.0) << "below the line between the rows";
    };
    check(onScreen, "screen");
    check(onPaper, "paper");
}

}  // namespace

namespace {

// A table style's bold header row prints bold: on paper as on the screen, the header's cells
// (style 13 makes its first row bold) take clearly more ink than the same text in the row below.
TEST_F(PrintedLines, AStylesBoldHeaderPrintsBold)
{
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            ASSERT_EQ(Command("TabKey"), 0);
        }
        ASSERT_EQ(Typed("mmmm"), 0);
    }
    ASSERT_EQ(Command("TableApplyStyle", {13}), 0);
    FormatDocument();
    const POINT origin = DrawnPageOrigin();
    PrintedPage printed;
    ASSERT_TRUE(printed.Print(0));
    const auto screenInk = [this, origin](LONG l, LONG t, LONG r, LONG b) {
        return m_pic->Ink(origin.x + l, origin.y + t, origin.x + r, origin.y + b);
    };
    const auto paperInk = [&printed](LONG l, LONG t, LONG r, LONG b) { return printed.Ink(l, t, r, b); };
    // The ink of cell i's letters (no ascenders or descenders): from a little above their tops
    // to a pixel below the baseline, inside the cell's margins and clear of its row's rules.
    const auto cellInk = [](auto ink, DWORD i) {
        const auto cell = E2ERecord<DSPCELL>(kDspListCells, i);
        const auto line = E2ERecord<DSPLINE>(kDspListLines, cell.firstLine);
        constexpr LONG u = E2EPagePicture::kUnitsPerPixel;
        const LONG lBaseline = line.topPage + line.baselineScreen;
        return ink(LONG(cell.left) + 3 * u, lBaseline - 150, LONG(cell.left) + cell.width - 3 * u, lBaseline + u);
    };
    for (const bool bPaper : {false, true}) {
        SCOPED_TRACE(bPaper ? "paper" : "screen");
        for (DWORD c = 0; c < 2; ++c) {
            const long lHeader = bPaper ? cellInk(paperInk, c) : cellInk(screenInk, c);
            const long lBody = bPaper ? cellInk(paperInk, 2 + c) : cellInk(screenInk, 2 + c);
            ASSERT_GT(lBody, 0) << "column " << c << ": the body's text is drawn";
            EXPECT_GT(lHeader * 100, lBody * 115) << "column " << c << ": " << lHeader << " against " << lBody;
        }
    }
}

// A filled figure box set not to print (BoxSuppress): its page record carries the print flag;
// the screen draws its fill, the paper holds none of it; set to print suppressed boxes
// (PrintSuppressedBoxes 1), the paper shows the fill.
TEST_F(PrintedLines, ABoxSetNotToPrintIsDrawnButNotPrinted)
{
    const BOXDISPLAYOPTS saved = g_boxDisplayOpts;
    const std::optional<DSPBOX> figure = FilledFigure(/*fNotPrinted=*/true);
    ASSERT_TRUE(figure.has_value()) << "one filled box on the page";
    const DSPBOX& box = *figure;
    EXPECT_EQ(box.printFlags & kDbNotPrinted, kDbNotPrinted) << "the box's page record";
    const POINT origin = DrawnPageOrigin();
    const LONG x = origin.x + LONG(box.x) + box.width / 2, y = origin.y + LONG(box.y) + box.height / 2;
    EXPECT_GT(m_pic->Ink(x - kInch / 2, y - kInch / 2, x + kInch / 2, y + kInch / 2), 0) << "the screen draws the box";
    // The fill's grey covers more than a square inch of paper where the box is printed; the
    // edges of the printed letters hold far fewer grey pixels.
    constexpr long kSquareInch = (kInch / E2EPagePicture::kUnitsPerPixel) * (kInch / E2EPagePicture::kUnitsPerPixel);
    const struct {
        const char* name;
        LONG lPrintSuppressed;
        bool fPrinted;
    } rows[] = {{"suppressed boxes not printed", 0, false}, {"suppressed boxes printed", 1, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TestSendCommandNumber(kCmdPrintSuppressedBoxes, {r.lPrintSuppressed}), 0);
        PrintedPage printed;
        ASSERT_TRUE(printed.Print(0));
        printed.Save(std::string("printedsuppressed-") + (r.fPrinted ? "on" : "off"));
        const long lGrey = printed.Grey();
        EXPECT_GT(printed.Ink(0, 0, 8 * kInch, 10 * kInch), 0) << "the text is printed";
        if (r.fPrinted)
            EXPECT_GT(lGrey, kSquareInch) << "the box's fill on paper";
        else
            EXPECT_LT(lGrey, kSquareInch / 10) << "no box fill on paper";
    }
    g_boxDisplayOpts = saved;
}

// A filled figure box after a paragraph is printed where the layout put it on the page (its
// fill's grey covers the box's rectangle), not at the paper's corner; a text box's typed words
// are printed inside its rectangle.
TEST_F(PrintedLines, ABoxIsPrintedWhereTheLayoutPutsIt)
{
    constexpr LONG kPixel = E2EPagePicture::kUnitsPerPixel;
    const std::optional<DSPBOX> figure = FilledFigure(/*fNotPrinted=*/false);
    ASSERT_TRUE(figure.has_value()) << "one filled box on the page";
    const DSPBOX& box = *figure;
    ASSERT_GT(LONG(box.x) + LONG(box.y), kInch) << "the layout puts the box away from the corner";
    PrintedPage printed;
    ASSERT_TRUE(printed.Print(0));
    printed.Save("printedboxplace");
    const RECT rc = printed.GreyBounds();
    ASSERT_LT(rc.left, rc.right) << "the box's fill is printed";
    // The fill lies inside the border's lines: within a few pixels of the box's rectangle.
    constexpr LONG kSlack = 4;
    EXPECT_NEAR(rc.left, LONG(box.x) / kPixel, kSlack);
    EXPECT_NEAR(rc.top, LONG(box.y) / kPixel, kSlack);
    EXPECT_NEAR(rc.right, (LONG(box.x) + box.width) / kPixel, kSlack);
    EXPECT_NEAR(rc.bottom, (LONG(box.y) + box.height) / kPixel, kSlack);
}

// A text box's typed words are printed inside the box's rectangle, where the screen draws them,
// and nothing of them at the paper's corner.
TEST_F(PrintedLines, ATextBoxsWordsArePrintedInsideTheBox)
{
    ASSERT_EQ(Typed("Text before the box.|"), 0);
    MakeTextBox("Inside words");
    if (HasFatalFailure())
        return;
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->boxCount, 1);
    const auto box = E2ERecord<DSPBOX>(kDspListBoxes, pPage->firstBox);
    const DSPLINE first = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    ASSERT_GT(LONG(box.y), LONG(first.topPage) + first.heightPage / 2) << "the box stands below the first line";
    const POINT origin = DrawnPageOrigin();
    const RECT rcBox{LONG(box.x), LONG(box.y), LONG(box.x) + box.width, LONG(box.y) + box.height};
    const LONG lScreen =
        m_pic->Ink(origin.x + rcBox.left, origin.y + rcBox.top, origin.x + rcBox.right, origin.y + rcBox.bottom);
    PrintedPage printed;
    ASSERT_TRUE(printed.Print(0));
    printed.Save("printedtextbox");
    // The box's inside, kept clear of its border's lines.
    constexpr LONG kIn = 4 * E2EPagePicture::kUnitsPerPixel;
    const LONG lInside = printed.Ink(rcBox.left + kIn, rcBox.top + kIn, rcBox.right - kIn, rcBox.bottom - kIn);
    EXPECT_GT(lScreen, 0) << "the screen draws the box";
    EXPECT_GT(lInside, 20) << "the words are printed inside the box";
    // Above the first line's top and left of the margin the paper stays blank.
    EXPECT_EQ(printed.Ink(0, 0, kInch - kIn, LONG(first.topPage)), 0) << "nothing at the paper's corner";
}

// A paragraph given the feature bar's drop cap is printed as the screen draws it: the first
// letter large, down over three lines, whose text starts right of it, where the layout starts it,
// and the fourth line at the margin.
TEST_F(PrintedLines, ADropCapIsPrintedLargeOverTheLinesBesideIt)
{
    using dropcapshown::CAPSHOWN;
    using dropcapshown::kInkSlack;
    const GUIDESOFF noGuides;
    ASSERT_EQ(Typed(dropcapshown::kParagraph), 0);
    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Command("DropCapControlBar"), 0);
    FormatDocument();
    const DSPPAGE page = *PageRecord(0);
    ASSERT_GE(page.lineCount, 4u);
    std::vector<DSPLINE> lines;
    for (DWORD i = 0; i < 4; ++i)
        lines.push_back(E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i));
    const LONG lPitch = lines[1].topPage - lines[0].topPage;
    const POINT origin = DrawnPageOrigin();
    const CAPSHOWN screen = dropcapshown::Shown([this](LONG l, LONG t, LONG r, LONG b) { return m_pic->Ink(l, t, r, b); },
                                                origin.x, origin.y, lines, page.pageWidth);
    PrintedPage printed;
    ASSERT_TRUE(printed.Print(0));
    printed.Save("printeddropcap");
    const CAPSHOWN paper = dropcapshown::Shown([&printed](LONG l, LONG t, LONG r, LONG b) { return printed.Ink(l, t, r, b); },
                                               0, 0, lines, page.pageWidth);
    SCOPED_TRACE("screen: " + dropcapshown::Describe(screen) + "; paper: " + dropcapshown::Describe(paper));
    EXPECT_GT(paper.lTallest, 2 * lPitch) << "the letter printed down over the lines";
    EXPECT_GT(paper.lFirstEnd - paper.lMargin, 2 * lPitch) << "and wide";
    EXPECT_NEAR(paper.lTextStart, LONG(lines[1].firstX), kInkSlack) << "the text beside it starts right of it";
    // Where the screen draws them: the margin and the text beside the cap at the same place, the
    // letter about as large (drawn from outlines on paper, in the screen's own font there, whose
    // glyphs stand smaller in the same advances).
    EXPECT_NEAR(paper.lMargin, screen.lMargin, kScreenSlack);
    EXPECT_NEAR(paper.lTextStart, screen.lTextStart, kScreenSlack);
    EXPECT_NEAR(paper.lTallest, screen.lTallest, screen.lTallest / 4);
    EXPECT_NEAR(paper.lFirstEnd - paper.lMargin, screen.lFirstEnd - screen.lMargin,
                (screen.lFirstEnd - screen.lMargin) / 4);
}

// A footnote's separator line printed: on paper, as on the screen, a line runs unbroken over the
// separator's length in the separator space above the note, in the same rows, and nothing of it
// right of its end; the print view fills it as a rectangle command of the job.
TEST_F(PrintedLines, AFootnotesSeparatorLineIsPrintedWhereTheScreenDrawsIt)
{
    ASSERT_EQ(Typed("Words one"), 0);
    ASSERT_EQ(Command("FootnoteCreate"), 0);
    ASSERT_EQ(Typed("First note."), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    FormatDocument();
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    ASSERT_EQ(page.footnoteCount, 1);
    const auto n = E2ERecord<DSPNOTEENTRY>(kDspListNotes, page.firstFootnote);
    const GUIDESOFF noGuides;
    const POINT origin = DrawnPageOrigin();
    PrintedPage printed;
    ASSERT_TRUE(printed.Print(0));
    printed.Save("printednotesep");
    EXPECT_GT(printed.Records(kPrnRecOp82), 0u) << "the line went into the job as a rectangle command";
    constexpr LONG u = E2EPagePicture::kUnitsPerPixel;
    const LONG lTop = page.footnoteTop + u, lBottom = LONG(page.footnoteTop) + n.offset - u;
    const LONG lLeft = page.bodyLimitLeft + 2 * u, lRight = page.bodyLimitRight - 2 * u;
    ASSERT_LT(lTop, lBottom);
    ASSERT_LT(lLeft, lRight);
    // The rows of the separator space inked, and the columns of its length inked, on a picture
    // that ink(left, top, right, bottom) reads with the page at (x, y).
    struct SHOWN {
        LONG firstRow = -1, lastRow = -1;
        long cBlankColumns = 0;
        long cPastEnd = 0;
    };
    const auto shown = [&](auto ink, LONG x, LONG y) {
        SHOWN s;
        for (LONG ly = lTop; ly < lBottom; ly += u)
            if (ink(x + lLeft, y + ly, x + lRight, y + ly + u) > (lRight - lLeft) / u / 2) {
                s.firstRow = s.firstRow < 0 ? ly : s.firstRow;
                s.lastRow = ly;
            }
        for (LONG lx = lLeft; lx < lRight; lx += u)
            s.cBlankColumns += ink(x + lx, y + lTop, x + lx + u, y + lBottom) == 0 ? 1 : 0;
        s.cPastEnd = ink(x + page.bodyLimitRight + 2 * u, y + lTop, x + page.bodyRight - 2 * u, y + lBottom);
        return s;
    };
    const SHOWN screen = shown([this](LONG l, LONG t, LONG r, LONG b) { return m_pic->Ink(l, t, r, b); }, origin.x, origin.y);
    const SHOWN paper = shown([&printed](LONG l, LONG t, LONG r, LONG b) { return printed.Ink(l, t, r, b); }, 0, 0);
    ASSERT_GE(screen.firstRow, 0) << "the screen draws the line";
    ASSERT_GE(paper.firstRow, 0) << "the line is printed";
    EXPECT_EQ(paper.cBlankColumns, 0) << "unbroken over the separator's length";
    EXPECT_EQ(paper.cPastEnd, 0) << "nothing of it past its end";
    EXPECT_NEAR(paper.firstRow, screen.firstRow, kScreenSlack) << "in the screen's rows";
    EXPECT_NEAR(paper.lastRow, screen.lastRow, kScreenSlack);
}

}  // namespace
