// formatfont_test.cpp: the formatting font over the font-cache fixture: the entry chosen (or the
// first, or the engine's exception), its width records built and locked into both sources, the
// display slot made again for the view's zoom, and its line values loaded.
#include "format/fonts/fontcachetest.h"

#include "core/qmexception.h"
#include "display/viewstate.h"
#include "format/fmtstate.h"
#include "format/interp/formatfont.h"
#include "platform/maker/oft/oft.h"

#include <gtest/gtest.h>

namespace {

// Each test adds entries to the fixture's font cache, calls FmtSelectFormatFont with an entry
// index and the view, then compares the global g_fmt with the cache's own records. The index comes
// back through wOut, while the width records, line values and leads land in g_fmt. Because g_fmt
// outlives a test, it is cleared on both sides of each one.
constexpr char kFormatFace[] = "QM Format Face";

class FormatFont : public FontCacheFixture {
protected:
    void SetUp() override
    {
        FontCacheFixture::SetUp();
        g_fmt = FMTSTATE{};
        OFTTESTFACE f;
        f.strName = kFormatFace;
        f.nUnitsPerEm = 1000;
        f.nAdvance = 500;
        f.sets = {0, 1};
        OftRegisterTestFace(f);
        // The first test relies on 100 matching the zoom the slot is expected to keep; the zoom
        // test overrides it.
        m_view.wZoom = 100;
    }
    void TearDown() override
    {
        // g_fmt.widthRec points into the fixture's m_width list, so it is dropped before the
        // fixture tears down.
        g_fmt = FMTSTATE{};
        FontCacheFixture::TearDown();
    }
    // Returns a copy, so a slot read before a selection can still be compared after the slot is
    // remade. A failed copy fails the test but yields a zeroed record.
    AFONTSCREEN Screen(WORD w)
    {
        AFONTSCREEN s{};
        EXPECT_TRUE(DAMcopy(&m_screen, w, &s));
        return s;
    }
    VIEWSTATE m_view{};
};

TEST_F(FormatFont, TheFontIsLockedForBothSourcesAndItsMetricsLoaded)
{
    const WORD wFont = Add(kFormatFace);
    const DWORD cWidthBefore = m_width.cRecords;
    WORD wOut = 0xFFFF;
    FmtSelectFormatFont(wFont, &m_view, &wOut, &m_cache);
    EXPECT_EQ(wOut, wFont);
    const AFONTREC rec = Rec(wFont);
    ASSERT_LT(rec.widthRecIndex, m_width.cRecords) << "its width records were built";
    EXPECT_GT(m_width.cRecords, cWidthBefore);
    EXPECT_EQ(g_fmt.widthRec, EngListRecord(&m_width, rec.widthRecIndex));
    EXPECT_EQ(g_fmt.widthRec2, g_fmt.widthRec);
    // Both sources share one record, yet one selection adds one lock, not two.
    EXPECT_EQ(g_fmt.widthRec->lockCount, 1);
    EXPECT_EQ(g_fmt.fontAscent, rec.ascent);
    EXPECT_EQ(g_fmt.fontDescent, rec.descent);
    const AFONTSCREEN screen = Screen(wFont);
    EXPECT_EQ(g_fmt.grp.ext.leadAbove, screen.vert3);
    EXPECT_EQ(g_fmt.grp.ext.leadBelow, screen.vert4);
    EXPECT_EQ(screen.font->Zoom(), 100) << "the slot was made for this zoom and stays";

    // Selected again, the records are not built again, only locked once more.
    const DWORD cWidthAfter = m_width.cRecords;
    FmtSelectFormatFont(wFont, &m_view, &wOut, &m_cache);
    EXPECT_EQ(m_width.cRecords, cWidthAfter);
    EXPECT_EQ(g_fmt.widthRec->lockCount, 2);
}

TEST_F(FormatFont, AnotherZoomRemakesTheDisplaySlotOnce)
{
    const WORD wFont = Add(kFormatFace);
    const AFONTSCREEN before = Screen(wFont);
    m_view.wZoom = 150;
    WORD wOut = 0xFFFF;
    FmtSelectFormatFont(wFont, &m_view, &wOut, &m_cache);
    const AFONTSCREEN after = Screen(wFont);
    // Only the old pointer's value is compared; the old font is not dereferenced after the remake.
    ASSERT_NE(after.font, before.font);
    EXPECT_EQ(after.font->Zoom(), 150);
    EXPECT_EQ(after.wZoomPercent, 150);
    EXPECT_EQ(after.ascent, before.ascent) << "measures stay in document units";
    FmtSelectFormatFont(wFont, &m_view, &wOut, &m_cache);
    EXPECT_EQ(Screen(wFont).font, after.font) << "made for this zoom now";
}

TEST_F(FormatFont, AMissingEntryFallsBackOnTheFirstAndNoEntryThrows)
{
    WORD wOut = 0xFFFF;
    try {
        FmtSelectFormatFont(3, &m_view, &wOut, &m_cache);
        ADD_FAILURE() << "an empty list has no font to format with";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
    // The sentinel survives, so the throw comes before any index is stored.
    EXPECT_EQ(wOut, 0xFFFF);
    const WORD wFont = Add(kFormatFace);
    // With a single entry at 0, index 7 is out of range and a result of 0 can only be the
    // fallback.
    ASSERT_EQ(wFont, 0);
    FmtSelectFormatFont(7, &m_view, &wOut, &m_cache);
    EXPECT_EQ(wOut, 0) << "the first entry";
    EXPECT_NE(g_fmt.widthRec, nullptr);
}

}  // namespace
