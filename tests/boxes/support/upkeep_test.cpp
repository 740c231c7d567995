// upkeep_test.cpp: the walk over the boxes whose pictures hold formatted text and the dropping of
// their renderings, alone and from the display setting that shows symbols.
#include "../boxfixture.h"

#include "boxes/support/upkeep.h"
#include "commands/keycommands.h"
#include "commands/settingsave.h"
#include "core/settingreaders.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "platform/maker/axctlkit/axctlkit.h"
#include "display/screen/screenctx.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"

#include <memory>
#include <vector>

namespace {

class FormattedBoxes : public BoxTest {
protected:
    // A taken-up box listed as number n, its working attributes of content type bType with the
    // rendering valid and the layout kept, and a caption number style wNumberStyle.
    BOXINST* Listed(WORD n, BYTE bType, WORD wNumberStyle)
    {
        BOXINST* p = BoxInstNew();
        p->working.content.bType = bType;
        p->working.caption.wNumberStyle = wNumberStyle;
        p->working.wDisplay = kBoxDisplayValid;
        p->working.layout.wFlags = kBoxLayoutValid;
        (void)BoxListNode(0, n, BOXPOS{LONG(n), 0}, p);
        return p;
    }
    static std::vector<BOXINST*>& Passed()
    {
        static std::vector<BOXINST*> passed;
        return passed;
    }
    static void Record(BOXINST* pBox) { Passed().push_back(pBox); }
};

TEST_F(FormattedBoxes, OnlyTakenUpBoxesHoldingTextOrANumberedCaptionArePassed)
{
    struct ROW { const char* pszName; BYTE bType; WORD wNumberStyle; bool fPassed; };
    const ROW rows[] = {
        {"a text box", kBoxCtText, 0, true},
        {"a linked text box", kBoxCtLinkedText, 0, true},
        {"an image without a caption number", kBoxCtImage, 0, false},
        {"an image with a caption number", kBoxCtImage, 7, true},
        {"an equation", kBoxCtEquation, 0, false},
        {"an empty box with a caption number", kBoxCtEmpty, 3, true},
    };
    std::vector<BOXINST*> boxes;
    for (WORD n = 0; n < std::size(rows); ++n)
        boxes.push_back(Listed(n, rows[n].bType, rows[n].wNumberStyle));
    // A node whose box is not taken up is skipped.
    (void)BoxListNode(0, WORD(std::size(rows)), BOXPOS{100, 0}, nullptr);
    // A text box whose rendering is already invalid is passed all the same.
    boxes[0]->working.wDisplay = 0;

    Passed().clear();
    BoxForEachFormattedBox(Record);
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].pszName);
        const bool fPassed = std::find(Passed().begin(), Passed().end(), boxes[i]) != Passed().end();
        EXPECT_EQ(fPassed, rows[i].fPassed);
    }
    EXPECT_EQ(Passed().size(), 4u) << "each once, and no node without a box";
}

TEST_F(FormattedBoxes, DroppingTheRenderingsLeavesTheOtherBoxesAndEveryLayout)
{
    BOXINST* pText = Listed(0, kBoxCtText, 0);
    BOXINST* pImage = Listed(1, kBoxCtImage, 0);
    pText->working.wDisplay = WORD(kBoxDisplayValid | 0x0200);
    BoxDropFormattedRenderings();
    EXPECT_EQ(pText->working.wDisplay, 0x0200) << "only the rendering bit goes";
    EXPECT_EQ(pText->working.layout.wFlags & kBoxLayoutValid, kBoxLayoutValid) << "the layout is kept";
    EXPECT_EQ(pText->working.pRenderCache, nullptr);
    EXPECT_EQ(pImage->working.wDisplay, kBoxDisplayValid) << "an image's picture holds no text";
    BoxDropRendering(nullptr);   // nothing to drop
}

TEST_F(FormattedBoxes, ShowingSymbolsDrawsTheTextBoxesAgain)
{
    DOCWNDINFO info{};
    FrmSetCurDocWndInfo(&info);
    BOXINST* pText = Listed(0, kBoxCtText, 0);
    BOXINST* pImage = Listed(1, kBoxCtImage, 0);
    CQMToken on(0x8121);
    (void)on.SetParamCount(1);
    (void)on.SetParamInteger(0, 1);
    EXPECT_EQ(CmdShowSymbols(&on), 0);
    EXPECT_EQ(pText->working.wDisplay & kBoxDisplayValid, 0) << "symbols shown: the text box is drawn again";
    EXPECT_EQ(pImage->working.wDisplay & kBoxDisplayValid, kBoxDisplayValid);

    pText->working.wDisplay = kBoxDisplayValid;
    EXPECT_EQ(CmdShowSymbols(&on), 0);
    EXPECT_EQ(pText->working.wDisplay & kBoxDisplayValid, kBoxDisplayValid) << "no change: nothing is dropped";
    FrmSetCurDocWndInfo(nullptr);
    g_dspScreenSettings.fShowSymbols = FALSE;
    g_appDisplaySettings = APPDISPLAYSETTINGS{};
    g_cmdSettingFlags = CMDSETTINGFLAGS{};
}

// The view's scroll moves the document's controls the other way, each amount in the view's screen
// units (rounded); an amount of 0 moves that direction by 0 while the other still moves.
TEST(ScrolledControls, MoveOppositeToTheScrollInScreenUnits)
{
    VIEWSTATE view{};
    view.wScaleDiv = 10;
    view.scaleV.wDen = 8;
    struct ROW { const char* pszName; LONG lH; LONG lV; LONG lDx; LONG lDy; };
    const ROW rows[] = {
        {"down", 0, 40, 0, -5},
        {"right", 25, 0, -3, 0},
        {"up and left", -24, -43, 2, 5},
        {"a jump over many pages", 0, 800000, 0, -100000},
        {"back up the jump", 0, -800000, 0, 100000},
    };
    CAXControlList* pSaved = g_eng.pfx.pControls;
    std::unique_ptr<CAXControlList> list(new (std::nothrow) CAXControlList(TRUE));
    ASSERT_NE(list, nullptr);
    const BYTE abState[] = {1};
    CAXControl* pControl = list->AddControlFromData(abState, sizeof abState);
    ASSERT_NE(pControl, nullptr);
    g_eng.pfx.pControls = list.get();
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        const LONG rcBefore[4] = {100, 200, 150, 260};
        std::copy(std::begin(rcBefore), std::end(rcBefore), pControl->m_rc);
        BoxScrollControls(&view, r.lH, r.lV);
        EXPECT_EQ(pControl->m_rc[0], 100 + r.lDx);
        EXPECT_EQ(pControl->m_rc[2], 150 + r.lDx);
        EXPECT_EQ(pControl->m_rc[1], 200 + r.lDy);
        EXPECT_EQ(pControl->m_rc[3], 260 + r.lDy);
    }
    // Without a control list, or a view, nothing moves and nothing fails.
    g_eng.pfx.pControls = nullptr;
    BoxScrollControls(&view, 100, 100);
    g_eng.pfx.pControls = list.get();
    BoxScrollControls(nullptr, 100, 100);
    EXPECT_EQ(pControl->m_rc[1], 200 + 100000);
    g_eng.pfx.pControls = pSaved;
}

}  // namespace
