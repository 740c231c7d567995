// outline_test.cpp: the outline engine on small documents built from codes: levels read from
// paragraph numbers, style codes and hidden groups; level changes in place; the family commands;
// hiding into packets and showing again.
#include "codes/outlinedoctest.h"

#include "cmdnumbers.h"
#include "codes/autolist.h"
#include "codes/outlinerecord.h"
#include "engine/codes.h"
#include "engine/outlineinfo.h"
#include "engine/outlinepackets.h"
#include "format/handlers/structstate.h"
#include "codes/outline.h"
#include "codes/outlinefamily.h"
#include "core/token.h"
#include "engine/brackets.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"

#include <string>
#include <vector>

namespace outline_engine_test {

// A style code that makes its paragraph an item of 0-based level bLevel.
BYTES Sty(BYTE bLevel)
{
    return W(0x04DD, 0, {0, 0, bLevel});
}
// A paragraph number of a level; bFlags bit 0: the level is the stored one.
BYTES Num(BYTE bLevel, BYTE bFlags = 1)
{
    return W(kStyParaNumberBegin, 2, {0, 0, bLevel, bFlags});
}
BYTES NumEnd()
{
    return W(kStyParaNumberEnd, 3);
}
// An outline definition code of a kind.
BYTES Def(BYTE bKind)
{
    return OutlineDefCode(bKind);
}
BYTES Hidden(BYTE bStored, BYTE bRaw)
{
    return W(kStyHiddenBegin, kStyHiddenCodeFlags, {bStored, bRaw});
}
BYTES HiddenEnd()
{
    return W(kStyHiddenEnd, kStyHiddenCodeFlags);
}
BYTES Ref(WORD wPacket)
{
    return W(kStyHiddenRef, 0, {1, BYTE(wPacket), BYTE(wPacket >> 8)});
}
const BYTES kCR = B(kCodeHardReturn);
// A pair of codes the hidden text must keep open across a group: begin (kind 2) and end (kind 3).
const BYTES kBoldOn = W(0x0CD6, 2, {1});
const BYTES kBoldOff = W(0x0DD6, 3, {1});

class OutlineEngine : public OutlineDocTest {
protected:
    void SetUp() override
    {
        OutlineDocTest::SetUp();
        g_styOutline = STYOUTLINESTATE{};
        g_eng.wCurOutline = 0;
        g_eng.bCurOutlineFlags = 0;
        g_eng.doc.wSelection = 0;
        Drain();
    }
    void TearDown() override
    {
        Drain();
        g_styOutline = STYOUTLINESTATE{};
        OutlineDocTest::TearDown();
    }
    static std::vector<WORD> Drain()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), w);
        return v;
    }
    static void Send(int (*pfn)(CQMToken*), WORD wCmd, std::vector<LONG> ints = {})
    {
        CQMToken tok(wCmd);
        if (!ints.empty()) {
            ASSERT_NE(tok.SetParamCount(UINT(ints.size())), 0);
        }
        for (size_t i = 0; i < ints.size(); ++i)
            (void)tok.SetParamInteger(UINT(i), ints[i]);
        EXPECT_EQ(pfn(&tok), 0);
    }
    // The bytes of a packet.
    BYTES PacketBytes(DWORD dwId)
    {
        const LONG cb = getPrefixSize(m_pArea, dwId);
        BYTES v(size_t(cb > 0 ? cb : 0));
        if (cb > 0) {
            EXPECT_EQ(readPrefixData(m_pArea, dwId, 0, v.data(), cb), cb);
        }
        return v;
    }
    // The hidden-text packets of the area, lowest id first.
    std::vector<DWORD> HiddenPackets()
    {
        std::vector<DWORD> v;
        for (DWORD id = getPrefix(m_pArea, kStyHiddenPacketType, 1); id != 0; id = getPrefix(m_pArea, kStyHiddenPacketType, id + 1))
            v.push_back(id);
        return v;
    }
};

