// boxpage_test.cpp: a graphics box standing on a formatted page, with a border style and a fill
// made as the style commands make them, drawn with the page: the page drawer draws it through
// the display's cached rendering and the box's layers, so the page shows the border's four sides
// along the box's edges, the fill inside them and paper around the box; drawn again from the
// cache it looks the same.
#include "e2etest.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/draw/boxdraw.h"
#include "boxes/lines/linestyle.h"
#include "boxes/styles/borderstyle.h"
#include "boxes/styles/fillstyle.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsppage.h"
#include "engine/linestyles.h"

#include <string>
#include <vector>

namespace {

// A box of the first page at one inch from the page's left and three from its top, three inches
// by two (document units, page-relative).
constexpr WORD kBoxX = 1200;
constexpr WORD kBoxY = 3600;
constexpr WORD kBoxWidth = 3600;
constexpr WORD kBoxHeight = 2400;
// The box code word of a paragraph box (group 0xDF, subgroup 1).
constexpr WORD kBoxCodeWord = 0x01DF;

class BoxOnThePage : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Typed("A page with a box on it."), 0);
        FormatDocument();
        // The border style as the style command makes it: predefined border style 6, written
        // as a packet of the document.
        ENGCOUNTEDTEXT name{-6, nullptr};
        m_wBorderStyle = BoxCreateBorderStyle(name);
        BoxEndBorderEdit(kBdEditStyle);
        ASSERT_NE(m_wBorderStyle, 0);
        // Predefined fill 3: black at 40 %, a grey.
        FILLSTYLE* pFill = BoxNewFillStyle();
        ASSERT_NE(pFill, nullptr);
        BoxFillStyleDefaults(pFill, ENGCOUNTEDTEXT{-3, nullptr});
        BoxApplyPredefinedFill(pFill, -3);
        BoxWorkSetBorder(&m_work, BoxReadBorderStyle(m_wBorderStyle), pFill);
        BoxFreeFillStyle(pFill);
        ASSERT_NE(m_work.border.pData, nullptr) << "the border style reads back";
        ASSERT_NE(m_work.border.pFill, nullptr);
        m_work.wScope = kBoxScopeBorder | kBoxScopeCaption;
        m_work.bKeep = 1;
        PlaceBox();
    }
    void TearDown() override
    {
        DSPBOX box{};
        box.contentLink = &m_work;
        DspBoxReleaseCache(&box);
        BoxWorkFreeBorder(&m_work);
        // The working record is the fixture's: the list, which frees the records its entries
        // link, is left without it.
        DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
        for (DWORD i = 0; i < boxes.cRecords; ++i)
            if (auto* pEntry = static_cast<DSPBOX*>(DAMlock(&boxes, i)); pEntry != nullptr && pEntry->contentLink == &m_work)
                pEntry->contentLink = nullptr;
        EndToEnd::TearDown();
    }
    // The box's display record on the first page, as the layout leaves it.
    void PlaceBox()
    {
        auto* pPage = static_cast<DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], 0));
        ASSERT_NE(pPage, nullptr);
        DSPBOX box{};
        box.pageId = pPage->pageId;
        box.x = kBoxX;
        box.y = kBoxY;
        box.width = kBoxWidth;
        box.height = kBoxHeight;
        box.kind = kBoxCodeWord;
        box.wrapKind = kDbWrapNone;
        box.contentLink = &m_work;
        DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
        if (boxes.cbRecord == 0) {
            ASSERT_EQ(DAMinit(&boxes, sizeof(DSPBOX), 16 * sizeof(DSPBOX)), 0);
        }
        const DWORD i = boxes.cRecords;
        ASSERT_NE(DAMadd(&boxes, &box), nullptr);
        pPage->firstBox = WORD(i);
        pPage->boxCount = 1;
        pPage->boxesSeen = 1;
    }
    POINT PageOrigin() const { return m_pic->PageOrigin(); }
    // The share of pixels with ink along the pixel row holding y, from x0 to x1 (document units).
    double RowInk(LONG y, LONG x0, LONG x1)
    {
        const LONG top = y / kUnitsPerPixel * kUnitsPerPixel;
        return double(m_pic->Ink(x0, top, x1, top + kUnitsPerPixel)) / double((x1 - x0) / kUnitsPerPixel);
    }
    double ColumnInk(LONG x, LONG y0, LONG y1)
    {
        const LONG left = x / kUnitsPerPixel * kUnitsPerPixel;
        return double(m_pic->Ink(left, y0, left + kUnitsPerPixel, y1)) / double((y1 - y0) / kUnitsPerPixel);
    }
    // The border's line width on the left side (document units).
    WORD LineWidth() const
    {
        LINESTYLEREC* p = BoxLoadLineStyle(m_work.border.pData->awLines[kBdLeft]);
        const WORD w = p != nullptr ? p->wTotal : 0;
        BoxFreeLineStyle(p);
        return w;
    }
    // Checks the picture: the four sides along the box's edges, the fill inside, paper around.
    void ExpectTheBox(const std::string& what)
    {
        SCOPED_TRACE(what);
        const POINT o = PageOrigin();
        const LONG left = o.x + kBoxX;
        const LONG top = o.y + kBoxY;
        const LONG right = left + kBoxWidth - 1;
        const LONG bottom = top + kBoxHeight - 1;
        const LONG inset = kBoxWidth / 10;
        const WORD w = LineWidth();
        ASSERT_GT(w, 0) << "the border has lines";
        // Each side's line: a pixel row or column inside the box's edge, across nearly all of it.
        EXPECT_GE(RowInk(top + w / 2, left + inset, right - inset), 0.95) << "the top side";
        EXPECT_GE(RowInk(bottom - w / 2, left + inset, right - inset), 0.95) << "the bottom side";
        EXPECT_GE(ColumnInk(left + w / 2, top + inset, bottom - inset), 0.95) << "the left side";
        EXPECT_GE(ColumnInk(right - w / 2, top + inset, bottom - inset), 0.95) << "the right side";
        // The lines are black; the fill between them grey, neither paper nor black.
        EXPECT_EQ(m_pic->ColourAt(left + w / 2, (top + bottom) / 2), 0x000000u) << "the left line's colour";
        const uint32_t fill = m_pic->ColourAt((left + right) / 2, (top + bottom) / 2);
        for (int shift : {0, 8, 16}) {
            const uint32_t c = (fill >> shift) & 0xFF;
            EXPECT_GT(c, 0x40u) << std::hex << fill;
            EXPECT_LT(c, 0xF0u) << std::hex << fill;
        }
        // Paper just outside the box on every side.
        const LONG gap = 3 * kUnitsPerPixel;
        EXPECT_EQ(m_pic->Ink(left, top - gap, right, top - gap + kUnitsPerPixel), 0) << "above";
        EXPECT_EQ(m_pic->Ink(left, bottom + gap, right, bottom + gap + kUnitsPerPixel), 0) << "below";
        EXPECT_EQ(m_pic->Ink(left - gap, top, left - gap + kUnitsPerPixel, bottom), 0) << "left of it";
        EXPECT_EQ(m_pic->Ink(right + gap, top, right + gap + kUnitsPerPixel, bottom), 0) << "right of it";
    }

    WORD m_wBorderStyle = 0;
    BOXWORKREC m_work{};
};

