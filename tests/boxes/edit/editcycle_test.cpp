// editcycle_test.cpp: creating a box and cancelling it, rewriting a box's code and ending the
// edit with Save or Cancel, nested edits, loading packets and the insert callback's modes.
#include "boxes/edit/boxedit.h"
#include "boxes/model/boxlist.h"

#include "boxes/families/boxlinks.h"
#include "commands/undo.h"
#include "core/dispatch.h"

#include <array>

namespace {

class BoxEditCycle : public BoxEditTest {
protected:
    // "ab B0 cd B1 gh" whose second box links to a plain packet: its one use is the code's. The
    // style's uses start afresh: its creation's and the two codes'. Answers the target.
    WORD LinkedDocument()
    {
        WORD wTarget = 0;
        BOXATTRS& linked = LinkedBlock(&wTarget);
        EXPECT_EQ(setPrefixCount(m_pArea, m_wStyle, 3), 0);
        EXPECT_EQ(setHiddenPrefixCount(m_pArea, m_wStyle, 0), 0);
        Make({Ch("ab"), Code(0, *m_style, 0), Ch("cd"), Code(0, linked, 1), Ch("gh")}, 0);
        EXPECT_EQ(Uses(wTarget), 1);
        return wTarget;
    }
};

TEST_F(BoxEditCycle, CancelRightAfterCreatingRemovesTheCodeItsNumberAndItsNode)
{
    Document(1);   // the cursor between "ab" and the first box
    BoxListAllBoxes();
    ASSERT_EQ(Broken(), "");
    ASSERT_EQ(Send(kCmdTestBoxCreate, {kBoxTypeFigure}), 0);
    BOXINST* pNew = BoxCurrent();
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->wFlags, kBoxInstFromCode | kBoxInstNew | kBoxInstChanged);
    EXPECT_EQ(Codes().size(), 4u);
    EXPECT_EQ(BoxGetNumber(pNew), 0) << "the new box comes first";
    ASSERT_NE(BoxFindByNumber(3), nullptr) << "the old boxes moved up";
    EXPECT_EQ(Broken(), "");
    EXPECT_EQ(BoxAttrHandlersTop()->pfnCommand, &BoxExecuteCommand);

    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
    EXPECT_EQ(BoxCurrent(), nullptr);
    EXPECT_EQ(Text(), m_original);
    EXPECT_EQ(BoxFindByNumber(3), nullptr) << "the following boxes' numbers went down by one";
    EXPECT_NE(BoxFindByNumber(2), nullptr);
    EXPECT_EQ(BoxAttrHandlersTop(), nullptr);
    EXPECT_EQ(Broken(), "");
}

TEST_F(BoxEditCycle, CancelAfterARewritePutsTheSavedCodeBack)
{
    Document(0);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    BOXINST* pBox = BoxCurrent();
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(Broken(), "");
    // The anchor changes to paragraph: the rewritten code's subgroup follows it.
    pBox->working.position.bAnchor = BYTE((pBox->working.position.bAnchor & ~kBoxAnchorBits) | kBoxAnchorParagraph);
    pBox->working.position.wSubMask |= kBoxPosGroupAnchor;
    pBox->working.position.bAnchorChange = 0xFF;
    pBox->working.wOverride |= kBoxOvPosition;
    pBox->wFlags |= kBoxInstChanged;
    BoxRewriteCurrentCode();
    ASSERT_EQ(Codes().size(), 3u);
    // The rewritten code is the one of subgroup 1, where the current marker is.
    const std::vector<BOXCODESEEN> codes = Codes();
    const auto it = std::find_if(codes.begin(), codes.end(),
                                 [](const BOXCODESEEN& c) { return c.bSubgroup == kBoxAnchorParagraph; });
    ASSERT_NE(it, codes.end());
    EXPECT_EQ(it->dwOffset, MarkOffset(pBox->hCurrentMark));
    EXPECT_EQ(BoxGetNumber(pBox), WORD(it - codes.begin()));
    EXPECT_NE(Text(), m_original);
    EXPECT_EQ(pBox->wFlags & kBoxInstRewritten, kBoxInstRewritten);
    EXPECT_EQ(Broken(), "");

    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
    EXPECT_EQ(Text(), m_original) << "the saved code with its saved subgroup";
    EXPECT_EQ(BoxCurrent(), nullptr);
    BOXINST** ppBox = BoxFindByNumber(1);
    ASSERT_NE(ppBox, nullptr);
    ASSERT_EQ(*ppBox, pBox) << "the box stays in its node";
    EXPECT_EQ(BoxStoredText(pBox->working), BoxStoredText(pBox->stored));
    EXPECT_EQ(Broken(), "");
}

