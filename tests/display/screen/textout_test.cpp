// Tests of DspTextOut on a small DIB section: the face passes, the text colour, the highlight
// fill through slot 35, proofing marks, visible-space dots, underlines between spaces, the
// decoration state, the strike-out and the pen at the run's end.
#include "display/screen/textout.h"

#include "display/screen/screenctx.h"
#include "display/screen/symbols.h"
#include "display/viewstate.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/sysinfo.h"
#include "support/dlgsupport.h"
#include "support/pixels.h"
#include "support/recordingviewops.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The program's bitmaps as the resource file in use.
void TxtUseProgramBitmaps()
{
    std::ifstream in(QM_SOURCE_DIR "/res/en/bitmaps.txt", std::ios::binary);
    const std::string strSource((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RESMODULE bitmaps{0x102, {}};
    std::string strErrors;
    ASSERT_TRUE(ResParseSource(strSource, "bitmaps.txt", bitmaps.texts, strErrors)) << strErrors;
    ASSERT_TRUE(WresTestUseModules({bitmaps}, "bitmaps.qrs"));
}

// Pixels of the DIB section that the predicate accepts (colour 0x00RRGGBB).
template <class F>
int TxtCountIf(const DibDc& dc, F pred)
{
    int n = 0;
    for (int i = 0; i < dc.cx * dc.cy; ++i)
        n += pred(dc.bits[i] & 0xFFFFFF) ? 1 : 0;
    return n;
}

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr LONG kPenX = 10;     // one document unit a pixel
constexpr LONG kBaseline = 30;
constexpr int kAdvance = 8;
constexpr int kAscent = 12;
constexpr int kDescent = 3;

// The ink of a DIB section: the box of every pixel that is not white.
struct INKBOX {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

class TextOutTest : public RecordingViewOpsTest {
protected:
    void SetUp() override
    {
        RecordingViewOpsTest::SetUp();
        DspResetScreenSettings();
        DspScreenReset();
        PlatSysInfoReset();
        m_view.scaleH = {1, 1, 1};
        m_view.scaleV = {1, 1, 1};
        m_view.wZoom = 100;
        m_view.ops = RecVopTable();
        m_view.draw.penX = kPenX;
        m_view.draw.penY = kBaseline;
        m_view.draw.hiliteKind = kVwNoHilite;
        m_dc.Fill(kWhite);
        SetTextAlign(m_dc.hdc, TA_BASELINE | TA_UPDATECP);
        SetBkMode(m_dc.hdc, TRANSPARENT);
        m_hFont = CreateFontA(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Liberation Sans");
        m_hOldFont = SelectObject(m_dc.hdc, m_hFont);
        DspScreenBind(&m_view, m_dc.hdc);
        TxtUseProgramBitmaps();
    }
    void TearDown() override
    {
        SelectObject(m_dc.hdc, m_hOldFont);
        DeleteObject(m_hFont);
        DspFreeProofingPens();
        DspFreeSymbolStrips();
        DspScreenReset();
        DspResetScreenSettings();
        OftClearTestFaces();
        WresReset();
        g_dspDecorState = 0;
        RecordingViewOpsTest::TearDown();
    }

    // Draws the text with kAdvance pixels a byte; the positions are document units after each byte.
    void Run(const std::string& text)
    {
        std::vector<int> advances(text.size(), kAdvance);
        std::vector<LONG> positions(text.size());
        for (size_t i = 0; i < text.size(); ++i)
            positions[i] = m_view.draw.penX + static_cast<LONG>((i + 1) * kAdvance);
        DspTextOut(reinterpret_cast<const BYTE*>(text.data()), static_cast<UINT>(text.size()), kAscent, kDescent, 0,
                   advances.data(), positions.data(), 0);
        GdiFlush();
    }
    INKBOX Ink() const
    {
        INKBOX b;
        for (int y = 0; y < m_dc.cy; ++y)
            for (int x = 0; x < m_dc.cx; ++x)
                if ((m_dc.bits[y * m_dc.cx + x] & 0xFFFFFF) != kWhite) {
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x + 1);
                    b.bottom = std::max(b.bottom, y + 1);
                }
        return b;
    }
    // Pixels of the colour in row y from x0 to x1 (excluded).
    int CountRow(int y, int x0, int x1, uint32_t v) const
    {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += (m_dc.bits[y * m_dc.cx + x] & 0xFFFFFF) == v ? 1 : 0;
        return n;
    }
    // A font of a test face at 14 pixels, made current in the view.
    CActualFont* UseTestFace(const OFTTESTFACE& face)
    {
        OftRegisterTestFace(face);
        m_doc.AssociateResolution(96, 96);
        OFTFontDescriptor d{};
        for (size_t i = 0; i < face.strName.size(); ++i)
            d.szFace[i] = static_cast<WCHAR16>(face.strName[i]);
        d.fSize = 175;
        d.nSizeUnits = kOftSizeUnitsQMU;
        CActualFont* pFont = m_doc.GetActualFont(d, 0);
        m_view.draw.curFont = pFont;
        return pFont;
    }

    VIEWSTATE m_view{};
    DibDc m_dc{120, 48};
    HFONT m_hFont = nullptr;
    HGDIOBJ m_hOldFont = nullptr;
    COFTDocument m_doc{nullptr, nullptr};
};

TEST_F(TextOutTest, FacePassesWidenTheInkByTheirOffsets)
{
    // The same glyphs drawn once, twice one pixel apart from one pixel left, or three times from
    // two pixels up and left moving one pixel right and down: the ink grows by exactly that.
    Run("Hil");
    const INKBOX once = Ink();
    ASSERT_GT(once.right, once.left);
    const struct {
        const char* name;
        WORD textFlags;
        int nWeightClass;   // 0: no font of the library
        int dLeft, dTop, dRight, dBottom;
    } rows[] = {
        {"a semi-bold face that asks for bold is drawn twice", 0, 600, -1, 0, 0, 0},
        {"a regular face is drawn once", 0, 400, 0, 0, 0, 0},
        {"the outline face three times", kDspTfOutline, 0, -2, -2, 0, 0},
        {"the outline face wins over the simulated bold", kDspTfOutline, 600, -2, -2, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(kWhite);
        OftClearTestFaces();
        m_view.draw.curFont = nullptr;
        if (r.nWeightClass != 0) {
            OFTTESTFACE f;
            f.strName = "QM Screen Face " + std::to_string(r.nWeightClass);
            f.sets = {0};
            f.nWeightClass = r.nWeightClass;
            ASSERT_NE(UseTestFace(f), nullptr);
        }
        m_view.draw.textFlags = r.textFlags;
        m_view.draw.penX = kPenX;
        Run("Hil");
        const INKBOX b = Ink();
        EXPECT_EQ(b.left, once.left + r.dLeft);
        EXPECT_EQ(b.top, once.top + r.dTop);
        EXPECT_EQ(b.right, once.right + r.dRight);
        EXPECT_EQ(b.bottom, once.bottom + r.dBottom);
    }
}

TEST_F(TextOutTest, RedlineTextIsRedUnlessItKeepsItsColour)
{
    auto reddish = [](uint32_t v) { return (v >> 16) > 0xC0 && ((v >> 8) & 0xFF) < 0x60 && (v & 0xFF) < 0x60; };
    auto dark = [](uint32_t v) { return (v >> 16) < 0x60 && ((v >> 8) & 0xFF) < 0x60 && (v & 0xFF) < 0x60; };
    m_view.draw.textFlags = kDspTfRedline;
    Run("HH");
    EXPECT_GT(TxtCountIf(m_dc, reddish), 10);
    EXPECT_EQ(TxtCountIf(m_dc, dark), 0);

    m_dc.Fill(kWhite);
    g_dspScreenSettings.fKeepRedlineColor = TRUE;
    m_view.draw.penX = kPenX;
    Run("HH");
    EXPECT_EQ(TxtCountIf(m_dc, reddish), 0);
    EXPECT_GT(TxtCountIf(m_dc, dark), 10);
}

TEST_F(TextOutTest, UnderlinesLeaveTheSpacesOutUnlessSpacesAreUnderlined)
{
    // Underlines run one pixel below the baseline (half the double-line offset of 2).
    const int y = kBaseline + 1;
    const struct {
        const char* name;
        const char* text;
        WORD lineFlags;
        int underWords;    // black pixels under "ab" (16) and "cd" (16)
        int underSpaces;   // black pixels under the two spaces between them
    } rows[] = {
        {"the stretches between spaces", "ab  cd", 0, 32, 0},
        {"spaces underlined too", "ab  cd", kDspLfUnderlineSpaces, 32, 16},
        {"a run of only spaces", "      ", 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(kWhite);
        g_dspDecorState = 0;
        m_view.draw.penX = kPenX;
        m_view.draw.textRgb = 0xFFFFFF;   // white text on white: only the lines show
        SetTextColor(m_dc.hdc, kWhite);
        m_view.draw.textFlags = kDspTfUnderline;
        m_view.draw.lineFlags = r.lineFlags;
        // The line's colour is the text colour: black lines need black text, so draw the glyphs
        // white and the line through the view's own underline colour.
        m_view.draw.lineFlags |= kDspLfOwnUnderlineColour;
        m_view.draw.fillColor2 = 0;
        Run(r.text);
        EXPECT_EQ(CountRow(y, kPenX, kPenX + 16, kBlack) + CountRow(y, kPenX + 32, kPenX + 48, kBlack), r.underWords);
        EXPECT_EQ(CountRow(y, kPenX + 16, kPenX + 32, kBlack), r.underSpaces);
        EXPECT_EQ(CountRow(y, 0, kPenX, kBlack) + CountRow(y, kPenX + 48, 120, kBlack), 0) << "nothing beyond the run";
    }
}

TEST_F(TextOutTest, TheDecorationStateDecidesWhetherARaisedRunIsUnderlined)
{
    // Runs in a row: a raised first run starts the state at 0x03 and is underlined along its
    // raised pen; a plain run sets it back to 0x01, after which a raised run is not underlined; a
    // run without underline clears the state.
    const struct {
        const char* name;
        WORD textFlags;
        SHORT raise;
        BYTE state;
        bool underlined;
    } runs[] = {
        {"raised first run", kDspTfUnderline, 6, 0x03, true},
        {"a plain run", kDspTfUnderline, 0, 0x01, true},
        {"a raised run after it", kDspTfUnderline, 6, 0x01, false},
        {"a run with 0x0040 keeps the state", kDspTfUnderline | 0x0040, 0, 0x01, true},
        {"a run without underline", 0, 0, 0x00, false},
        {"0x0020 on a first run", kDspTfUnderline | 0x0020, 0, 0x03, true},
    };
    m_view.draw.lineFlags = kDspLfOwnUnderlineColour;
    m_view.draw.textRgb = 0xFFFFFF;
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(kWhite);
        m_view.draw.penX = kPenX;
        m_view.draw.textFlags = r.textFlags;
        m_view.draw.textRaise = r.raise;
        Run("ab");
        EXPECT_EQ(g_dspDecorState, r.state);
        const int yLine = (r.state & kDspDecorRaised) != 0 ? kBaseline - r.raise + 1 : kBaseline + 1;
        EXPECT_EQ(CountRow(yLine, kPenX, kPenX + 16, kBlack), r.underlined ? 16 : 0);
    }
}

TEST_F(TextOutTest, TheStrikeOutRunsOverTheWholeRunOnTheUnraisedBaseline)
{
    m_view.draw.textFlags = kDspTfStrikeout;
    m_view.draw.textRgb = 0xFFFFFF;
    m_view.draw.lineFlags = kDspLfOwnUnderlineColour;
    m_view.draw.textRaise = 4;
    Run("a  b");
    const int s = kAscent / 2 - kAscent / 10;   // 5 above the baseline
    EXPECT_EQ(CountRow(kBaseline - s, kPenX, kPenX + 32, kBlack), 32) << "spaces included";
    EXPECT_EQ(CountRow(kBaseline - 4 - s, kPenX, kPenX + 32, kBlack), 0) << "not on the raised pen";
}

TEST_F(TextOutTest, VisibleSpacesAreDotsOfASixthOfTheAscent)
{
    g_dspScreenSettings.fShowSymbols = TRUE;
    m_view.draw.textRgb = 0xFFFFFF;
    const struct {
        const char* name;
        std::string text;
        bool fSjis;
        int dots;
    } rows[] = {
        {"a space", "a b", false, 1},
        {"two spaces", "  ", false, 2},
        {"no space", "ab", false, 0},
        {"0x81 0x40 in a Western font is no space", "\x81\x40", false, 0},
        {"0x81 0x40 in a Shift-JIS font is one", "\x81\x40", true, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(kWhite);
        OftClearTestFaces();
        m_view.draw.curFont = nullptr;
        if (r.fSjis) {
            OFTTESTFACE f;
            f.strName = "QM Screen Sjis";
            f.sets = {0};
            f.bShiftJis = true;
            ASSERT_NE(UseTestFace(f), nullptr);
        }
        m_view.draw.penX = kPenX;
        Run(r.text);
        // t = 12 / 6 = 2: a 2 x 2 black square 3 pixels into the space's advance (a pair's 16)
        // and 5 above the baseline.
        const long nBlack = PixCount(m_dc.hbm, RECT{0, 0, 120, 48}, RGB(0, 0, 0));
        EXPECT_EQ(nBlack, 4L * r.dots);
    }
    // The first dot's place exactly.
    m_dc.Fill(kWhite);
    m_view.draw.curFont = nullptr;
    m_view.draw.penX = kPenX;
    Run(" ");
    EXPECT_EQ(m_dc.At(kPenX + 3, kBaseline - 5) & 0xFFFFFF, kBlack);
    EXPECT_EQ(m_dc.At(kPenX + 4, kBaseline - 4) & 0xFFFFFF, kBlack);
    EXPECT_EQ(m_dc.At(kPenX + 5, kBaseline - 5) & 0xFFFFFF, kWhite);
}

TEST_F(TextOutTest, HighlightFillsTheRunBoxThroughSlot35)
{
    m_view.draw.lineFlags = kDspLfHighlight;
    m_view.draw.fillColor1 = 0x6400FFFF;   // yellow at shade 100
    Run("ab");
    EXPECT_EQ(RecVopTakeOf({"FillRect"}),
              (std::vector<std::string>{"FillRect(10, 18, 26, 33, 0x0200FFFF)"}));
    m_view.draw.lineFlags = 0;
    m_view.draw.penX = kPenX;
    Run("ab");
    EXPECT_TRUE(RecVopTakeOf({"FillRect"}).empty());
}

TEST_F(TextOutTest, ProofingMarksAreRisingStrokesBelowTheBox)
{
    const struct {
        const char* name;
        WORD lineFlags;
        BOOL fSuppress;
        COLORREF cr;
        bool fMarks;
    } rows[] = {
        {"spelling, red", kDspLfSpellMark, FALSE, RGB(255, 0, 0), true},
        {"grammar, blue", kDspLfGrammarMark, FALSE, RGB(0, 0, 255), true},
        {"proofing marks off", kDspLfSpellMark | kDspLfProofingOff, FALSE, RGB(255, 0, 0), false},
        {"the engine suppresses them", kDspLfSpellMark, TRUE, RGB(255, 0, 0), false},
    };
    m_view.draw.textRgb = 0xFFFFFF;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(kWhite);
        m_view.draw.penX = kPenX;
        m_view.draw.lineFlags = r.lineFlags;
        g_dspScreenSettings.fSuppressProofing = r.fSuppress;
        Run("abcd");
        // The strokes rise from 2 pixels below the box (baseline + descent) by 3 pixels.
        const RECT band{kPenX, kBaseline + kDescent - 1, kPenX + 32, kBaseline + kDescent + 3};
        const long n = PixCount(m_dc.hbm, band, r.cr);
        if (r.fMarks)
            EXPECT_GE(n, 8 * 2) << "at least two pixels of each of the eight strokes";
        else
            EXPECT_EQ(n, 0);
        EXPECT_EQ(PixCount(m_dc.hbm, RECT{kPenX + 33, 0, 120, 48}, r.cr), 0) << "nothing past the run";
    }
}

TEST_F(TextOutTest, ProofingMarksFollowTurnedText)
{
    // Text turned by 90 degrees runs upwards: its dashes stand 2 pixels right of the baseline
    // column, above the pen.
    m_view.draw.textRgb = 0xFFFFFF;
    m_view.draw.lineFlags = kDspLfSpellMark;
    m_view.draw.textAngle = 900;
    m_view.draw.penX = 20;
    m_view.draw.penY = 40;
    Run("abc");
    GdiFlush();
    auto red = [](uint32_t v) { return (v >> 16) > 0xC0 && ((v >> 8) & 0xFF) < 0x60; };
    int nNear = 0;
    for (int y = 15; y <= 40; ++y)
        for (int x = 21; x <= 23; ++x)
            nNear += red(m_dc.bits[y * m_dc.cx + x] & 0xFFFFFF) ? 1 : 0;
    EXPECT_GE(nNear, 12) << "dashes along the turned baseline";
    EXPECT_EQ(TxtCountIf(m_dc, red), nNear) << "nowhere else";
}

TEST_F(TextOutTest, UnderlinesFollowTurnedText)
{
    // Text turned by 90 degrees runs upwards from the pen: its underline is a column one pixel
    // right of the pen (half the double-line offset across), from the pen up over the run.
    m_view.draw.textRgb = 0xFFFFFF;
    m_view.draw.lineFlags = kDspLfOwnUnderlineColour;
    m_view.draw.textFlags = kDspTfUnderline;
    m_view.draw.textAngle = 900;
    m_view.draw.penX = 20;
    m_view.draw.penY = 40;
    Run("ab");
    GdiFlush();
    int nColumn = 0;
    for (int y = 25; y <= 40; ++y)
        nColumn += (m_dc.At(20, y) & 0xFFFFFF) == kBlack || (m_dc.At(21, y) & 0xFFFFFF) == kBlack ? 1 : 0;
    EXPECT_GE(nColumn, 14);
    EXPECT_EQ(CountRow(41, 23, 120, kBlack), 0) << "no horizontal line along the unturned baseline";
}

TEST_F(TextOutTest, TextIsClippedToThePendingLine)
{
    // The pending line (document units, the origin added) clips unturned text in the window.
    m_view.draw.pendingLine = VWRECT16{0, 20, 30, 12, 0};
    Run("HHHHHHHH");
    const INKBOX b = Ink();
    EXPECT_GE(b.left, 0);
    EXPECT_LE(b.right, 30);
    EXPECT_GE(b.top, 20);
    EXPECT_LE(b.bottom, 32);
    EXPECT_GT(b.right, b.left) << "something was drawn inside";
}

TEST_F(TextOutTest, ThePenEndsAtTheRunsEnd)
{
    const struct {
        const char* name;
        LONG angle;
        LONG penX, penY;
    } rows[] = {
        {"0 degrees: the last position", 0, kPenX + 24, kBaseline},
        {"90 degrees: y grows by it", kDspAngle90, kPenX, kBaseline + kPenX + 24},
        {"180 degrees: x shrinks by it", kDspAngle180, kPenX - (kPenX + 24), kBaseline},
        {"270 degrees: y shrinks by it", kDspAngle270, kPenX, kBaseline - (kPenX + 24)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_view.draw.pageAngle = r.angle;
        m_view.draw.penX = kPenX;
        m_view.draw.penY = kBaseline;
        Run("abc");
        EXPECT_EQ(m_view.draw.penX, r.penX);
        EXPECT_EQ(m_view.draw.penY, r.penY);
    }
}

}  // namespace

namespace {

// The run's bytes as the platform's text calls get them: the program's characters (set byte,
// then index) become UTF-8 with the character's whole advance on its first byte.
struct PlatformTextCase {
    const char* name;
    std::string run;
    std::vector<int> advances;
    bool fChanged;
    std::string text;
    std::vector<int> expected;
};

void PrintTo(const PlatformTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class RunToPlatformText : public ::testing::TestWithParam<PlatformTextCase> {};

TEST_P(RunToPlatformText, ProgramCharactersBecomeUtf8WithTheirAdvances)
{
    const PlatformTextCase& c = GetParam();
    ASSERT_EQ(c.run.size(), c.advances.size());
    std::string text;
    std::vector<int> advances;
    EXPECT_EQ(DspRunToPlatformText(reinterpret_cast<const BYTE*>(c.run.data()), UINT(c.run.size()), c.advances.data(),
                                   &text, &advances),
              c.fChanged);
    if (c.fChanged) {
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(advances, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunToPlatformText,
    ::testing::Values(
        PlatformTextCase{"AsciiStaysAsItIs", "ab", {5, 6}, false, "", {}},
        // Set 4, index 3: the round bullet U+2022, three bytes.
        PlatformTextCase{"BulletBetweenLetters", std::string("a\x04\x03" "b"), {5, 7, 0, 6}, true,
                         "a\xE2\x80\xA2" "b", {5, 7, 0, 0, 6}},
        // Set 1, index 0x28: e acute (the set leaves out the multiplication sign), two bytes.
        PlatformTextCase{"LatinLetter", std::string("\x01\x28", 2), {4, 3}, true, "\xC3\xA9", {7, 0}},
        // A lone byte of the upper half is its Latin-1 character.
        PlatformTextCase{"UpperHalfByte", std::string("x\xE9"), {5, 6}, true, "x\xC3\xA9", {5, 6, 0}},
        // A set byte at the run's end has no index: it stays a byte.
        PlatformTextCase{"SetByteAtTheEnd", std::string("a\x04"), {5, 2}, false, "", {}}),
    [](const ::testing::TestParamInfo<PlatformTextCase>& info) { return std::string(info.param.name); });

}  // namespace