TEST_F(OutlineEngine, LevelBytesEncodeAndDecodeBothWays)
{
    struct ROW {
        const char* name;
        BYTE bMemory;
        BYTE bStored;
    } rows[] = {
        {"level 0", 0x00, 0x00}, {"level 7", 0x07, 0x07}, {"level 8 moves bit 3 to bit 4", 0x08, 0x10},
        {"level 15", 0x0F, 0x17}, {"body text", 0x40, 0x08}, {"no level", 0xFF, 0xFF},
        {"bit 7 passes", 0x85, 0x85},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(StyOutlineEncodeLevel(r.bMemory), r.bStored);
        EXPECT_EQ(StyOutlineDecodeLevel(r.bStored), r.bMemory);
    }
}

TEST_F(OutlineEngine, AParagraphsLevelComesFromItsFirstLevelBearingCode)
{
    struct ROW {
        const char* name;
        BYTES text;
        BYTE bMode;
        int nClass;
        BYTE bLevel;
    } rows[] = {
        {"a style code", Txt({Ch("x"), Sty(2), Ch("ab"), kCR}), 0, kStyParaVisible, 2},
        {"a style code's level is capped at 8", Txt({Sty(12), Ch("ab"), kCR}), 0, kStyParaVisible, 8},
        {"a style byte of 16 is no level", Txt({Sty(16), Ch("ab"), kCR}), 0, kStyParaVisible, kStyOutlineBody},
        {"a paragraph number", Txt({Num(3), Ch("1."), NumEnd(), Ch("ab"), kCR}), 0, kStyParaVisible, 3},
        {"numbers do not count in mode 0x01", Txt({Num(3), Ch("1."), NumEnd(), Ch("ab"), kCR}), 0x01, kStyParaVisible, kStyOutlineBody},
        {"mode 0x01 still reads styles", Txt({Num(3), NumEnd(), Sty(5), Ch("ab"), kCR}), 0x01, kStyParaVisible, 5},
        {"plain text is body text", Txt({Ch("ab"), kCR, Sty(1)}), 0, kStyParaVisible, kStyOutlineBody},
        {"a hidden group first", Txt({Hidden(0x10, 8), Ref(9), HiddenEnd(), Ch("z")}), 0, kStyParaHidden, 8},
        {"a hidden group after text counts not", Txt({Ch("a"), Hidden(0x02, 2), Ref(9), HiddenEnd(), kCR}), 0, kStyParaVisible, kStyOutlineBody},
        {"a continuation definition is crossed", Txt({Def(7), Sty(4), kCR}), 0, kStyParaVisible, 4},
        {"a kind 0 definition is a boundary", Txt({Def(0), Sty(4), kCR}), 0, kStyParaBoundary, kStyOutlineBody},
        {"the end of the text", BYTES{}, 0, kStyParaBoundary, kStyOutlineBody},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MakeTextWith(r.text, 0);
        g_styOutline.bMode = r.bMode;
        BYTE bLevel = 0xEE, bExtra = 0xEE;
        EXPECT_EQ(StyOutlineClassifyParagraph(&bLevel, &bExtra, false), r.nClass);
        EXPECT_EQ(bLevel, r.bLevel);
        EXPECT_EQ(Cursor(), 0u) << "the cursor comes back";
    }
}

TEST_F(OutlineEngine, LevelAtCursorIsOneBased)
{
    Make({Def(0), Sty(0), Ch("one"), kCR, Sty(3), Ch("four"), kCR, Ch("body"), kCR}, 5);
    EXPECT_EQ(StyOutlineLevelAtCursor(), 4);
    GoTo(At({Def(0), Sty(0), Ch("one"), kCR, Sty(3), Ch("four"), kCR, Ch("body")}, 7) + 1);
    EXPECT_EQ(StyOutlineLevelAtCursor(), 0) << "body text";
}