TEST_F(BoxOnThePage, TheBoxShowsItsBorderAndFillWhenThePageIsDrawn)
{
    m_pic->Draw(kVwViewPage);
    m_pic->Save("boxpage");
    ExpectTheBox("first drawing");
    EXPECT_EQ(m_work.cache.flags & kDbcValid, kDbcValid) << "the box's rendering is cached";
    EXPECT_NE(m_pic->Text().find("A page with a box on it."), std::string::npos) << "the text is drawn too";

    // Drawn again, the box comes from its cache and the page looks the same.
    const std::vector<uint32_t> first = m_pic->Pixels();
    m_pic->Draw(kVwViewPage);
    ExpectTheBox("from the cache");
    EXPECT_EQ(m_pic->Pixels(), first);
}

TEST_F(BoxOnThePage, ABoxThatMayNotBeCachedLooksTheSame)
{
    m_pic->Draw(kVwViewPage);
    const std::vector<uint32_t> cached = m_pic->Pixels();
    DSPBOX box{};
    box.contentLink = &m_work;
    DspBoxReleaseCache(&box);
    m_work.nCacheHandle = kBoxNoCacheHandle;
    m_pic->Draw(kVwViewPage);
    EXPECT_EQ(m_work.cache.dib, nullptr) << "no cache was made";
    ExpectTheBox("without the cache");
    EXPECT_EQ(m_pic->Pixels(), cached);
}

}  // namespace
