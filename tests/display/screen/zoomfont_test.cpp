// zoomfont_test.cpp: display font slots remade for a zoom and a rotation over the font-cache
// fixture: the slot's font replaced and given back, its document-unit fields kept, and the view
// being drawn moved to the new font.
#include "format/fonts/fontcachetest.h"

#include "display/screen/zoomfont.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"

#include <gtest/gtest.h>

namespace {

constexpr char kZoomFace[] = "QM Zoom Face";
constexpr char kOtherFace[] = "QM Zoom Other";

class ZoomFontSlot : public FontCacheFixture {
protected:
    void SetUp() override
    {
        FontCacheFixture::SetUp();
        OFTTESTFACE f;
        f.strName = kZoomFace;
        f.sets = {0};
        OftRegisterTestFace(f);
        f.strName = kOtherFace;
        f.nAdvance = 600;
        OftRegisterTestFace(f);
        // The fixture's view is a plain member that no view code has set up, so its stack of draw
        // states needs its record size before Push can add to it.
        ASSERT_TRUE(DAMinit(&m_view.drawStack, sizeof(VWDRAWSTATE), sizeof(VWDRAWSTATE)));
    }
    void TearDown() override
    {
        // The module's pointer to the view goes first, so that nothing can reach the draw stack
        // through it once the stack is released.
        g_vw.pDrawView = nullptr;
        DAMreset(&m_view.drawStack);
        FontCacheFixture::TearDown();
    }
    // Hands out a copy of the slot's record, not a pointer into the list, so a record read before
    // a call keeps the old values and can be compared with one read after it.
    AFONTSCREEN Screen(WORD w)
    {
        AFONTSCREEN s{};
        EXPECT_TRUE(DAMcopy(&m_screen, w, &s));
        return s;
    }
    void Push(CActualFont* pFont)
    {
        VWDRAWSTATE d{};
        d.curFont = pFont;
        ASSERT_NE(DAMadd(&m_view.drawStack, &d), nullptr);
    }
    CActualFont* Pushed(DWORD i)
    {
        VWDRAWSTATE d{};
        EXPECT_TRUE(DAMcopy(&m_view.drawStack, i, &d));
        return d.curFont;
    }
    VIEWSTATE m_view{};
};

TEST_F(ZoomFontSlot, AnotherZoomOrTurnTakesAZoomedFontAndKeepsTheSlotsMeasures)
{
    const WORD wFont = Add(kZoomFace);
    const AFONTSCREEN before = Screen(wFont);
    ASSERT_NE(before.font, nullptr);
    const int cFonts = m_doc.FontCount();

    // The slot already stands at 100 % without a turn, so the font asked for is the one it holds,
    // and the call ends without a change.
    DspZoomFontSlot(wFont, 100, 0, 0, &m_cache);
    EXPECT_EQ(Screen(wFont).font, before.font) << "the library gives the same font: nothing";

    DspZoomFontSlot(wFont, 200, 1, 0, &m_cache);
    const AFONTSCREEN after = Screen(wFont);
    ASSERT_NE(after.font, before.font);
    EXPECT_EQ(after.font->Zoom(), 200);
    EXPECT_EQ(after.font->Angle(), 900);
    EXPECT_EQ(after.bZoom, 1) << "the rotation code";
    EXPECT_EQ(after.wZoomPercent, 200);
    // One font was taken and one given back, so the count is the same as before; a slot that kept
    // its old font alive would leave one more.
    EXPECT_EQ(m_doc.FontCount(), cFonts) << "the old display font was given back";
    // These fields are in document units and layout works with them. They must come through a zoom
    // unchanged even though the font behind the slot is now another one.
    struct FIELD { const char* name; WORD a, b; };
    const FIELD kept[] = {
        {"ascent", before.ascent, after.ascent}, {"descent", before.descent, after.descent},
        {"leading", before.vert3, after.vert3}, {"cap height", before.vert5, after.vert5},
        {"space width", before.spaceWidth, after.spaceWidth}, {"units", before.unitsH, after.unitsH},
        {"width record", before.widthRecIndex, after.widthRecIndex},
        {"map record", before.mapRecIndex, after.mapRecIndex}, {"size", before.size, after.size},
    };
    for (const FIELD& f : kept) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.a, f.b);
    }

    // The rotation code stands for steps of 900 and the last angle is added to it: 0 x 900 + 900
    // equals 1 x 900 + 0. The library answers with the font already in the slot, so the code stays
    // 1 although 0 was passed.
    DspZoomFontSlot(wFont, 200, 0, 900, &m_cache);
    EXPECT_EQ(Screen(wFont).font, after.font) << "code 0 and 900 more is the same turn";
    EXPECT_EQ(Screen(wFont).bZoom, 1) << "nothing recorded when nothing changed";
}

