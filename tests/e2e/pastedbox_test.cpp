// pastedbox_test.cpp: an equation box copied and pasted in the same document is a box of its own:
// the pasted box holds packets of its own, so editing the pasted equation leaves the first one
// as the user left it, and undoing the paste gives the pasted box's packets back.
#include "e2etest.h"

#include "boxes/content/equation/eqncontent.h"
#include "boxes/content/image/imagecontent.h"
#include "boxes/model/boxattrs.h"
#include "boxes/model/boxlist.h"
#include "boxes/model/boxlistops.h"
#include "boxes/edit/editcycle.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "docwnd/contextmenu.h"
#include "engine/engstate.h"
#include "engine/textpackets.h"
#include "graphics/imagebrowse.h"
#include "support/pixels.h"
#include "graphics/boxend.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

namespace pastedbox_e2e {

constexpr WORD kPastedBoxEditBox = 0x011B;   // takes up the box of a number for editing
constexpr WORD kPastedBoxEndBox = 0x0121;    // ends the box edit: 1 saves

std::vector<BYTE> PastedBoxPacket(WORD wId)
{
    std::vector<BYTE> data;
    PFXAREA* pArea = g_eng.pfx.pArea;
    const LONG cb = wId != 0 ? getPrefixSize(pArea, wId) : 0;
    if (cb <= 0)
        return data;
    data.resize(size_t(cb));
    if (readPrefixData(pArea, wId, 0, data.data(), cb) != cb)
        data.clear();
    return data;
}

// The printable characters of a text packet's text (behind its header).
std::string PastedBoxSource(WORD wId)
{
    const std::vector<BYTE> data = PastedBoxPacket(wId);
    std::string s;
    if (data.size() < 6)
        return s;
    for (size_t i = WdsGetU32(&data[2]); i < data.size(); ++i)
        if (data[i] >= 0x20 && data[i] < 0x7F)
            s += char(data[i]);
    return s;
}

const EQNCONTENT* PastedBoxEquation(WORD wNumber)
{
    const BOXINST* const* ppBox = BoxFindByNumber(wNumber);
    if (ppBox == nullptr || *ppBox == nullptr || (*ppBox)->working.content.bType != kBoxCtEquation)
        return nullptr;
    return (*ppBox)->working.content.pEqn;
}

class PastedBox : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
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
    const std::vector<BYTE> firstText = PastedBoxPacket(wFirstText);
    const std::vector<BYTE> firstDisplay = PastedBoxPacket(wFirstDisplay);
    ASSERT_EQ(Command("Paste"), 0);
    FormatDocument();
    ASSERT_NE(PastedBoxEquation(1), nullptr) << "two equation boxes";
    const int iPasted = PastedBoxOtherThan(wFirstText);
    ASSERT_GE(iPasted, 0) << "the pasted box has a text packet of its own";
    const EQNCONTENT* pPasted = PastedBoxEquation(WORD(iPasted));
    EXPECT_NE(pPasted->wDisplayId, wFirstDisplay) << "and a display packet of its own";
    EXPECT_EQ(PastedBoxPacket(pPasted->wTextId), firstText) << "holding the copied equation";
    EXPECT_EQ(PastedBoxPacket(pPasted->wDisplayId), firstDisplay) << "and its laid-out form";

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
    EXPECT_EQ(PastedBoxSource(pPasted->wTextId), "x+1=y") << "the pasted equation took the typing";
    EXPECT_EQ(PastedBoxSource(pFirst->wTextId), "x+1") << "the first equation is as the user left it";
    EXPECT_EQ(PastedBoxPacket(pFirst->wTextId), firstText);
    EXPECT_EQ(pFirst->wDisplayId, wFirstDisplay);
    EXPECT_EQ(PastedBoxPacket(pFirst->wDisplayId), firstDisplay) << "and so is its laid-out form";
    EXPECT_NE(PastedBoxPacket(pPasted->wDisplayId), firstDisplay) << "the pasted one was laid out again";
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
class PastedTextBox : public EndToEnd {};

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
    const std::vector<BYTE> first = PastedBoxPacket(wFirst);
    ASSERT_EQ(PastedBoxSource(wFirst), "Inside");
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
    EXPECT_EQ(PastedBoxPacket(wPasted), first) << "holding the copied text";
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
        texts.push_back(PastedBoxSource((*ppBox)->working.content.pText->wTextId));
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Inside", "Insidemore"})) << "each box shows its own text";
    EXPECT_EQ(PastedBoxPacket(wFirst), first) << "the first box's text packet is as it was";
}

// An image box kept in the document (its picture a child of its image packet) pasted in its own
// document: the pasted image packet and the picture it holds are the pasted box's own.
class PastedImageBox : public EndToEnd {};

TEST_F(PastedImageBox, ThePastedPictureIsABoxsOwn)
{
    const std::string strPath = (std::filesystem::temp_directory_path() /
                                 ("qm-pastedbox-" + std::to_string(getpid()) + ".png")).string();
    {
        DibDc dc(20, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                dc.At(x, y) = 0xE01010;
        ASSERT_TRUE(PixSavePng(dc.hbm, strPath));
    }
    ASSERT_EQ(Typed("Picture "), 0);
    const int nMade = GfxRetrieveImageFile(strPath.c_str(), 0);
    std::filesystem::remove(strPath);
    ASSERT_NE(nMade, 0);
    if (BoxCurrentInstance() != nullptr)
        ASSERT_EQ(GfxEndBoxEditing(), 0);
    FormatDocument();
    const BOXINST* const* ppFirst = BoxFindByNumber(0);
    ASSERT_TRUE(ppFirst != nullptr && *ppFirst != nullptr && (*ppFirst)->working.content.pImage != nullptr);
    PFXAREA* pArea = g_eng.pfx.pArea;
    const WORD wFirst = (*ppFirst)->working.content.pImage->wImageId;
    const WORD wFirstPicture = PfxChildByKey(pArea, wFirst, 1);
    ASSERT_NE(wFirstPicture, 0) << "the picture is kept in the document";
    const std::vector<BYTE> picture = PastedBoxPacket(wFirstPicture);
    ASSERT_EQ(Command("SelectAll"), 0);
    ASSERT_EQ(Command("Copy"), 0);
    ASSERT_EQ(Command("SelectOff"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Command("Paste"), 0);
    if (BoxCurrentInstance() != nullptr)
        ASSERT_EQ(GfxEndBoxEditing(), 0);
    FormatDocument();
    WORD wPasted = 0;
    for (WORD i = 0; i < 2; ++i)
        if (const BOXINST* const* pp = BoxFindByNumber(i); pp != nullptr && *pp != nullptr &&
            (*pp)->working.content.pImage != nullptr && (*pp)->working.content.pImage->wImageId != wFirst)
            wPasted = (*pp)->working.content.pImage->wImageId;
    ASSERT_NE(wPasted, 0) << "the pasted box has an image packet of its own";
    const WORD wPastedPicture = PfxChildByKey(pArea, wPasted, 1);
    EXPECT_NE(wPastedPicture, 0) << "holding a picture";
    EXPECT_NE(wPastedPicture, wFirstPicture) << "of its own, not the first box's";
    EXPECT_EQ(PastedBoxPacket(wPastedPicture), picture) << "the same picture";
}

}  // namespace pastedbox_e2e