TEST_F(OutlineEngine, LevelChangesStayInsideZeroToEight)
{
    struct ROW {
        const char* name;
        BYTES code;
        int iDelta;
        int nAnswer;
        BYTES after;
    } rows[] = {
        {"a style one level down", Sty(3), +1, 0, W(0x04DD, 0, {0, 0, 4})},
        {"level 8 goes no deeper", Sty(8), +1, 1, Sty(8)},
        {"level 0 goes no higher", Sty(0), -1, 1, Sty(0)},
        {"a hidden group stores the encoded level", Hidden(0x07, 7), +1, 0, Hidden(0x10, 7)},
        {"a hidden body group keeps its level", Hidden(0x08, 0x40), +1, 1, Hidden(0x08, 0x40)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MakeTextWith(Txt({r.code, Ch("x")}), 0);
        EXPECT_EQ(StyOutlineChangeLevelCode(r.iDelta), r.nAnswer);
        EXPECT_EQ(Text(), Txt({r.after, Ch("x")}));
    }
}

TEST_F(OutlineEngine, ANumberWhoseLevelFollowsTabsMovesByTabCodes)
{
    g_eng.wCurOutline = 1;
    g_eng.bCurOutlineFlags = 0x04;   // numbers only
    const BYTES tab = W(0x11E0);     // a tab code: group 0xE0, subgroup bit 0x10
    Make({Ch("a"), kCR, tab, Num(1, 0), NumEnd(), Ch("b")}, 3);
    EXPECT_EQ(StyOutlineChangeLevelCode(-1), 0);
    EXPECT_EQ(Text(), Txt({Ch("a"), kCR, Num(1, 0), NumEnd(), Ch("b")}));
    EXPECT_EQ(EngCodePeek(), kStyParaNumberBegin) << "the cursor stays at the number";
    EXPECT_EQ(StyOutlineChangeLevelCode(+1), 0);
    EXPECT_EQ(Text(), Txt({Ch("a"), kCR, W(0x01E0), Num(1, 0), NumEnd(), Ch("b")}));
    EXPECT_EQ(EngCodePeek(), kStyParaNumberBegin);
    g_eng.bCurOutlineFlags = 0;
    EXPECT_EQ(StyOutlineChangeLevelCode(+1), 1) << "numbers change only in numbers-only outlines";
}

TEST_F(OutlineEngine, FamilyDemoteAndPromoteShiftEveryItemOfTheFamily)
{
    auto doc = [](BYTE a, BYTE b, BYTE c, BYTE d, BYTE e) {
        return Txt({Def(0), Sty(a), Ch("A"), kCR, Sty(b), Ch("B"), kCR, Sty(c), Ch("C"), kCR, Ch("body"), kCR,
                    Sty(d), Ch("D"), kCR, Sty(e), Ch("E"), kCR});
    };
    const DWORD dwB = DWORD(Txt({Def(0), Sty(0), Ch("A"), kCR, Sty(0)}).size()) + 1;   // after "B"
    MakeTextWith(doc(0, 6, 7, 8, 6), dwB);
    Send(OutlineFamilyDemote, kCmdOutlineFamilyDemote);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(Text(), doc(0, 7, 8, 8, 6)) << "the deepest item stays at 8; the next peer is not in the family";
    Send(OutlineFamilyPromote, kCmdOutlineFamilyPromote);
    EXPECT_EQ(Text(), doc(0, 6, 7, 7, 6));
    // The family of A holds everything: promoting it changes nothing at level 0.
    GoTo(DWORD(Def(0).size()));
    Send(OutlineFamilyPromote, kCmdOutlineFamilyPromote);
    EXPECT_EQ(Text(), doc(0, 6, 7, 7, 6));
}

TEST_F(OutlineEngine, FamilyCommandsRefuseOutsideAnItemOrWithASelection)
{
    Make({Ch("plain"), kCR, Ch("text")}, 1);
    Send(OutlineFamilyDemote, kCmdOutlineFamilyDemote);
    EXPECT_EQ(Drain(), std::vector<WORD>{kStyNoticeNotInOutline});
    Send(OutlineFamilyHide, kCmdOutlineFamilyHide, {0});
    EXPECT_EQ(Drain(), std::vector<WORD>{kStyNoticeNotInOutline});
    Make({Def(0), Sty(1), Ch("A"), kCR}, 2);
    g_eng.doc.wSelection = 1;
    Send(OutlineFamilyPromote, kCmdOutlineFamilyPromote);
    g_eng.doc.wSelection = 0;
    EXPECT_EQ(Drain(), std::vector<WORD>{kStyNoticeBusy});
    EXPECT_EQ(Text(), Txt({Def(0), Sty(1), Ch("A"), kCR}));
}

// Family hide and show over a selection work on every item of the selection, widened to whole
// items: the walk is limited to the selection, not ended by the first family's peer, and goes on
// into a following outline that the selection reaches.
TEST_F(OutlineEngine, FamilyHideAndShowOverASelectionTakeEveryFamilyInIt)
{
    const BYTES a = Txt({Sty(0), Ch("A"), kCR}), b = Txt({Sty(1), Ch("B"), kCR});
    const BYTES d = Txt({Sty(0), Ch("D"), kCR}), e = Txt({Sty(1), Ch("E"), kCR});
    const BYTES g = Txt({Sty(0), Ch("G"), kCR}), h = Txt({Sty(1), Ch("H"), kCR});
    const struct ROW {
        const char* name;
        BYTES mid;   // between A's family and D's
    } rows[] = {
        {"two families of one outline", {}},
        {"the second family in a new outline", Def(0)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const BYTES doc = Txt({Def(0), a, b, r.mid, d, e, g, h});
        const DWORD dwA = DWORD(Def(0).size());
        const DWORD dwE = DWORD(Txt({Def(0), a, b, r.mid, d}).size());
        MakeTextWith(doc, dwA + 1);
        g_eng.doc.hSelAnchor = EngMarkSave();
        GoTo(dwE + 2);   // inside E's text
        g_eng.doc.hSavedInsertMark = EngMarkSave();
        g_eng.doc.wSelection = 1;
        Send(OutlineFamilyHide, kCmdOutlineFamilyHide, {0});
        EXPECT_TRUE(Drain().empty());
        const std::vector<DWORD> packets = HiddenPackets();
        ASSERT_EQ(packets.size(), 2u) << "B and E hidden, H (past the selection) not";
        EXPECT_EQ(PacketBytes(packets[0]), b);
        EXPECT_EQ(PacketBytes(packets[1]), e);
        EXPECT_TRUE(Text() == Txt({Def(0), a, Hidden(0x01, 1), Ref(WORD(packets[0])), HiddenEnd(), r.mid, d, Hidden(0x01, 1),
                                   Ref(WORD(packets[1])), HiddenEnd(), g, h}));
        // The selection's marks now stand in A's text and in the group of E.
        Send(OutlineFamilyShow, kCmdOutlineFamilyShow, {0});
        EXPECT_TRUE(Drain().empty());
        EXPECT_TRUE(Text() == doc);
        g_eng.doc.wSelection = 0;
        EngMarkFree(g_eng.doc.hSelAnchor);
        EngMarkFree(g_eng.doc.hSavedInsertMark);
        g_eng.doc.hSelAnchor = g_eng.doc.hSavedInsertMark = kEngMarkNone;
    }
}

TEST_F(OutlineEngine, HidingAFamilyKeepsOpenCodesAndShowingBringsTheTextBack)
{
    const BYTES childB = Txt({Sty(1), Ch("B"), kBoldOn, Ch("b"), kCR});
    const BYTES childC = Txt({Sty(2), Ch("C"), kCR});
    const BYTES doc = Txt({Def(0), Sty(0), Ch("A"), kCR, childB, childC, Ch("x"), kBoldOff, Sty(0), Ch("E"), kCR});
    MakeTextWith(doc, DWORD(Def(0).size() + Sty(0).size()));
    Send(OutlineFamilyHide, kCmdOutlineFamilyHide, {0});
    EXPECT_TRUE(Drain().empty());
    const std::vector<DWORD> packets = HiddenPackets();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(PacketBytes(packets[0]), childB);
    EXPECT_EQ(PacketBytes(packets[1]), childC);
    // The bold begin code is copied after B's reference, so the text after the group stays bold.
    EXPECT_EQ(Text(), Txt({Def(0), Sty(0), Ch("A"), kCR, Hidden(0x01, 1), Ref(WORD(packets[0])), kBoldOn, HiddenEnd(),
                           Hidden(0x02, 2), Ref(WORD(packets[1])), HiddenEnd(), Ch("x"), kBoldOff, Sty(0), Ch("E"), kCR}));
    Send(OutlineFamilyShow, kCmdOutlineFamilyShow, {0});
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(Text(), doc);
    EXPECT_TRUE(HiddenPackets().empty()) << "shown text gives its packet back";
}

// The begin codes copied after a hidden item's reference are those still open at its end: a
// table's end closes what opened inside the table too; a buffer that would pass its limit is
// given up (the codes stay unbuffered) and the hide goes on.
TEST_F(OutlineEngine, TheOpenCodesCopiedAreThoseOpenAtTheItemsEnd)
{
    const BYTES tableOn = W(0x2AD4, 2, {1, 2});
    const BYTES tableOff = W(0x2BD4, 3, {1, 2});
    BYTES many;
    while (many.size() <= kStyOpenCodesMax)
        many.insert(many.end(), kBoldOn.begin(), kBoldOn.end());
    const struct ROW {
        const char* name;
        BYTES item;     // the text of the level-1 item that is hidden
        BYTES copies;   // what stands after its reference
    } rows[] = {
        {"bold opened inside a closed table", Txt({Sty(1), Ch("B"), tableOn, kBoldOn, Ch("t"), tableOff, Ch("b"), kCR}), {}},
        {"a table left open keeps its codes", Txt({Sty(1), Ch("B"), tableOn, kBoldOn, Ch("t"), kCR}), Txt({tableOn, kBoldOn})},
        {"bold opened and closed", Txt({Sty(1), Ch("B"), kBoldOn, Ch("b"), kBoldOff, kCR}), {}},
        {"more open codes than the buffer holds", Txt({Sty(1), Ch("B"), many, Ch("b"), kCR}), {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const BYTES head = Txt({Def(0), Sty(0), Ch("A"), kCR});
        const BYTES doc = Txt({head, r.item, Sty(0), Ch("E"), kCR});
        MakeTextWith(doc, DWORD(head.size()));
        ASSERT_EQ(StyOutlineHideItem(1), 0);
        const std::vector<DWORD> packets = HiddenPackets();
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(PacketBytes(packets[0]), r.item);
        EXPECT_TRUE(Text() == Txt({head, Hidden(0x01, 1), Ref(WORD(packets[0])), r.copies, HiddenEnd(), Sty(0), Ch("E"), kCR}));
        EXPECT_TRUE(Drain().empty());
        GoTo(DWORD(head.size()));
        ASSERT_EQ(StyOutlineUnhideGroup(1, 1), 0);
        EXPECT_TRUE(Text() == doc) << "shown, the item is as it was and no copy is left";
    }
}

// A hidden item's text ends at the break that ends its paragraph (taken with it), or at an empty
// line's code.
TEST_F(OutlineEngine, AHiddenItemEndsWithItsParagraph)
{
    const struct ROW {
        const char* name;
        BYTES item, rest;
    } rows[] = {
        {"a hard return", Txt({Sty(1), Ch("B"), kCR}), Txt({Ch("body"), kCR})},
        {"an empty line's code", Txt({Sty(1), Ch("B"), B(0x87)}), Txt({Ch("body"), kCR})},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const BYTES head = Txt({Def(0), Sty(0), Ch("A"), kCR});
        MakeTextWith(Txt({head, r.item, r.rest}), DWORD(head.size()));
        ASSERT_EQ(StyOutlineHideItem(1), 0);
        const std::vector<DWORD> packets = HiddenPackets();
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(PacketBytes(packets[0]), r.item);
        EXPECT_TRUE(Text() == Txt({head, Hidden(0x01, 1), Ref(WORD(packets[0])), HiddenEnd(), r.rest}));
        GoTo(DWORD(head.size()));
        ASSERT_EQ(StyOutlineUnhideGroup(1, 1), 0);
        EXPECT_TRUE(Text() == Txt({head, r.item, r.rest}));
    }
}

TEST_F(OutlineEngine, AGroupRelevelledWhileHiddenRelevelsItsItemsWhenShown)
{
    const BYTES doc = Txt({Def(0), Sty(0), Ch("A"), kCR, Sty(1), Ch("B"), kCR, Sty(0), Ch("E"), kCR});
    const DWORD dwB = DWORD(Txt({Def(0), Sty(0), Ch("A"), kCR}).size());
    MakeTextWith(doc, dwB);
    ASSERT_EQ(StyOutlineHideItem(1), 0);
    GoTo(dwB);
    ASSERT_EQ(StyOutlineChangeLevelCode(+2), 0);   // level 1 -> 3 while collapsed
    ASSERT_EQ(StyOutlineUnhideGroup(3, 1), 0);
    EXPECT_EQ(Text(), Txt({Def(0), Sty(0), Ch("A"), kCR, Sty(3), Ch("B"), kCR, Sty(0), Ch("E"), kCR}));
}

TEST_F(OutlineEngine, AFailedPacketLeavesTheParagraphAsItWas)
{
    const BYTES doc = Txt({Def(0), Sty(1), Ch("B"), kBoldOn, Ch("b"), kCR, Ch("rest")});
    MakeTextWith(doc, DWORD(Def(0).size()));
    PfxBindCacheReaders(nullptr);   // no area: the packet cannot be made
    EXPECT_EQ(StyOutlineHideItem(1), 1);
    PfxBindCacheReaders(m_pArea);
    EXPECT_EQ(Text(), doc) << "no begin code is left around visible text";
    EXPECT_EQ(Cursor(), DWORD(Def(0).size()));
    EXPECT_EQ(Drain(), std::vector<WORD>{1});
}

TEST_F(OutlineEngine, AReferenceToAPacketOfAnotherKindStaysHidden)
{
    const DWORD dwOther = newPrefix(m_pArea, '0', 0, 4);
    ASSERT_NE(dwOther, 0u);
    const BYTES doc = Txt({Hidden(0x01, 1), Ref(WORD(dwOther)), HiddenEnd(), Ch("x")});
    MakeTextWith(doc, 0);
    EXPECT_NE(StyOutlineUnhideGroup(1, 1), 0);
    EXPECT_EQ(Drain(), std::vector<WORD>{1});
    EXPECT_EQ(getPrefixType(m_pArea, dwOther), '0') << "the other packet is left alone";
    EXPECT_EQ(Text(), doc) << "the group stays hidden";
}

TEST_F(OutlineEngine, AWalkThatHidesEverythingLeavesAVisibleLine)
{
    const BYTES items = Txt({Sty(0), Ch("A"), kCR, Sty(1), Ch("B"), kCR});
    MakeTextWith(Txt({Def(0), items, Def(0), Ch("after")}), DWORD(Def(0).size()));
    StyOutlineShowHide(0, 0);
    const std::vector<DWORD> packets = HiddenPackets();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(Text(), Txt({Def(0), kCR, Hidden(0x00, 0), Ref(WORD(packets[0])), HiddenEnd(), Hidden(0x01, 1),
                           Ref(WORD(packets[1])), HiddenEnd(), Def(0), Ch("after")}));
    // Showing everything again (threshold 9, items only) restores the text with the added line.
    GoTo(DWORD(Def(0).size()) + 1);
    StyOutlineShowHide(9, kStyShowOnly);
    EXPECT_EQ(Text(), Txt({Def(0), kCR, items, Def(0), Ch("after")}));
}

// Text over several blocks, and past 64 KB, where the moves, deletions and insertions of the
// hidden text go in 16-bit pieces: hidden whole into one packet and brought back byte for byte.
TEST_F(OutlineEngine, LongTextHidesAndShowsWhole)
{
    struct Row {
        const char* name;
        size_t cb;
        bool bItem;   // a level-1 item's text, else two body paragraphs
    };
    const Row rows[] = {
        {"body text over several blocks", 5000, false},
        {"body text past 64 KB", 70000, false},
        {"an item past 64 KB", 70000, true},
        {"an item past 128 KB", 140000, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string longText(r.cb, 'w');
        const BYTES hidden = r.bItem ? Txt({Sty(1), Ch(longText), kCR}) : Txt({Ch(longText), kCR, Ch("more"), kCR});
        const BYTES doc = Txt({Def(0), Sty(0), Ch("A"), kCR, hidden, Sty(0), Ch("E"), kCR});
        MakeTextWith(doc, DWORD(Def(0).size()));
        // Items of level 1 and deeper hidden / body text after visible items hidden.
        if (r.bItem)
            StyOutlineShowHide(1, 0);
        else
            StyOutlineShowHide(9, kStyShowBodyAfterVisible);
        const std::vector<DWORD> packets = HiddenPackets();
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(PacketBytes(packets[0]), hidden) << "the whole paragraph (both body paragraphs) in one group";
        EXPECT_EQ(Text(), Txt({Def(0), Sty(0), Ch("A"), kCR, Hidden(r.bItem ? 0x01 : 0x08, r.bItem ? 1 : 0x40),
                               Ref(WORD(packets[0])), HiddenEnd(), Sty(0), Ch("E"), kCR}));
        GoTo(DWORD(Def(0).size()));
        StyOutlineShowHide(9, 0);
        EXPECT_EQ(Text(), doc);
        EXPECT_TRUE(HiddenPackets().empty());
    }
}

// Codes kept for undo between a deletion bracket and its partner go whole with the paragraph:
// a hard return among them ends no span, so the hidden group never parts a bracket from its
// partner, and showing brings back the text with both brackets.
TEST_F(OutlineEngine, CodesKeptForUndoGoWholeWithTheHiddenParagraph)
{
    const BYTES open = Br(kEngBrOpen, 7);
    const BYTES close = Br(kEngBrClose, 7);
    const BYTES item = Txt({Sty(1), Ch("B"), open, Ch("gone"), kCR, Ch("too"), close, Ch("b"), kCR});
    const BYTES doc = Txt({Def(0), Sty(0), Ch("A"), kCR, item, Sty(0), Ch("E"), kCR});
    const DWORD dwB = DWORD(Txt({Def(0), Sty(0), Ch("A"), kCR}).size());
    MakeTextWith(doc, dwB);
    ASSERT_EQ(StyOutlineHideItem(1), 0);
    const std::vector<DWORD> packets = HiddenPackets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(PacketBytes(packets[0]), item) << "the break inside the kept run does not end the item";
    EXPECT_EQ(Text(), Txt({Def(0), Sty(0), Ch("A"), kCR, Hidden(0x01, 1), Ref(WORD(packets[0])), HiddenEnd(), Sty(0),
                           Ch("E"), kCR}));
    GoTo(dwB);
    ASSERT_EQ(StyOutlineUnhideGroup(1, 1), 0);
    EXPECT_EQ(Text(), doc);
}

TEST_F(OutlineEngine, ParagraphNumbersGoInWithTheirLevelAndFlags)
{
    Make({Ch("ab")}, 0);
    ASSERT_EQ(StyOutlineInsertNumber(12, kStyParaNumberFixed), 0);
    EXPECT_EQ(Text(), Txt({Num(8, kStyParaNumberFixed), NumEnd(), Ch("ab")}));
    EXPECT_EQ(StyOutlineLevelAtCursor(), 9);
}

}  // namespace outline_engine_test

// The outline definition in effect at the cursor read from the text: the nearest definition code
// before the cursor, its packet's name, flags and level formats, and the formatter's level numbers
// while it stands in that definition.
namespace outline_info_test {

template <size_t N>
void PutText(WCHAR16 (&slot)[N], const std::u16string& s)
{
    size_t i = 0;
    for (; i < s.size() && i + 1 < N; ++i)
        slot[i] = WCHAR16(s[i]);
    slot[i] = 0;
}

std::u16string InfoText(const WCHAR16* pwz)
{
    std::u16string s;
    for (int i = 0; i < kEngOutlineInfoChars && pwz[i] != 0; ++i)
        s.push_back(char16_t(pwz[i]));
    return s;
}

// A definition code of kind bKind (0 starts an outline, 1 continues it, 6 ends it) for packet wId.
BYTES DefinitionCode(WORD wId, BYTE bKind)
{
    return OutlineDefCode(bKind, wId);
}

// The pieces joined, and the offset of piece i.
BYTES JoinPieces(const std::vector<BYTES>& parts)
{
    BYTES v;
    for (const BYTES& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}
DWORD PieceOffset(const std::vector<BYTES>& parts, size_t i)
{
    DWORD n = 0;
    for (size_t k = 0; k < i && k < parts.size(); ++k)
        n += DWORD(parts[k].size());
    return n;
}

class OutlineInfoAtCursor : public OutlineDocTest {
protected:
    void SetUp() override
    {
        OutlineDocTest::SetUp();
        STYOUTLINEREC rec{};
        PfxOutlineDefInit(&rec, 255, 32);
        rec.bFlags = 0x20 | 0x08;
        PutText(rec.szName, u"Steps");
        PutText(rec.aszLevelNames[0], u"1.");
        PutText(rec.aszLevelNames[1], u"a)");
        PutText(rec.aszLevelNames[2], u"(i)");
        PutText(rec.szName9, u"-");
        ASSERT_EQ(PfxOutlineWrite(&rec, &m_wSteps), 0);
        ASSERT_NE(m_wSteps, 0);
        g_fmtStruct.awDefinition[0] = 0;
    }
    void TearDown() override
    {
        FmtStructStateReset();
        OutlineDocTest::TearDown();
    }
    WORD m_wSteps = 0;
};

TEST_F(OutlineInfoAtCursor, TheNearestDefinitionBeforeTheCursorIsInEffectUnlessItEnds)
{
    const BYTES kCR = B(kCodeHardReturn);
    const struct {
        const char* name;
        std::vector<BYTES> parts;
        size_t iCursor;
        int nAnswer;
    } rows[] = {
        {"no definition in the text", {Ch("one"), kCR, Ch("two")}, 2, 0},
        {"the cursor before the definition", {Ch("x"), DefinitionCode(m_wSteps, 0), Ch("one")}, 1, 0},
        {"just after the definition", {Ch("x"), DefinitionCode(m_wSteps, 0), Ch("one")}, 2, 1},
        {"a paragraph further on", {DefinitionCode(m_wSteps, 0), Ch("one"), kCR, Ch("two")}, 3, 1},
        {"a continuing definition", {Ch("x"), DefinitionCode(m_wSteps, 1), Ch("one")}, 2, 1},
        {"after the outline's end", {DefinitionCode(m_wSteps, 0), Ch("one"), DefinitionCode(m_wSteps, 6), Ch("two")}, 3, 0},
        {"in the outline before its end", {DefinitionCode(m_wSteps, 0), Ch("one"), DefinitionCode(m_wSteps, 6), Ch("two")}, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(JoinPieces(row.parts), PieceOffset(row.parts, row.iCursor));
        const DWORD dwHere = Cursor();
        STYOUTLINEINFO info{};
        EXPECT_EQ(StyOutlineCurrentInfo(&info), row.nAnswer);
        EXPECT_EQ(Cursor(), dwHere) << "the cursor stays";
        if (row.nAnswer != 0)
            EXPECT_EQ(InfoText(info.szName), u"Steps");
    }
}

TEST_F(OutlineInfoAtCursor, TheDefinitionsFormatsKindsAndFlagsAreRead)
{
    Make({Ch("x"), DefinitionCode(m_wSteps, 0), Ch("one")}, 2);
    STYOUTLINEINFO info{};
    ASSERT_EQ(StyOutlineCurrentInfo(&info), 1);
    EXPECT_EQ(info.bFlags & 0xE8, 0x28);
    EXPECT_TRUE(info.fSingleLevel);
    EXPECT_FALSE(info.fBullets);
    EXPECT_EQ(InfoText(info.aszFormats[0]), u"1.");
    EXPECT_EQ(InfoText(info.aszFormats[1]), u"a)");
    EXPECT_EQ(InfoText(info.aszFormats[2]), u"(i)");
    EXPECT_EQ(InfoText(info.aszFormats[8]), u"-") << "the ninth level from the companion";
    EXPECT_EQ(info.abKinds[0], kStyListArabic);
    EXPECT_EQ(info.abKinds[1], kStyListLowerLetter);
    EXPECT_EQ(info.abKinds[2], kStyListLowerRoman);
    EXPECT_EQ(info.abKinds[8], kStyListBullet);
}

TEST_F(OutlineInfoAtCursor, ADefinitionWhosePacketCannotBeReadIsInEffectWithNothingKnown)
{
    Make({Ch("x"), DefinitionCode(WORD(m_wSteps + 40), 0), Ch("one")}, 2);
    STYOUTLINEINFO info{};
    ASSERT_EQ(StyOutlineCurrentInfo(&info), 1);
    EXPECT_EQ(info.bFlags, 0);
    EXPECT_EQ(InfoText(info.szName), u"");
}

}  // namespace outline_info_test
