// Tests of DspPlaceRunChars: the reconciling of layout advances with screen widths, the carries
// moved into spaces, the run's start in a turned view and double-byte characters.
#include "format/fonts/placechars.h"

#include "display/viewstate.h"
#include "engine/engstate.h"
#include "platform/maker/oft/oft.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A view at one pixel per document unit; the test sets it current and puts the old one back.
class PlaceRunTest : public ::testing::Test {
protected:
    // The view in effect is kept in m_pOld because g_dsp is global and m_view goes away with the
    // test.
    void SetUp() override
    {
        m_pOld = g_dsp.pView;
        m_view.scaleH = {1, 1, 1};
        g_dsp.pView = &m_view;
    }
    void TearDown() override
    {
        g_dsp.pView = m_pOld;
        // Done in the base so that faces registered by a derived fixture are removed as well.
        OftClearTestFaces();
    }

    struct RESULT {
        std::vector<int> advances;
        std::vector<LONG> positions;
        int nStart;
    };
    static RESULT Place(const std::string& text, const std::vector<LONG>& docAdvances, CActualFont* pFont,
                        const QMFM& q, BOOL fNoAdjust = FALSE)
    {
        // The arrays start at -99, a value no row expects, so an element the call leaves unwritten
        // shows up in the comparison.
        RESULT r{std::vector<int>(text.size(), -99), std::vector<LONG>(text.size(), -99), 0};
        r.nStart = DspPlaceRunChars(reinterpret_cast<const BYTE*>(text.data()), static_cast<int>(text.size()), pFont,
                                    q, r.advances.data(), r.positions.data(), docAdvances.data(), fNoAdjust);
        return r;
    }
    // With no font given, the widths come from this QMFM. The one width also serves for the space,
    // so it decides whether carries may move into spaces: at 4 they stay put, at 10 they move.
    static QMFM FixedPitch(int nWidth)
    {
        QMFM q{};
        q.bFlags = kQmfmFixedPitch;
        q.nFixedWidth = nWidth;
        return q;
    }

    VIEWSTATE m_view{};
    VIEWSTATE* m_pOld = nullptr;
};

TEST_F(PlaceRunTest, ReconcilesIdealAdvancesWithNaturalWidths)
{
    const struct {
        const char* name;
        int nFixed;               // every character's screen width
        std::string text;
        std::vector<LONG> ideal;  // document advances, one pixel each
        BOOL fNoAdjust;
        std::vector<int> advances;
        int nStart;
    } rows[] = {
        {"a carry of -1 is cancelled by the next +1", 4, "abc", {4, 3, 5}, FALSE, {4, 4, 4}, 0},
        {"the same with room in the spaces", 10, "abc", {10, 9, 11}, FALSE, {10, 10, 10}, 0},
        {"a single carry stays where the spaces are narrow", 4, "abc", {4, 3, 4}, FALSE, {4, 3, 4}, 0},
        {"a difference of 4 is shared with the character before", 4, "ab", {4, 8}, FALSE, {6, 6}, 0},
        {"a difference of 3 on the first character moves the start", 4, "ab", {7, 4}, FALSE, {6, 4}, 1},
        {"a difference of -3 keeps its carry sign", 4, "ab", {4, 1}, FALSE, {3, 2}, 0},
        {"a space takes carry 0, so nothing cancels after it", 4, "a b", {4, 3, 5}, FALSE, {4, 3, 5}, 0},
        {"no adjusting gives the ideal advances", 4, "abc", {9, 1, 6}, TRUE, {9, 1, 6}, 0},
        {"carries leave a word for the spaces around it", 10, "ab cd", {10, 11, 10, 10, 9}, FALSE,
         {10, 10, 9, 10, 10}, 1},
        {"opposite carries inside a word cancel", 10, "abcde", {11, 10, 11, 10, 9}, FALSE, {10, 10, 10, 10, 10}, 1},
        {"a last carry goes onto the space ending the word", 10, "abcde f", {11, 10, 11, 10, 11, 10, 10}, FALSE,
         {10, 10, 11, 10, 10, 11, 10}, 1},
        {"a last carry at the run's end is dropped", 10, "abc", {11, 10, 11}, FALSE, {10, 10, 10}, 1},
    };
    // In the row with ideal {4, 8} and natural width 4, the second character is 4 too wide; half
    // of that goes to the one before it, giving {6, 6}. With {7, 4} the first character has none
    // before it, so 1 of its 3 goes to the start and 6 stays. In "ab cd" the +1 on b moves to the
    // start and the -1 on d to the space, which shrinks to 9.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const RESULT got = Place(r.text, r.ideal, nullptr, FixedPitch(r.nFixed), r.fNoAdjust);
        EXPECT_EQ(got.advances, r.advances);
        EXPECT_EQ(got.nStart, r.nStart);
        // The row is picked out by its name, so renaming it means changing this text too. Its
        // ideal sum is 32, while the start of 1 and three tens make 31, because the last carry has
        // no space to go to.
        if (!r.fNoAdjust && r.name != std::string("a last carry at the run's end is dropped")) {
            int nSum = got.nStart;
            LONG lIdeal = 0;
            for (size_t i = 0; i < r.text.size(); ++i) {
                nSum += got.advances[i];
                lIdeal += r.ideal[i];
            }
            // The start offset counts as part of the width: a carry moved in front of the first
            // character is still there, just not in an advance.
            EXPECT_EQ(nSum, lIdeal) << "the run ends where the layout ends it";
        }
    }
}