TEST_F(BoxEditCycle, SaveWithoutAChangeKeepsTheTextButRecordsTheEdit)
{
    Document(0);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {3}), 0);
    const DWORD cbRecorded = UndoBytes();
    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    EXPECT_EQ(Text(), m_original);
    EXPECT_GT(UndoBytes(), cbRecorded) << "the old code went into the undo history";
    EXPECT_EQ(BoxCurrent(), nullptr);
    EXPECT_EQ(Broken(), "");
}

TEST_F(BoxEditCycle, SaveAfterAChangeKeepsTheRewrittenCode)
{
    Document(0);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
    BOXINST* pBox = BoxCurrent();
    ASSERT_NE(pBox, nullptr);
    pBox->working.wrap.wSubMask = kBoxWrapGroupWrap;
    pBox->working.wrap.bChangeB = 0x0F;
    pBox->working.wrap.bWrap = kBoxWrapRight;
    pBox->working.wOverride |= kBoxOvWrap;
    pBox->wFlags |= kBoxInstChanged;
    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    ASSERT_EQ(Codes().size(), 3u);
    EXPECT_EQ(Codes()[0].data, BoxBuildCodeData(pBox->working, 0));
    EXPECT_NE(Text(), m_original);
    EXPECT_EQ(Broken(), "");
}

// Ending an edit rewrites the code in place (Save), or puts the saved code back (Cancel), and
// Save hands the old code to the undo history: through all of it a packet the code names beside
// its style (a link target, a plain packet without the style flag) keeps exactly the uses it had,
// since the code still names it.
TEST_F(BoxEditCycle, EndingAnEditKeepsTheUsesOfTheCodesOtherPackets)
{
    struct Row {
        const char* name;
        bool fChange;    // a change to the working copy before the end
        bool fRewrite;   // the code rewritten before the end
        LONG lEnd;       // 1 Save, 0 Cancel
    };
    const Row rows[] = {
        {"save unchanged", false, false, 1},
        {"save after a change", true, false, 1},
        {"save after a rewrite", true, true, 1},
        {"cancel after a rewrite", true, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WORD wTarget = LinkedDocument();
        ASSERT_EQ(Uses(wTarget), 1);
        ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
        BOXINST* pBox = BoxCurrent();
        ASSERT_NE(pBox, nullptr);
        ASSERT_EQ(pBox->working.hyperlink.awTargets[0], wTarget);
        if (row.fChange) {
            pBox->working.wrap.wSubMask = kBoxWrapGroupWrap;
            pBox->working.wrap.bChangeB = 0x0F;
            pBox->working.wrap.bWrap = kBoxWrapRight;
            pBox->working.wOverride |= kBoxOvWrap;
            pBox->wFlags |= kBoxInstChanged;
        }
        if (row.fRewrite) {
            BoxRewriteCurrentCode();
            EXPECT_EQ(Uses(wTarget), 1) << "the rewritten code names the target";
        }
        ASSERT_EQ(Send(kCmdTestBoxEnd, {row.lEnd}), 0);
        EXPECT_EQ(BoxCurrent(), nullptr);
        ASSERT_EQ(Codes().size(), 2u);
        int cListing = 0;
        for (const BOXCODESEEN& c : Codes()) {
            const std::vector<BYTE>& data = c.data;
            for (size_t i = 0; data.size() >= 2 && i < data[1] && 3 + 2 * i < data.size(); ++i)
                cListing += WORD(data[2 + 2 * i] | (data[3 + 2 * i] << 8)) == wTarget ? 1 : 0;
        }
        EXPECT_EQ(cListing, 1) << "one code lists the target";
        EXPECT_EQ(Uses(wTarget), 1) << "the code in the text still names the target";
        EXPECT_EQ(Broken(), "");
        BoxListsFree();
    }
}

// While deletions are kept for undo, Save's copy of the old code is bracketed in the text with
// its packets' uses hidden: the copy's own, not the one of the code that stays.
TEST_F(BoxEditCycle, TheUndoCopyOfAKeptSaveHidesItsOwnUses)
{
    const WORD wTarget = LinkedDocument();
    // An undo step open, no change notice pending: deletions are kept.
    EdtOpenUndoStep();
    g_eng.fDocChanged = 0;
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    EXPECT_EQ(BoxCurrent(), nullptr);
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, wTarget), 1) << "the copy kept for undo";
    EXPECT_EQ(Uses(wTarget), 1) << "the code in the text";
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, m_wStyle), 1);
    EXPECT_EQ(Uses(m_wStyle), 3);
}

