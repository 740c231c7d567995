// boxdisplay_test.cpp: the screen under the box display switches: with boxes hidden a filled
// figure is drawn as its frame alone and comes back filled when boxes are shown again; with
// suppressed boxes not displayed a box set not to print leaves nothing on the screen while an
// ordinary box is still drawn.
#include "e2etest.h"

#include "boxes/display/displayopts.h"
#include "cmdnumbers.h"
#include "display/lines/dspbox.h"
#include "display/dspstate.h"

#include <vector>
#include <string>

namespace {

constexpr LONG kPx = E2EPagePicture::kUnitsPerPixel;

class BoxDisplaySwitches : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        m_saved = g_boxDisplayOpts;
    }
    void TearDown() override
    {
        g_boxDisplayOpts = m_saved;
        EndToEnd::TearDown();
    }
    // The document formatted: the page records of the first page's boxes.
    static std::vector<DSPBOX> PageBoxes()
    {
        FormatDocument();
        std::vector<DSPBOX> v;
        if (const DSPPAGE* pPage = PageRecord(0); pPage != nullptr)
            for (WORD i = 0; i < pPage->boxCount; ++i)
                v.push_back(E2ERecord<DSPBOX>(kDspListBoxes, pPage->firstBox + i));
        return v;
    }
    // What the screen shows of the box after a page-view drawing: the mid grey pixels of its
    // inside (a few pixels in from its edges), the ink along its left edge and the ink inside its
    // edges (the page's margin guides may run along them).
    struct SEEN {
        long lGreyInside;
        long lInkOnEdge;
        long lInkInside;
    };
    SEEN Look(const DSPBOX& box, const std::string& strName)
    {
        if (!strName.empty()) {
            m_pic->Draw(kVwViewPage);
            m_pic->Save(strName);
        }
        const POINT origin = m_pic->PageOrigin();
        const LONG x = origin.x + box.x, y = origin.y + box.y;
        const LONG cx = box.width, cy = box.height;
        SEEN s{};
        for (LONG py = y + 4 * kPx; py < y + cy - 4 * kPx; py += kPx)
            for (LONG px = x + 4 * kPx; px < x + cx - 4 * kPx; px += kPx)
                s.lGreyInside += E2EPagePicture::MidGrey(m_pic->ColourAt(px, py)) ? 1 : 0;
        s.lInkOnEdge = m_pic->Ink(x - kPx, y + 4 * kPx, x + 2 * kPx, y + cy - 4 * kPx);
        s.lInkInside = m_pic->Ink(x + 2 * kPx, y + 2 * kPx, x + cx - 2 * kPx, y + cy - 2 * kPx);
        return s;
    }

    BOXDISPLAYOPTS m_saved{};
};

TEST_F(BoxDisplaySwitches, AHiddenBoxIsDrawnAsItsFrameAloneAndComesBackFilled)
{
    ASSERT_TRUE(AddFilledFigure(/*fNotPrinted=*/false));
    const std::vector<DSPBOX> boxes = PageBoxes();
    ASSERT_EQ(boxes.size(), 1U) << "one filled box on the page";
    const DSPBOX& box = boxes[0];
    const LONG lInside = (box.width / kPx - 8) * (box.height / kPx - 8);
    ASSERT_GT(lInside, 100);
    const SEEN shown = Look(box, "boxdisplay-shown");
    EXPECT_GT(shown.lGreyInside, lInside / 2) << "the fill covers the box";

    ASSERT_EQ(TestSendCommandNumber(kCmdShowBoxes, {0}), 0);
    const SEEN hidden = Look(box, "boxdisplay-hidden");
    EXPECT_LT(hidden.lGreyInside, lInside / 20) << "no fill inside a hidden box";
    EXPECT_GT(hidden.lInkOnEdge, 0) << "its frame stands where its left edge is";

    ASSERT_EQ(TestSendCommandNumber(kCmdShowBoxes, {1}), 0);
    const SEEN again = Look(box, "boxdisplay-again");
    EXPECT_GT(again.lGreyInside, lInside / 2) << "shown again, filled as before";
}

// An ordinary box and one set not to print on one page, drawn under both settings of the
// suppressed-box display switch.
TEST_F(BoxDisplaySwitches, ABoxSetNotToPrintLeavesNothingWhileSuppressedBoxesAreNotDisplayed)
{
    ASSERT_TRUE(AddFilledFigure(/*fNotPrinted=*/false));
    // Paragraphs enough that the second box stands below the first.
    ASSERT_EQ(Typed("||||||||||||||||||||"), 0);
    ASSERT_TRUE(AddFilledFigure(/*fNotPrinted=*/true));
    const std::vector<DSPBOX> boxes = PageBoxes();
    ASSERT_EQ(boxes.size(), 2U) << "both boxes on the first page";
    const DSPBOX& ordinary = (boxes[0].printFlags & kDbNotPrinted) == 0 ? boxes[0] : boxes[1];
    const DSPBOX& suppressed = (boxes[0].printFlags & kDbNotPrinted) == 0 ? boxes[1] : boxes[0];
    ASSERT_EQ(ordinary.printFlags & kDbNotPrinted, 0);
    ASSERT_EQ(suppressed.printFlags & kDbNotPrinted, kDbNotPrinted);
    ASSERT_TRUE(LONG(ordinary.y) + ordinary.height < suppressed.y || LONG(suppressed.y) + suppressed.height < ordinary.y)
        << "the boxes stand apart";
    const struct {
        const char* name;
        LONG lDisplaySuppressed;
        bool fSuppressedSeen;
    } rows[] = {
        {"suppressed boxes displayed", 1, true},
        {"suppressed boxes not displayed", 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TestSendCommandNumber(kCmdDisplaySuppressedBoxes, {r.lDisplaySuppressed}), 0);
        const SEEN seenOrdinary = Look(ordinary, std::string("boxdisplay-suppressed-") + (r.fSuppressedSeen ? "on" : "off"));
        const SEEN seenSuppressed = Look(suppressed, "");
        EXPECT_GT(seenOrdinary.lGreyInside, 0) << "the ordinary box is drawn";
        if (r.fSuppressedSeen)
            EXPECT_GT(seenSuppressed.lGreyInside, 0) << "the box set not to print is drawn";
        else
            EXPECT_EQ(seenSuppressed.lInkInside, 0) << "nothing of the box set not to print";
    }
}

}  // namespace
