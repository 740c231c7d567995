// The deletion routines the Delete key, the range deletion and the formatter share: the pair
// table, the keep set, the codes a range deletion protects, raw removals and the kept copy.
#include "engine/rangetest.h"

#include "engine/redrawflags.h"
#include "docwnd/docchange.h"
#include "engine/brackets.h"
#include "engine/fmtsupport.h"
#include "engine/undostream.h"
#include "format/editsupport.h"
#include "platform/win/heap.h"

#include <string>

namespace {

class PairDeleteTest : public RangeTest {
protected:
    // A code the Delete key deletes on its own: the text, where the cursor stands before the
    // code, its word and member byte, and the text after it went with its partner.
    struct KEYROW {
        const char* name;
        BYTES text;
        DWORD dwCursor;
        WORD wCode;
        BYTE bMember;
        BYTES after;
    };
    // Each row's code, of kind bKind, goes at once (answer 0) without being counted.
    void ExpectTheDeleteKeyTakesThePair(const std::vector<KEYROW>& rows, BYTE bKind)
    {
        for (const KEYROW& r : rows) {
            SCOPED_TRACE(r.name);
            MakeTextWith(r.text, r.dwCursor);
            EngPairTableFree();
            ++g_eng.cDeleteKeyNesting;
            EXPECT_EQ(EngDeletePairedCode(r.wCode, bKind, r.bMember), 0) << "a code went";
            --g_eng.cDeleteKeyNesting;
            EXPECT_EQ(Text(), r.after);
            EXPECT_EQ(g_eng.pPairs == nullptr ? 0 : g_eng.cPairs, 0) << "nothing counted";
            EXPECT_EQ(g_eng.cPairDeleteDepth, 0);
        }
    }
};

TEST_F(PairDeleteTest, KeepSet)
{
    struct ROW {
        WORD w;
        int iAnswer;
    };
    const ROW rows[] = {
        {0x05F2, 1}, {0x05F3, 1}, {0x00D7, 1}, {0x02D7, 1}, {0x01D7, 0}, {0x00DD, 1}, {0x04DD, 1},
        {0x06DD, 1}, {0x02DD, 0}, {0x00DF, 1}, {0x01DF, 1}, {0x02DF, 0}, {0x17D3, 1}, {0x16D3, 0},
        {0x0CD4, 1}, {0x05D4, 1}, {0x25D4, 1}, {0x00D4, 0}, {0x07D4, 0}, {0x1ED4, 0}, {0x2AD4, 0},
        {0x3BD4, 0}, {0x4FD4, 0}, {0x50D4, 1}, {0x63D4, 0}, {0x64D4, 1}, {'a', 0}, {0xCC, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::to_string(r.w));
        EXPECT_EQ(EngCodeInKeepSet(r.w), r.iAnswer);
    }
    g_eng.doc.bDocMode = 5;
    EXPECT_EQ(EngCodeInKeepSet(0x05D4), 0) << "not in a document whose mode byte is 5";
    EXPECT_EQ(EngCodeInKeepSet(0x25D4), 0);
    EXPECT_EQ(EngCodeInKeepSet(0x0CD4), 1);
}

TEST_F(PairDeleteTest, ProtectedCodesByTableState)
{
    const BYTE bTableBreak = FirstTableBreak();
    ASSERT_NE(bTableBreak, 0);
    struct ROW {
        const char* name;
        BYTE bState;
        WORD w;
        int iAnswer;
    };
    const ROW rows[] = {
        {"cell code, bits 0x08 and 0x10 clear", 0x00, kCodeWordTableCell, 1},
        {"cell code, range outside a table", 0x08, kCodeWordTableCell, 0},
        {"cell code, 0x10", 0x11, kCodeWordTableCell, 0},
        {"outside a table", 0x00, bTableBreak, 0},
        {"range outside a table", 0x09, bTableBreak, 0},
        {"in a table, block bit clear: the table state test decides", 0x01, 'a', 0},
        {"in a table, block bit: a table break", 0x21, bTableBreak, 1},
        {"in a table, block bit: 0x2CD4", 0x21, 0x2CD4, 1},
        {"in a table, block bit: text", 0x21, 'a', 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.bTableState = r.bState;
        EXPECT_EQ(EngRangeProtectsCode(r.w), r.iAnswer);
    }
    // With the table option and a column record flagged 0x80, bit 0x02 of the state byte is
    // asked: clear, so every code in the table is protected.
    g_eng.doc.bTableState = kEngTableIn;
    if (EngTableStateBit2() == 0) {
        EXPECT_EQ(EngRangeProtectsCode('a'), 1);
    }
}

TEST_F(PairDeleteTest, PairTableGrowsBy64)
{
    ASSERT_EQ(EngPairTableReset(), kEngPairTableReady);
    EXPECT_EQ(g_eng.cPairsRoom, kEngPairTableGrowth);
    for (int i = 0; i < 65; ++i)
        ASSERT_NE(EngPairTableEntry(0xD4, BYTE(i), 0, true), nullptr);
    EXPECT_EQ(g_eng.cPairs, 65);
    EXPECT_EQ(g_eng.cPairsRoom, 2 * kEngPairTableGrowth);
    EXPECT_EQ(EngPairTableEntry(0xD4, 3, 0, false)->bSubgroup, 3);
    EXPECT_EQ(EngPairTableEntry(0xD4, 3, 9, false), nullptr) << "the pair id is part of the key";
    ASSERT_EQ(EngPairTableReset(), kEngPairTableReady);
    EXPECT_EQ(g_eng.cPairs, 0) << "a reset empties the table it keeps";
    EngPairTableFree();
    EngHeap();
    PlatHeapFailAt(g_eng.hHeap, 1);
    EXPECT_EQ(EngPairTableReset(), kEngPairTableNoMemory);
    PlatHeapFailReset();
    EXPECT_EQ(g_eng.pPairs, nullptr);
}

TEST_F(PairDeleteTest, CountedMemberIsRecordedAndStays)
{
    // 0x00DD carries its pair id in its data; recording is on outside a range deletion.
    const BYTES id = {0x34, 0x12};
    Make({W(0x00DD, 1, id), Ch("ab"), W(0x01DD, 1, id)}, 0);
    EXPECT_EQ(EngDeletePairedCode(0x00DD, 1, 0), 1);
    EXPECT_EQ(Text(), Txt({W(0x00DD, 1, id), Ch("ab"), W(0x01DD, 1, id)}));
    const PAIRCOUNT* p = EngPairTableEntry(0xDD, 0x00, 0x1234, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->cOpen, 1);
    EXPECT_EQ(Stream(g_eng.undo.iRing), (std::vector<UNDOITEM>{UPaired(0, 0xDD, 0x00, 0x1234)}));
    // The closing member cancels the count: it goes, and so does its partner before it.
    GoTo(DWORD(W(0x00DD, 1, id).size() + 2));
    EXPECT_EQ(EngDeletePairedCode(0x01DD, 1, kEngMemberSecond), 0);
    EXPECT_EQ(Text(), Ch("ab"));
    EXPECT_EQ(p->cOpen, 0);
    EXPECT_EQ(g_eng.cPairDeleteDepth, 0);
}

TEST_F(PairDeleteTest, PartnerSearchCountsNestedMembers)
{
    // Deleting the outer closing member takes the outer opening one, not the inner pair.
    Make({W(0x10D4, 1), W(0x10D4, 1), Ch("a"), W(0x11D4, 1), W(0x11D4, 1), Ch("z")}, 0);
    ASSERT_EQ(EngPairTableReset(), kEngPairTableReady);
    EngPairTableEntry(0xD4, 0x10, 0, true)->cOpen = 1;
    const DWORD cb = DWORD(W(0x10D4, 1).size());
    GoTo(3 * cb + 1);
    EXPECT_EQ(EngDeletePairedCode(0x11D4, 1, kEngMemberSecond), 0);
    EXPECT_EQ(Text(), Txt({W(0x10D4, 1), Ch("a"), W(0x11D4, 1), Ch("z")}));
}

// An attribute code the Delete key deletes on its own is not counted: it goes at once with its
// partner, found forwards from an opening code and backwards from a closing one, over nested
// codes of the same attribute and past other attributes' pairs.
TEST_F(PairDeleteTest, TheDeleteKeysAttributeCodeGoesWithItsPartnerAtOnce)
{
    const BYTES boldOn = F(0xF2, {12});
    const BYTES boldOff = F(0xF3, {12});
    const BYTES italicOn = F(0xF2, {8});
    const BYTES italicOff = F(0xF3, {8});
    const BYTES yellowOn = F(0xFB, {255, 255, 0, 100});
    const BYTES yellowOff = F(0xFC, {255, 255, 0, 100});
    const BYTES greenOn = F(0xFB, {0, 255, 0, 100});
    const BYTES greenOff = F(0xFC, {0, 255, 0, 100});
    const DWORD cbAttr = DWORD(boldOn.size());
    const DWORD cbHighlight = DWORD(yellowOn.size());
    ExpectTheDeleteKeyTakesThePair({
        {"highlight on: its off goes", Txt({Ch("a"), yellowOn, Ch("b"), yellowOff, Ch("c")}), 1, 0xFFFB, 0,
         Ch("abc")},
        {"highlight off: its on goes", Txt({Ch("a"), yellowOn, Ch("b"), yellowOff, Ch("c")}), 2 + cbHighlight, 0x00FC,
         kEngMemberSecond, Ch("abc")},
        {"highlight closed in another colour", Txt({greenOn, Ch("b"), yellowOff, Ch("c")}), 0, 0x00FB, 0, Ch("bc")},
        {"highlight: the next pair stays", Txt({yellowOn, Ch("a"), yellowOff, greenOn, Ch("b"), greenOff}), 0,
         0xFFFB, 0, Txt({Ch("a"), greenOn, Ch("b"), greenOff})},
        {"highlight reopened before an off: alone", Txt({yellowOn, Ch("a"), greenOn, Ch("b"), greenOff}), 0, 0xFFFB,
         0, Txt({Ch("a"), greenOn, Ch("b"), greenOff})},
        {"highlight off after another off: alone", Txt({greenOn, Ch("a"), greenOff, Ch("b"), yellowOff}),
         2 * cbHighlight + 2, 0xFFFC, kEngMemberSecond, Txt({greenOn, Ch("a"), greenOff, Ch("b")})},
        {"on: its off goes", Txt({Ch("a"), boldOn, Ch("b"), boldOff, Ch("c")}), 1, 0x0CF2, 0, Ch("abc")},
        {"off: its on goes", Txt({Ch("a"), boldOn, Ch("b"), boldOff, Ch("c")}), 2 + cbAttr, 0x0CF3, kEngMemberSecond,
         Ch("abc")},
        {"another attribute's pair stays", Txt({boldOn, italicOn, Ch("b"), italicOff, boldOff}), 0, 0x0CF2, 0,
         Txt({italicOn, Ch("b"), italicOff})},
        {"nested: the outer partner", Txt({boldOn, boldOn, Ch("a"), boldOff, boldOff, Ch("z")}), 0, 0x0CF2, 0,
         Txt({boldOn, Ch("a"), boldOff, Ch("z")})},
        {"nested, from the outer off", Txt({boldOn, boldOn, Ch("a"), boldOff, boldOff}), 1 + 3 * cbAttr, 0x0CF3,
         kEngMemberSecond, Txt({boldOn, Ch("a"), boldOff})},
    }, 1);
    // Inside a range deletion the member is counted and stays, Delete key or not; so does a
    // variable-length pair's member under the Delete key.
    struct KEPT {
        const char* name;
        BYTES code;
        WORD wCode;
        bool fRange;
    } kept[] = {
        {"attribute in a range deletion", boldOn, 0x0CF2, true},
        {"variable-length pair", W(0x10D4, 1), 0x10D4, false},
    };
    for (const KEPT& k : kept) {
        SCOPED_TRACE(k.name);
        const BYTES text = Txt({k.code, Ch("b")});
        MakeTextWith(text, 0);
        EngPairTableFree();
        ++g_eng.cDeleteKeyNesting;
        g_eng.cRangeDelete = k.fRange ? 1 : 0;
        EXPECT_EQ(EngDeletePairedCode(k.wCode, 1, 0), 1);
        g_eng.cRangeDelete = 0;
        --g_eng.cDeleteKeyNesting;
        EXPECT_EQ(Text(), text);
        EXPECT_EQ(g_eng.pPairs == nullptr ? 0 : g_eng.cPairs, 1) << "counted";
    }
}

// A variable-length code of kind 2 the Delete key deletes on its own goes at once: a link's
// start or end code with its partner, each with the kind-2 copy written right after it; a
// paragraph number's begin with its closing copy of kind 3, the two a region of their own. In a
// range deletion it is counted and stays.
TEST_F(PairDeleteTest, TheDeleteKeysKindTwoCodeGoesWithItsPartnerAtOnce)
{
    const BYTES start = W(0x34D4, 2);
    const BYTES startCopy = W(0x35D4, 2);
    const BYTES end = W(0x36D4, 2);
    const BYTES endCopy = W(0x37D4, 2);
    const BYTES link = Txt({start, startCopy, Ch("ab"), end, endCopy});
    const DWORD cbStart = DWORD(start.size() + startCopy.size());
    ExpectTheDeleteKeyTakesThePair({
        {"a link's start: its end goes, each with its copy", Txt({link, Ch("c")}), 0, 0x34D4, 0, Ch("abc")},
        {"a link's end: its start goes", Txt({link, Ch("c")}), cbStart + 2, 0x36D4, kEngMemberSecond, Ch("abc")},
        {"the next link stays", Txt({link, start, startCopy, Ch("d"), end, endCopy}), 0, 0x34D4, 0,
         Txt({Ch("ab"), start, startCopy, Ch("d"), end, endCopy})},
        {"a number's begin: its end goes with it", Txt({W(0x32D4, 2), W(0x33D4, 3), Ch("ab")}), 0, 0x32D4,
         kEngMemberSecond, Ch("ab")},
    }, 2);
    MakeTextWith(Txt({link, Ch("c")}), 0);
    EngPairTableFree();
    ++g_eng.cDeleteKeyNesting;
    g_eng.cRangeDelete = 1;
    EXPECT_EQ(EngDeletePairedCode(0x34D4, 2, 0), 1);
    g_eng.cRangeDelete = 0;
    --g_eng.cDeleteKeyNesting;
    EXPECT_EQ(Text(), Txt({link, Ch("c")})) << "in a range deletion the link's start stays, counted";
}

TEST_F(PairDeleteTest, OutlineCodesPairOnlyBeforeC2)
{
    Make({W(0x64D4, 1), Ch("a"), W(0x65D4, 1)}, 0);
    EXPECT_EQ(EngDeletePairedCode(0x64D4, 1, 0), 1);
    EXPECT_EQ(g_eng.pPairs == nullptr ? 0 : g_eng.cPairs, 0) << "not counted: no 0xC2 follows";
    Make({W(0x64D4, 1), B(0xC2), Ch("a")}, 0);
    EXPECT_EQ(EngDeletePairedCode(0x64D4, 1, 0), 1);
    EXPECT_EQ(g_eng.cPairs, 1) << "counted before an 0xC2 code";
    EXPECT_EQ(Cursor(), 0u);
}

TEST_F(PairDeleteTest, DamagedCodeGivesNoPairId)
{
    // A 0x00DD whose data holds one byte: no pair id is read from past its data.
    Make({W(0x00DD, 1, {0x77}), Ch("a")}, 0);
    EXPECT_EQ(EngDeletePairedCode(0x00DD, 1, 0), 1);
    EXPECT_NE(EngPairTableEntry(0xDD, 0x00, 0, false), nullptr);
}

TEST_F(PairDeleteTest, CharactersKeepFormatStopsAtLongerCodes)
{
    Make({Ch("abc"), W(0x0CD4), Ch("de")}, 0);
    EXPECT_EQ(EngDeleteCharsKeepFormat(10), 3u);
    EXPECT_EQ(Text(), Txt({W(0x0CD4), Ch("de")}));
    Make({Ch("abcdef")}, 0);
    GoTo(1);
    EXPECT_EQ(EngDeleteCharsKeepFormat(2), 2u);
    EXPECT_EQ(Text(), Ch("adef"));
    EXPECT_EQ(EngDeleteCharsKeepFormat(0), 0u);
}

TEST_F(PairDeleteTest, RawRemovalsAndTextBytes)
{
    Packet(5);
    ASSERT_EQ(hidePrefix(m_pArea, 5), 0);
    ASSERT_EQ(incrementPrefixCount(m_pArea, 5), 0);
    ASSERT_EQ(hidePrefix(m_pArea, 5), 0);
    Make({B(0x86), Ch("a"), F(0xF2, {3}), VI(0x0CD4, {5}), Ch("b")}, 0);
    EngDeleteCodeRaw();
    EXPECT_EQ(Text(), Txt({Ch("a"), F(0xF2, {3}), VI(0x0CD4, {5}), Ch("b")})) << "a single-byte code";
    EngDeleteCodeRaw();
    EXPECT_EQ(Text(), Txt({Ch("a"), F(0xF2, {3}), VI(0x0CD4, {5}), Ch("b")})) << "a character stays";
    GoTo(1);
    EngDeleteCodeRaw();
    EXPECT_EQ(Text(), Txt({Ch("a"), VI(0x0CD4, {5}), Ch("b")})) << "a fixed-length code";
    EngDeleteCodeRaw();
    EXPECT_EQ(Text(), Ch("ab"));
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, 5), 1) << "one hidden use dropped";