TEST_F(ZoomFontSlot, TheViewBeingDrawnNamesTheNewFont)
{
    const WORD wFont = Add(kZoomFace);
    const WORD wOther = Add(kOtherFace);
    CActualFont* pOld = Screen(wFont).font;
    CActualFont* pOther = Screen(wOther).font;
    ASSERT_NE(pOther, pOld);
    m_view.draw.curFont = pOld;
    // The old font is named by the current draw state and by the stack's first and last entries,
    // with another font between them, so a search that stopped at the first match or replaced
    // every entry would show.
    Push(pOld);
    Push(pOther);
    Push(pOld);

    g_vw.pDrawView = &m_view;
    DspZoomFontSlot(wFont, 300, 0, 0, &m_cache);
    CActualFont* pNew = Screen(wFont).font;
    ASSERT_NE(pNew, pOld);
    EXPECT_EQ(m_view.draw.curFont, pNew);
    EXPECT_EQ(Pushed(0), pNew);
    EXPECT_EQ(Pushed(2), pNew);
    EXPECT_EQ(Pushed(1), pOther) << "another font's state stays";

    g_vw.pDrawView = nullptr;
    DspZoomFontSlot(wFont, 75, 0, 0, &m_cache);
    EXPECT_EQ(Screen(wFont).font->Zoom(), 75);
    // The slot has moved on to a third font by now, so pNew is compared as an address and not used
    // as a font.
    EXPECT_EQ(m_view.draw.curFont, pNew) << "a view not being drawn is left alone";
}

TEST_F(ZoomFontSlot, NoSlotOrNoFontDoesNothing)
{
    const WORD wFont = Add(kZoomFace);
    const int cFonts = m_doc.FontCount();
    // An index beyond the display list has to end the call before any record is read.
    DspZoomFontSlot(WORD(wFont + 5), 200, 0, 0, &m_cache);
    AFONTSCREEN s = Screen(wFont);
    CActualFont* pFont = s.font;
    s.font = nullptr;
    ASSERT_TRUE(DAMreplace(&m_screen, wFont, &s));
    DspZoomFontSlot(wFont, 200, 0, 0, &m_cache);
    EXPECT_EQ(Screen(wFont).font, nullptr);
    EXPECT_EQ(Screen(wFont).wZoomPercent, 100);
    // The cache is copied and its display list pointed at the document font list. The slot's font
    // is put back before the call, so it is the shared list and not a missing font that stops it.
    FONTCACHE shared = m_cache;
    shared.screenList = shared.actualList;
    s.font = pFont;
    ASSERT_TRUE(DAMreplace(&m_screen, wFont, &s));
    DspZoomFontSlot(wFont, 200, 0, 0, &shared);
    EXPECT_EQ(Screen(wFont).font, pFont) << "no separate display list";
    EXPECT_EQ(m_doc.FontCount(), cFonts);
}

TEST_F(ZoomFontSlot, AFaceRequestAnswersTheDocumentFontOfThatFace)
{
    const WORD wFont = Add(kZoomFace);
    WORD w = 0;
    DspFindFontForRequest(0, 0, 0, wFont, &w, &m_cache);
    EXPECT_EQ(w, wFont) << "the slot's own face";

    DspFindFontForRequest(kOftDescAttrItalic, 176, 0, wFont, &w, &m_cache);
    ASSERT_NE(w, kDspNoFont);
    EXPECT_NE(w, wFont) << "a font of its own for the bold italic face";
    // The index is checked against the document font list before Rec reads that record.
    EXPECT_LT(w, m_actual.cRecords);
    EXPECT_NE(Rec(w).font, Rec(wFont).font);
    WORD wAgain = 0;
    DspFindFontForRequest(kOftDescAttrItalic, 176, 0, wFont, &wAgain, &m_cache);
    EXPECT_EQ(wAgain, w) << "asked again: the same document font";

    // The variable still holds a valid index from the request above, so kDspNoFont shows that a
    // failed request writes its answer too.
    DspFindFontForRequest(0, 176, 0, WORD(m_actual.cRecords + 5), &w, &m_cache);
    EXPECT_EQ(w, kDspNoFont) << "a slot that is not there";
}

}  // namespace
