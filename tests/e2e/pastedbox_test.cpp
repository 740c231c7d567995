// pastedbox_test.cpp: a box copied and pasted in the same document is a box of its own: the pasted
// equation or text box holds packets of its own, so editing the pasted content leaves the first
// box as the user left it, and undoing the paste gives the pasted box's packets back.
#include "e2etest.h"
#include "packettext.h"

#include "boxes/content/equation/eqncontent.h"
#include "boxes/model/boxattrs.h"
#include "boxes/model/boxlist.h"
#include "boxes/model/boxlistops.h"
#include "boxes/edit/editcycle.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsppage.h"
#include "docwnd/contextmenu.h"
#include "engine/engstate.h"
#include "graphics/boxend.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pastedbox_e2e {

constexpr WORD kPastedBoxEditBox = 0x011B;   // takes up the box of a number for editing
constexpr WORD kPastedBoxEndBox = 0x0121;    // ends the box edit: 1 saves

const EQNCONTENT* PastedBoxEquation(WORD wNumber)
{
    const BOXINST* const* ppBox = BoxFindByNumber(wNumber);
    if (ppBox == nullptr || *ppBox == nullptr || (*ppBox)->working.content.bType != kBoxCtEquation)
        return nullptr;
    return (*ppBox)->working.content.pEqn;
}

// The fixtures' base: a box the test left taken up (a paste takes the pasted box up) is put
// down before the document goes, so that no box edit outlives the test.
class PastedBoxTest : public EndToEnd {
protected:
    void TearDown() override
    {
        for (int i = 0; i < 4 && BoxCurrentInstance() != nullptr; ++i)
            (void)GfxEndBoxEditing();
        EndToEnd::TearDown();
    }
};

class PastedBox : public PastedBoxTest {
protected:
    void SetUp() override
    {
        PastedBoxTest::SetUp();
        if (HasFatalFailure())
            return;
        m_hMain = g_eng.hDocCurrent;
        ASSERT_EQ(Typed("Equation "), 0);
        ASSERT_EQ(TestSendCommandNumber(kCmdEquationCreate), 0);
        ASSERT_NE(g_eng.hDocCurrent, m_hMain);
        ASSERT_EQ(Typed("x+1"), 0);
        VwCloseSubdocFromMenu();
        ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
        if (BoxCurrentInstance() != nullptr)
            ASSERT_EQ(TestSendCommandNumber(kPastedBoxEndBox, {1}), 0) << "the new box saved";
        ASSERT_EQ(BoxCurrentInstance(), nullptr);
        ASSERT_NE(PastedBoxEquation(0), nullptr);
        // The text with its box selected and copied, to be pasted after a space.
        ASSERT_EQ(Command("SelectAll"), 0);
        ASSERT_EQ(Command("Copy"), 0);
        ASSERT_EQ(Command("SelectOff"), 0);
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(Typed(" "), 0);
    }
    DOCSTATE* m_hMain = nullptr;
};

// The number (from 0) of the equation box other than the one holding text packet wTextId, of
// the first two boxes; -1 when there is none. A box pasted before the first one in the text
// takes number 0, so the boxes are told apart by their packets, not their places.
int PastedBoxOtherThan(WORD wTextId)
{
    for (WORD i = 0; i < 2; ++i)
        if (const EQNCONTENT* p = PastedBoxEquation(i); p != nullptr && p->wTextId != wTextId)
            return i;
    return -1;
}

int PastedBoxHolding(WORD wTextId)
{
    for (WORD i = 0; i < 2; ++i)
        if (const EQNCONTENT* p = PastedBoxEquation(i); p != nullptr && p->wTextId == wTextId)
            return i;
    return -1;
}