    const BYTES big = Pattern(5000);
    MakeTextWith(big, 100, 1024, 4096);
    EXPECT_EQ(EngDeleteTextBytes(3000), 3000u);
    EXPECT_EQ(EngTextLength(), 2000u);
    EXPECT_EQ(EngDeleteTextBytes(5000), 1900u) << "stops at the end";
    EXPECT_EQ(EngDeleteTextBytes(0), 0u);
}

TEST_F(PairDeleteTest, StepAndCheckLeavesTheCodeAndRedraws)
{
    Make({W(0x0CD4), Ch("a")}, 0);
    g_eng.redraw.flags = kRedrawReposition | kRedrawRangeOpen;
    EngDeleteStepAndCheck();
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(Text(), Txt({W(0x0CD4), Ch("a")}));
    EXPECT_EQ(g_eng.redraw.flags, kRedrawReposition | kRedrawWhole);
    const std::vector<std::string> calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "RefReviewHook") << "the hook runs with the cursor past the code";
}

TEST_F(PairDeleteTest, KeepCodeCopyLeavesTheKeptRun)
{
    Packet(5);
    const BYTES code = VI(0x0CD4, {5});
    Make({Ch("a"), code, Ch("b")}, 1);
    // Silent or no serial above the open one: nothing.
    g_eng.cSilent = 1;
    EngKeepCodeCopy();
    g_eng.cSilent = 0;
    EngKeepCodeCopy();
    EXPECT_EQ(Text(), Txt({Ch("a"), code, Ch("b")}));
    // A step open above the open serial: 2, copy, 3, 0, the code, 1.
    g_eng.doc.wSerial = 4;
    g_eng.doc.cUndoSteps = 1;
    g_eng.doc.aUndoSteps[0] = UNDOSTEP{4, 0, 0, 0, 0};
    EngKeepCodeCopy();
    EXPECT_EQ(Text(), Txt({Ch("a"), Br(kEngBrMarkOpen, 4), code, Br(kEngBrMarkClose, 4), Br(kEngBrOpen, 4), code,
                           Br(kEngBrClose, 4), Ch("b")}));
    EXPECT_EQ(Cursor(), 1 + 3 * kEngBracketSize + code.size()) << "before the second copy";
    EXPECT_EQ(getPrefixCount(m_pArea, 5), 1) << "the copy's use, the kept code's use hidden";
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, 5), 1);
    EXPECT_EQ(g_eng.doc.aUndoSteps[0].cBrackets, 2) << "brackets 2 and 0 open";
}

}  // namespace