TEST_F(PlaceRunTest, PositionsStartAtTheViewsTextXUnlessTheTextIsTurned)
{
    // A position marks where its character ends, so the first one is 1000 + 10 and not 1000.
    m_view.draw.penX = 1000;
    const struct {
        const char* name;
        LONG lRotation;
        std::vector<LONG> positions;
    } rows[] = {
        {"upright", 0, {1010, 1019, 1030}},
        {"a full turn is upright", 0x1680000, {1010, 1019, 1030}},
        {"turned by 90 degrees starts at 0", 0x5A0000, {10, 19, 30}},
    };
    // The rotation is in degrees with 16 fraction bits: 0x5A0000 is 90 and 0x1680000 is 360. A
    // full turn has to be treated like 0, so testing the raw value for zero would not be enough.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_view.lRotation = r.lRotation;
        EXPECT_EQ(Place("abc", {10, 9, 11}, nullptr, FixedPitch(10)).positions, r.positions);
    }
}

TEST_F(PlaceRunTest, IdealAdvancesFollowTheViewsScale)
{
    // 12 document units a pixel: 0, 10, 17 and 30 pixels (rounded half up) give 10, 7 and 13.
    m_view.scaleH = {1, 12, 1};
    // Adjusting is off, so the advances are the plain differences of the rounded pixel positions.
    // Rounding positions and not advances keeps errors from adding up along the run.
    const RESULT r = Place("abc", {120, 84, 156}, nullptr, FixedPitch(10), TRUE);
    EXPECT_EQ(r.advances, (std::vector<int>{10, 7, 13}));
    // Positions stay in document units: they are the running sums of the advances passed in, not
    // of the pixels.
    EXPECT_EQ(r.positions, (std::vector<LONG>{120, 204, 360}));
}

// The fixed-metric Shift-JIS face at 96 dots per inch and 12 points: 8 pixels a single byte, 16 a
// double-byte character from the library's table; the QMFM's own double-byte width is set to 20 so
// that the two sources differ.
class PlaceRunDbcsTest : public PlaceRunTest {
protected:
    void SetUp() override
    {
        PlaceRunTest::SetUp();
        OFTTESTFACE f;
        f.strName = "QM Place Sjis";
        f.nAdvance = 500;
        f.sets = {0};
        f.bShiftJis = true;
        f.nDbcsAdvance = 1000;
        OftRegisterTestFace(f);
        m_doc.AssociateResolution(96, 96);
        OFTFontDescriptor d{};
        // The descriptor was zeroed when made, so the name is terminated without a further store.
        for (size_t i = 0; i < f.strName.size(); ++i)
            d.szFace[i] = static_cast<WCHAR16>(f.strName[i]);
        // 200 units are 12 points, which at 96 dots per inch is 16 pixels. That makes the face's
        // advance of 500 come out at 8 pixels and 1000 at 16.
        d.fSize = 200;
        d.nSizeUnits = kOftSizeUnitsQMU;
        m_pFont = m_doc.GetActualFont(d, 0);
        ASSERT_NE(m_pFont, nullptr);
        ASSERT_TRUE(m_doc.GetFontMetrics(m_pFont, nullptr, &m_q, 0));
        // Character set 128 is Shift-JIS; without it the bytes from 0x81 on would not be taken as
        // lead bytes and the rows below would test something else.
        ASSERT_EQ(m_q.bCharSet, 128);
        m_q.nDbcsWidth = 20;
    }
    COFTDocument m_doc{nullptr, nullptr};
    CActualFont* m_pFont = nullptr;
    QMFM m_q{};
};