// Paste, then the pasted equation opened and typed into: the first box keeps its source and its
// laid-out form, the two boxes name different packets.
TEST_F(PastedBox, EditingThePastedEquationLeavesTheFirstOne)
{
    const EQNCONTENT* pFirst = PastedBoxEquation(0);
    ASSERT_NE(pFirst, nullptr);
    const WORD wFirstText = pFirst->wTextId, wFirstDisplay = pFirst->wDisplayId;
    const std::vector<BYTE> firstText = E2EPacketBytes(wFirstText);
    const std::vector<BYTE> firstDisplay = E2EPacketBytes(wFirstDisplay);
    ASSERT_EQ(Command("Paste"), 0);
    FormatDocument();
    ASSERT_NE(PastedBoxEquation(1), nullptr) << "two equation boxes";
    const int iPasted = PastedBoxOtherThan(wFirstText);
    ASSERT_GE(iPasted, 0) << "the pasted box has a text packet of its own";
    const EQNCONTENT* pPasted = PastedBoxEquation(WORD(iPasted));
    EXPECT_NE(pPasted->wDisplayId, wFirstDisplay) << "and a display packet of its own";
    EXPECT_EQ(E2EPacketBytes(pPasted->wTextId), firstText) << "holding the copied equation";
    EXPECT_EQ(E2EPacketBytes(pPasted->wDisplayId), firstDisplay) << "and its laid-out form";

    // The paste leaves the pasted box taken up, as a box just made is; else it is taken up by its
    // number (its code's place in the text).
    if (BoxCurrentInstance() == nullptr)
        ASSERT_EQ(TestSendCommandNumber(kPastedBoxEditBox, {LONG(iPasted + 1)}), 0);
    ASSERT_NE(BoxCurrentInstance(), nullptr);
    ASSERT_EQ(BoxCurrentInstance()->working.content.pEqn, pPasted) << "the pasted box is the one taken up";
    ASSERT_EQ(Command("BoxContentEdit"), 0);
    ASSERT_NE(g_eng.hDocCurrent, m_hMain) << "the pasted equation is open";
    ASSERT_EQ(EqnEditorIsCurrent(), 1);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed("=y"), 0);
    VwCloseSubdocFromMenu();
    ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
    if (BoxCurrentInstance() != nullptr)
        ASSERT_EQ(TestSendCommandNumber(kPastedBoxEndBox, {1}), 0);
    FormatDocument();

    const int iFirst = PastedBoxHolding(wFirstText);
    ASSERT_GE(iFirst, 0) << "the first box keeps its text packet";
    pFirst = PastedBoxEquation(WORD(iFirst));
    pPasted = PastedBoxEquation(WORD(1 - iFirst));
    ASSERT_NE(pPasted, nullptr);
    EXPECT_EQ(E2EPacketSource(pPasted->wTextId), "x+1=y") << "the pasted equation took the typing";
    EXPECT_EQ(E2EPacketSource(pFirst->wTextId), "x+1") << "the first equation is as the user left it";
    EXPECT_EQ(E2EPacketBytes(pFirst->wTextId), firstText);
    EXPECT_EQ(pFirst->wDisplayId, wFirstDisplay);
    EXPECT_EQ(E2EPacketBytes(pFirst->wDisplayId), firstDisplay) << "and so is its laid-out form";
    EXPECT_NE(E2EPacketBytes(pPasted->wDisplayId), firstDisplay) << "the pasted one was laid out again";
}