// A box taken up from its code that drops its link target shares the code's use of it until the
// edit ends: Save leaves the target only the use the copy kept for undo hides (a rewrite before
// the end left one use more, which outlived that copy), Cancel gives it back to the code put back.
TEST_F(BoxEditCycle, ADroppedLinkTargetEndsWithTheUsesOfTheCodesThatNameIt)
{
    struct Row {
        const char* name;
        bool fRewrite;   // the code rewritten before the end
        LONG lEnd;       // 1 Save, 0 Cancel
        LONG cUses;      // the target's uses after the end
        LONG cHidden;    // and its hidden uses
    };
    const Row rows[] = {
        {"save", false, 1, 0, 1},
        {"save after a rewrite", true, 1, 0, 1},
        {"cancel", false, 0, 1, 0},
        {"cancel after a rewrite", true, 0, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WORD wTarget = LinkedDocument();
        EdtOpenUndoStep();
        g_eng.fDocChanged = 0;
        ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
        BOXINST* pBox = BoxCurrent();
        ASSERT_NE(pBox, nullptr);
        BoxGotoCurrentCode();
        BoxSetHypLinkAtCursor(BOXHYPLINK{});
        ASSERT_EQ(pBox->working.hyperlink.awTargets[0], 0) << "the box let go of its target";
        EXPECT_EQ(Uses(wTarget), 1) << "the code in the text still names it";
        if (row.fRewrite) {
            BoxRewriteCurrentCode();
            EXPECT_EQ(Uses(wTarget), 1) << "the saved code names it";
        }
        ASSERT_EQ(Send(kCmdTestBoxEnd, {row.lEnd}), 0);
        EXPECT_EQ(BoxCurrent(), nullptr);
        EXPECT_EQ(Uses(wTarget), row.cUses);
        EXPECT_EQ(getHiddenPrefixCount(m_pArea, wTarget), row.cHidden);
        BoxListsFree();
    }
}

// A link target a command gives a box taken up from its code, dropped again in the same edit
// before any code named it, goes with the drop: no code holds a use of it (before, the box kept
// the command's use as if its code shared it, and the target outlived the edit).
TEST_F(BoxEditCycle, ALinkTargetAddedAndDroppedInOneEditGoesWithIt)
{
    struct Row {
        const char* name;
        bool fRewriteBetween;   // the code rewritten while it links to the new target
        LONG lEnd;              // 1 Save, 0 Cancel
    };
    const Row rows[] = {
        {"save", false, 1},
        {"cancel", false, 0},
        {"save, rewritten while linked", true, 1},
        {"cancel, rewritten while linked", true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WORD wOld = LinkedDocument();
        EdtOpenUndoStep();
        g_eng.fDocChanged = 0;
        ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
        BOXINST* pBox = BoxCurrent();
        ASSERT_NE(pBox, nullptr);
        BoxGotoCurrentCode();
        // The command's use of the new target is the one newPrefix gives.
        const WORD wNew = Target();
        ASSERT_EQ(Uses(wNew), 1);
        BOXHYPLINK link{};
        link.bAction = 1;
        link.wFile = wNew;
        BoxSetHypLinkAtCursor(link);
        ASSERT_EQ(pBox->working.hyperlink.awTargets[0], wNew);
        if (row.fRewriteBetween) {
            BoxRewriteCurrentCode();
            EXPECT_EQ(Uses(wNew), 1) << "the rewritten code names it";
        }
        BoxGotoCurrentCode();
        BoxSetHypLinkAtCursor(BOXHYPLINK{});
        ASSERT_EQ(pBox->working.hyperlink.awTargets[0], 0);
        ASSERT_EQ(Send(kCmdTestBoxEnd, {row.lEnd}), 0);
        EXPECT_EQ(BoxCurrent(), nullptr);
        EXPECT_EQ(Uses(wNew) + getHiddenPrefixCount(m_pArea, wNew), 0) << "nothing names the new target";
        EXPECT_EQ(Uses(wOld), row.lEnd == 1 ? 0 : 1) << "the old target as a plain drop leaves it";
        BoxListsFree();
    }
}

// A box that changes its style takes the style's families, its link among them: after Save the
// target its code named keeps only the use the copy kept for undo hides, as when the link is
// deleted (before, one use more outlived that copy); after Cancel the code put back names it.
TEST_F(BoxEditCycle, AChangeOfStyleLetsTheDroppedLinkTargetGoWithTheOldCode)
{
    const std::u16string name = u"Plain";
    ASSERT_NE(NewStyle(name), 0);
    struct Row {
        const char* name;
        LONG lEnd;       // 1 Save, 0 Cancel
        LONG cUses;
        LONG cHidden;
    };
    const Row rows[] = {{"save", 1, 0, 1}, {"cancel", 0, 1, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WORD wTarget = LinkedDocument();
        EdtOpenUndoStep();
        g_eng.fDocChanged = 0;
        ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
        ASSERT_EQ(SendName(kCmdTestBoxChangeStyle, name), 0);
        ASSERT_EQ(BoxCurrent()->working.hyperlink.awTargets[0], 0) << "the style has no link";
        EXPECT_EQ(Uses(wTarget), 1) << "the code in the text still names it";
        ASSERT_EQ(Send(kCmdTestBoxEnd, {row.lEnd}), 0);
        EXPECT_EQ(BoxCurrent(), nullptr);
        EXPECT_EQ(Uses(wTarget), row.cUses);
        EXPECT_EQ(getHiddenPrefixCount(m_pArea, wTarget), row.cHidden);
        BoxListsFree();
    }
}

// A change of style taken back by Cancel, after a rewrite of the code or not, leaves the box as
// its code has it and every packet with the uses it had: the box's link target (its own packet,
// which the style does not name), the old style, the new one and all the rest.
TEST_F(BoxEditCycle, AChangeOfStyleCancelledLeavesEveryPacketsUsesAsTheyWere)
{
    const std::u16string name = u"Plain";
    ASSERT_NE(NewStyle(name), 0);
    using USES = std::vector<std::pair<LONG, LONG>>;   // each packet's uses and hidden uses
    const auto uses = [this] {
        USES v;
        const LONG cBound = getPrefixCount(m_pArea, 0);
        for (LONG id = 1; id < cBound; ++id)
            v.emplace_back(Uses(WORD(id)), getHiddenPrefixCount(m_pArea, WORD(id)));
        return v;
    };
    for (bool fRewrite : {false, true}) {
        SCOPED_TRACE(fRewrite ? "after a rewrite" : "without a rewrite");
        const WORD wTarget = LinkedDocument();
        const BYTES text = Text();
        const USES before = uses();
        EdtOpenUndoStep();
        g_eng.fDocChanged = 0;
        ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
        ASSERT_EQ(SendName(kCmdTestBoxChangeStyle, name), 0);
        ASSERT_EQ(BoxCurrent()->working.wPacketId, StyleNamed(name));
        ASSERT_EQ(BoxCurrent()->working.hyperlink.awTargets[0], 0) << "the style has no link";
        if (fRewrite) {
            BoxRewriteCurrentCode();
            ASSERT_NE(Shown(Text()), Shown(text)) << "the code names the new style now";
        }
        ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
        EXPECT_EQ(BoxCurrent(), nullptr);
        EXPECT_EQ(Shown(Text()), Shown(text)) << "the old code is back";
        BOXINST** ppBox = BoxFindByNumber(1);
        ASSERT_TRUE(ppBox != nullptr && *ppBox != nullptr);
        EXPECT_EQ((*ppBox)->working.wPacketId, m_wStyle) << "and the box is as its code has it";
        EXPECT_EQ((*ppBox)->working.hyperlink.awTargets[0], wTarget);
        const USES after = uses();
        ASSERT_GE(after.size(), before.size());
        EXPECT_EQ(USES(after.begin(), after.begin() + long(before.size())), before);
        EXPECT_EQ(Uses(wTarget), 1);
        BoxListsFree();
    }
}

TEST_F(BoxEditCycle, InnerEditsEndBackInTheOuterOne)
{
    Document(0);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
    BOXINST* pOuter = BoxCurrent();
    ASSERT_EQ(Send(kCmdTestBoxEdit, {3}), 0);
    BOXINST* pInner = BoxCurrent();
    ASSERT_NE(pInner, pOuter);
    EXPECT_EQ(BoxEditDepth(), 1);
    EXPECT_EQ(BoxLists().wCurrentBox, 3);
    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    EXPECT_EQ(BoxCurrent(), pOuter);
    EXPECT_EQ(BoxUnderEdit(), pOuter);
    EXPECT_EQ(BoxLists().wCurrentBox, 1);
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
    EXPECT_EQ(BoxCurrent(), nullptr);
    EXPECT_EQ(g_eng.pEditedBox, nullptr);
    EXPECT_EQ(BoxEditDepth(), 0);
    EXPECT_EQ(Text(), m_original);
    EXPECT_EQ(Broken(), "");
}

TEST_F(BoxEditCycle, AFailureInsideANewStylePopsTheEditStack)
{
    Document(0);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    BOXINST* pOuter = BoxCurrent();
    const std::u16string name = u"Margin note";
    // Without a prefix area the new style packet cannot be made.
    g_eng.pfx.pArea = nullptr;
    const int nCode = Raised([&] {
        (void)BoxNewFromStyle(SHORT(name.size() * 2), reinterpret_cast<const WCHAR16*>(name.data()), FALSE, FALSE);
    });
    g_eng.pfx.pArea = m_pArea;
    EXPECT_EQ(nCode, 1);
    EXPECT_EQ(BoxCurrent(), pOuter);
    EXPECT_EQ(BoxEditDepth(), 0);
}

TEST_F(BoxEditCycle, ANewStyleIsMadeOnceAndThenFound)
{
    Document(0);
    const std::u16string name = u"Margin note";
    const auto* pwz = reinterpret_cast<const WCHAR16*>(name.data());
    const SHORT cb = SHORT(name.size() * 2);
    BOXINST* pFirst = BoxNewFromStyle(cb, pwz, TRUE, FALSE);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(BoxCurrent(), nullptr) << "the style's instance is handed back, not left current";
    const WORD wPacket = pFirst->stored.wPacketId;
    EXPECT_EQ(BoxFindStylePacket(cb, pwz), wPacket);
    const std::u16string upper = u"MARGIN NOTE";
    EXPECT_EQ(BoxFindStylePacket(cb, reinterpret_cast<const WCHAR16*>(upper.data())), wPacket);
    EXPECT_EQ(Raised([&] { (void)BoxNewFromStyle(cb, pwz, TRUE, FALSE); }), kBoxErrStyleExists);
    BOXINST* pAgain = BoxNewFromStyle(cb, pwz, FALSE, FALSE);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->stored.wPacketId, wPacket);
    EXPECT_EQ(BoxStoredText(pAgain->working), BoxStoredText(pFirst->stored));
    BoxInstFree(pFirst);
    BoxInstFree(pAgain);
}

// A packet of exactly cb bytes: the style's packet data, padded with zeros after its full form.
WORD PaddedStyle(PFXAREA* pArea, const BOXATTRS& attrs, size_t cb)
{
    BYTE bFlags = 0;
    std::vector<BYTE> data = BoxAttrsPacketData(attrs, &bFlags);
    EXPECT_LE(data.size(), cb);
    data.resize(cb, 0);
    const DWORD dw = newPrefix(pArea, kBoxAttrPacketType, bFlags, LONG(cb));
    EXPECT_NE(dw, 0u);
    EXPECT_EQ(writePrefixData(pArea, dw, 0, data.data(), LONG(cb)), LONG(cb));
    return WORD(dw);
}

TEST_F(BoxEditCycle, PacketsAroundTheStackBufferLoadAlike)
{
    (void)Notices();
    std::vector<std::string> loaded;
    for (size_t cb : {size_t(256), size_t(257), size_t(1000)}) {
        BOXINST* pBox = BoxLoadWithWorkingCopy(PaddedStyle(m_pArea, *m_style, cb));
        ASSERT_NE(pBox, nullptr) << cb;
        EXPECT_EQ(BoxStoredText(pBox->working), BoxStoredText(pBox->stored));
        loaded.push_back(BoxStoredText(pBox->stored));
        BoxInstFree(pBox);
    }
    EXPECT_EQ(loaded[0], BoxStoredText(*m_style));
    EXPECT_EQ(loaded[1], loaded[0]);
    EXPECT_EQ(loaded[2], loaded[0]);
    EXPECT_TRUE(Notices().empty());

    EXPECT_EQ(BoxLoadInstance(0), nullptr);
    EXPECT_TRUE(Notices().empty()) << "packet 0 is no box, not an error";
    const DWORD dwEmpty = newPrefix(m_pArea, kBoxAttrPacketType, kBoxAttrPacketFlags, 0);
    EXPECT_EQ(BoxLoadInstance(WORD(dwEmpty)), nullptr);
    EXPECT_EQ(Notices(), std::vector<WORD>{3});
    const std::array<BYTE, 3> abDamaged = {0xFF, 0x7F, 0x01};
    const DWORD dwDamaged = newPrefix(m_pArea, kBoxAttrPacketType, kBoxAttrPacketFlags, 3);
    ASSERT_EQ(writePrefixData(m_pArea, dwDamaged, 0, abDamaged.data(), 3), 3);
    EXPECT_EQ(BoxLoadInstance(WORD(dwDamaged)), nullptr);
    EXPECT_EQ(Notices(), std::vector<WORD>{3});
}

TEST_F(BoxEditCycle, TheInsertCallbackByMode)
{
    Document(0);
    BoxListAllBoxes();
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    BOXINST* pBox = BoxCurrent();
    ASSERT_NE(pBox, nullptr);
    const DWORD dwCode = Codes()[1].dwOffset;
    GoTo(dwCode);

    // Mode 0x0004: the node moves from its number and position to the count and the cursor's
    // position, and the current and spare marks are renewed there.
    BOXPOS old{};
    ASSERT_EQ(BoxFindNodeByBox(pBox, &old), 1);
    BOXINSERTINFO info{kBoxInsRewrite, 1, old};
    BoxCodeInserted(&info);
    EXPECT_EQ(pBox->hSpareMark, pBox->hCurrentMark);
    EXPECT_EQ(MarkOffset(pBox->hCurrentMark), dwCode);
    EXPECT_EQ(Broken(), "");

    // Mode 0x0008 alone: a new start mark, and the box at the cursor gets the flags word 0x0008.
    const BYTE hOldStart = pBox->hStartMark;
    info = BOXINSERTINFO{kBoxInsUndo, 1, BoxPosAtCursor()};
    BoxCodeInserted(&info);
    EXPECT_NE(EngMarkSlot(pBox->hStartMark), nullptr);
    EXPECT_TRUE(pBox->hStartMark != hOldStart || EngMarkSlot(hOldStart) != nullptr);
    EXPECT_EQ(pBox->wFlags, 0x0008);
    EXPECT_EQ(info.wMode & kBoxInsPassedOn, 0);
    pBox->wFlags = kBoxInstFromCode;
}

TEST_F(BoxEditCycle, TheLineEndAfterALineAnchoredBox)
{
    Document(2);   // after the first box
    const BYTE hAnchor = EngMarkSave();
    const DWORD dwCursor = EngTextCursorOffset();
    g_fmt.bState = 0;
    BoxInsertLineEnd(hAnchor);
    const BYTES t = Text();
    ASSERT_GT(t.size(), dwCursor);
    EXPECT_EQ(t.size(), m_original.size() + 1);
    EXPECT_EQ(t[dwCursor], 0xBC);
    EXPECT_EQ(MarkOffset(hAnchor), dwCursor) << "the marker held before the line end";
    EXPECT_EQ(g_fmt.bState & 0x08, 0x08);
    EngMarkFree(hAnchor);
}

}  // namespace