TEST_F(PlaceRunDbcsTest, DoubleByteWidthsComeFromTheRowsOrTheQmfm)
{
    // "A" (8 pixels, ideal 8) and a double-byte character whose ideal advance is 30: with natural
    // width N the character takes 30 - (30 - N) / 2 and "A" the other half of the difference.
    const struct {
        const char* name;
        BYTE bLead, bTrail, bFlags2;
        int nNatural;
    } rows[] = {
        {"0x81 0x40 from the first row", 0x81, 0x40, 0, 16},
        {"0x82 0xF1 ends the second row", 0x82, 0xF1, 0, 16},
        {"0x83 0x96 ends the third row", 0x83, 0x96, 0, 16},
        {"0x83 0x97 lies past the third row", 0x83, 0x97, 0, 20},
        {"trail 0x7F is in no row", 0x81, 0x7F, 0, 20},
        {"lead 0x84 has no row", 0x84, 0x40, 0, 20},
        {"one width for all double-byte characters", 0x81, 0x40, 0x01, 20},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_q.bFlags2 = r.bFlags2;
        const std::string text{'A', static_cast<char>(r.bLead), static_cast<char>(r.bTrail)};
        const RESULT got = Place(text, {8, 0, 30}, m_pFont, m_q);
        // For a natural width of 16 the difference is 14, so "A" gets 8 + 7 = 15 and the character
        // 30 - 7 = 23. For 20 the difference is 10, giving 13 and 25. The advances thus reveal
        // which source the width came from.
        const int d = 30 - r.nNatural;
        // The character's whole advance sits on its lead byte and the trail byte gets 0.
        EXPECT_EQ(got.advances, (std::vector<int>{8 + d / 2, 0, 30 - d / 2}));
        EXPECT_EQ(got.positions, (std::vector<LONG>{8, 38, 38})) << "both bytes share the position";
    }
}

TEST_F(PlaceRunDbcsTest, ALeadByteAtTheRunsEndIsASingleByte)
{
    std::vector<int> widths(kOftMaxWidths);
    // The count returned must go past 0x81, or the width read next would be one the call did not
    // fill in.
    ASSERT_GT(m_doc.GetFontWidths(m_pFont, widths.data(), kOftMaxWidths), 0x81);
    const LONG lLone = widths[0x81];
    // A valid trail byte follows the run on purpose: code that looked beyond the two bytes it was
    // given would find a pair here.
    const BYTE text[] = {'A', 0x81, 0x40};
    std::vector<int> advances(3, -7);
    std::vector<LONG> positions(3, -7);
    // The ideal advance of the lone byte equals its own width, so there is no difference to share
    // and "A" keeps its 8.
    const std::vector<LONG> doc{8, lLone, 99};
    DspPlaceRunChars(text, 2, m_pFont, m_q, advances.data(), positions.data(), doc.data(), FALSE);
    EXPECT_EQ(advances[0], 8);
    EXPECT_EQ(advances[1], lLone) << "measured alone at its own width, not as half of a pair";
    EXPECT_EQ(positions[1], 8 + lLone);
    EXPECT_EQ(advances[2], -7) << "nothing past the run is written";
    EXPECT_EQ(positions[2], -7);
}

TEST_F(PlaceRunTest, NothingToPlaceAnswersZero)
{
    int nAdvance = -1;
    LONG lPos = -1;
    const LONG lDoc = 5;
    // The count is 0 although the text and the arrays are usable, so the count alone must stop the
    // work before anything is written.
    EXPECT_EQ(DspPlaceRunChars(reinterpret_cast<const BYTE*>("a"), 0, nullptr, FixedPitch(4), &nAdvance, &lPos,
                               &lDoc, FALSE),
              0);
    EXPECT_EQ(nAdvance, -1);
}

}  // namespace