// Undo of the paste takes the pasted box away with its packets: the first box's packets keep the
// uses they had before the paste, the pasted packets lose the use the pasted code gave them (the
// undo history keeps them hidden for Redo), and Redo gives the use back.
TEST_F(PastedBox, UndoOfThePasteGivesItsPacketsBack)
{
    const EQNCONTENT* pFirst = PastedBoxEquation(0);
    ASSERT_NE(pFirst, nullptr);
    const WORD wText = pFirst->wTextId, wDisplay = pFirst->wDisplayId;
    PFXAREA* pArea = g_eng.pfx.pArea;
    const LONG cTextUses = getPrefixCount(pArea, wText), cDisplayUses = getPrefixCount(pArea, wDisplay);
    // Paste, then Undo at once (the pasted box still taken up where the paste put it).
    ASSERT_EQ(Command("Paste"), 0);
    FormatDocument();
    const int iPasted = PastedBoxOtherThan(wText);
    ASSERT_GE(iPasted, 0);
    const EQNCONTENT* pPasted = PastedBoxEquation(WORD(iPasted));
    const WORD wPasted[2] = {pPasted->wTextId, pPasted->wDisplayId};
    ASSERT_EQ(E2EBoxState(Visible(g_eng.hDocCurrent), 0).cBoxCodes, 2);
    for (WORD w : wPasted)
        ASSERT_EQ(getPrefixCount(pArea, w), 1) << "the pasted code's use of packet " << w;

    ASSERT_EQ(TestSendCommand("Undo", {}), 0);
    FormatDocument();
    EXPECT_EQ(E2EBoxState(Visible(g_eng.hDocCurrent), 0).cBoxCodes, 1) << "the pasted box is gone";
    EXPECT_EQ(BoxCurrentInstance(), nullptr) << "and is no longer taken up";
    EXPECT_EQ(getPrefixCount(pArea, wText), cTextUses) << "the first box's packets keep their uses";
    EXPECT_EQ(getPrefixCount(pArea, wDisplay), cDisplayUses);
    for (WORD w : wPasted) {
        SCOPED_TRACE(w);
        EXPECT_EQ(getPrefixCount(pArea, w), 0) << "the pasted packets lose the pasted code's use";
        EXPECT_EQ(getHiddenPrefixCount(pArea, w), 1) << "kept for Redo by the undo history alone";
    }

    ASSERT_EQ(TestSendCommand("Redo", {}), 0);
    FormatDocument();
    EXPECT_EQ(E2EBoxState(Visible(g_eng.hDocCurrent), 0).cBoxCodes, 2) << "Redo brings the pasted box back";
    for (WORD w : wPasted) {
        SCOPED_TRACE(w);
        EXPECT_EQ(getPrefixCount(pArea, w), 1) << "with its packets' use";
        EXPECT_EQ(getHiddenPrefixCount(pArea, w), 0);
    }
    EXPECT_EQ(getPrefixCount(pArea, wText), cTextUses);
}

// A text box pasted in its own document holds a text packet of its own: typing into the pasted
// box's text leaves the first box's text as the user left it.
class PastedTextBox : public PastedBoxTest {};

TEST_F(PastedTextBox, EditingThePastedTextLeavesTheFirstOne)
{
    ASSERT_EQ(Typed("Words "), 0);
    MakeTextBox("Inside");
    if (HasFatalFailure())
        return;
    const BOXINST* const* ppFirst = BoxFindByNumber(0);
    ASSERT_TRUE(ppFirst != nullptr && *ppFirst != nullptr && (*ppFirst)->working.content.pText != nullptr);
    const WORD wFirst = (*ppFirst)->working.content.pText->wTextId;
    ASSERT_NE(wFirst, 0);
    const std::vector<BYTE> first = E2EPacketBytes(wFirst);
    ASSERT_EQ(E2EPacketSource(wFirst), "Inside");
    ASSERT_EQ(Command("SelectAll"), 0);
    ASSERT_EQ(Command("Copy"), 0);
    ASSERT_EQ(Command("SelectOff"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed(" "), 0);
    ASSERT_EQ(Command("Paste"), 0);
    ASSERT_EQ(E2EBoxState(Visible(g_eng.hDocCurrent), 0).cBoxCodes, 2);
    FormatDocument();
    // The pasted box: the one of the two that the paste took up, else the other one than the
    // first (taken up by its number).
    int iPasted = -1;
    for (WORD i = 0; i < 2; ++i)
        if (const BOXINST* const* pp = BoxFindByNumber(i); pp != nullptr && *pp != nullptr && *pp != *ppFirst)
            iPasted = i;
    ASSERT_GE(iPasted, 0);
    if (BoxCurrentInstance() == nullptr)
        ASSERT_EQ(TestSendCommandNumber(kPastedBoxEditBox, {LONG(iPasted + 1)}), 0);
    const BOXINST* pPasted = BoxCurrentInstance();
    ASSERT_TRUE(pPasted != nullptr && pPasted->working.content.pText != nullptr);
    const WORD wPasted = pPasted->working.content.pText->wTextId;
    EXPECT_NE(wPasted, wFirst) << "the pasted box has a text packet of its own";
    EXPECT_EQ(E2EPacketBytes(wPasted), first) << "holding the copied text";
    ASSERT_EQ(Command("BoxTextEdit"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed(" more"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(GfxEndBoxEditing(), 0);
    FormatDocument();

    std::vector<std::string> texts;
    for (WORD i = 0; i < 2; ++i) {
        const BOXINST* const* ppBox = BoxFindByNumber(i);
        ASSERT_TRUE(ppBox != nullptr && *ppBox != nullptr && (*ppBox)->working.content.pText != nullptr);
        texts.push_back(E2EPacketSource((*ppBox)->working.content.pText->wTextId));
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Inside", "Insidemore"})) << "each box shows its own text";
    EXPECT_EQ(E2EPacketBytes(wFirst), first) << "the first box's text packet is as it was";
}

// A box on its page (a table box), copied with its text and pasted at the text's end while the
// window stands scrolled into the page: the pasted box is placed where the window's top-left
// corner stands, so the user sees it, and the first box keeps its place.
TEST_F(PastedBoxTest, APastedPageBoxStandsAtTheWindowsTopLeftCorner)
{
    constexpr WORD kCreateBox = 0x0119;   // a new box of a predefined type
    ASSERT_EQ(Typed("Before the box "), 0);
    ASSERT_EQ(TestSendCommandNumber(kCreateBox, {kBoxTypeTable}), 0);
    ASSERT_EQ(TestSendCommandNumber(kPastedBoxEndBox, {1}), 0);
    ASSERT_EQ(BoxCurrentInstance(), nullptr);
    const BOXINST* const* ppFirst = BoxFindByNumber(0);
    ASSERT_TRUE(ppFirst != nullptr && *ppFirst != nullptr);
    ASSERT_EQ((*ppFirst)->working.position.bAnchor & kBoxAnchorBits, kBoxAnchorPage);
    FormatDocument();
    const DSPBOX firstBefore = *static_cast<DSPBOX*>(DAMlock(&g_eng.doc.aLists[kDspListBoxes], 0));
    ASSERT_EQ(Command("SelectAll"), 0);
    ASSERT_EQ(Command("Copy"), 0);
    ASSERT_EQ(Command("SelectOff"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);

    E2EScrollingView scrolling;
    VIEWSTATE& view = scrolling.View();
    view.wViewMode = kVwViewPage;
    constexpr LONG kLeft = 1800, kTop = 4800;   // the window's top-left corner on the page
    view.lLeftPos = kLeft;
    view.lTopPos = kTop;
    view.lDocHeight = 13200;
    ASSERT_EQ(Command("Paste"), 0);
    for (int i = 0; i < 4 && BoxCurrentInstance() != nullptr; ++i)
        (void)GfxEndBoxEditing();
    FormatDocument();

    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->boxCount, 2) << "two boxes on the page";
    const auto* pFirst = static_cast<DSPBOX*>(DAMlock(&g_eng.doc.aLists[kDspListBoxes], 0));
    const auto* pPasted = static_cast<DSPBOX*>(DAMlock(&g_eng.doc.aLists[kDspListBoxes], 1));
    ASSERT_TRUE(pFirst != nullptr && pPasted != nullptr);
    EXPECT_EQ(pFirst->x, firstBefore.x) << "the first box stays";
    EXPECT_EQ(pFirst->y, firstBefore.y);
    EXPECT_EQ(LONG(pPasted->x), kLeft) << "the pasted box at the window's left";
    EXPECT_EQ(LONG(pPasted->y), kTop) << "and top";
}

}  // namespace pastedbox_e2e
