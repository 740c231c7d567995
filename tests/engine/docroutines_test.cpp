// docroutines_test.cpp: unit arithmetic on views, the second set of hold counters, tab stops and
// the small code routines at the cursor.
#include "core/regkey.h"
#include "core/token.h"
#include "display/viewstate.h"
#include "engine/codelayer.h"
#include "engine/docroutines.h"
#include "engine/engstate.h"
#include "engine/hold.h"
#include "engine/rangetest.h"
#include "engine/steptest.h"
#include "display/dspseams.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "engine/tabstops.h"
#include "display/viewunits.h"
#include "format/fmtstate.h"
#include "frame/exitseams.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/registry.h"

#include <gtest/gtest.h>

namespace {

// Fields not named here stay zero, so a result can depend on these three words alone.
VIEWSTATE ScaledView(WORD wDiv, WORD wMul, WORD wUnit)
{
    VIEWSTATE v{};
    v.wScaleDiv = wDiv;
    v.wScaleMul = wMul;
    v.wUnitFactor = wUnit;
    return v;
}

TEST(ViewUnits, RoundingAndSixteenBitResults)
{
    struct ROW {
        const char* name;
        WORD wDiv, wMul, wUnit;
        int (*pfn)(const VIEWSTATE&, int);
        int nIn, nOut;
    };
    // Lambdas without captures convert to the one function pointer type in ROW. Their casts fix
    // how the input is read: WORD makes 0xFFF0 the number 65520, while SHORT keeps -5 negative.
    auto div = [](const VIEWSTATE& v, int n) { return int(EngDivDocUnitRound(&v, WORD(n))); };
    auto divH = [](const VIEWSTATE& v, int n) { return int(EngDivDocUnitRoundH(&v, WORD(n))); };
    auto mul = [](const VIEWSTATE& v, int n) { return int(EngMulDocUnit(&v, WORD(n))); };
    auto scale = [](const VIEWSTATE& v, int n) { return int(EngScaleByView(&v, SHORT(n))); };
    // Half the divisor is added before dividing: (5 + 5) / 10 is 1, and (12 + 4) / 8 is 2. The sum
    // is cut to 16 bits first, so 0xFFFE + 4 becomes 2 and gives 0. Scaling rounds the division
    // and multiplies after it: -5 / 10 rounds to -1, times 3 is -3, where multiplying first would
    // give -2. The product 90000 is cut to 24464.
    const ROW rows[] = {
        {"half rounds up", 10, 1, 1, div, 5, 1},
        {"below half rounds down", 10, 1, 1, div, 4, 0},
        {"unsigned input", 10, 1, 1, div, 0xFFF0, 6552},
        {"negative half away from zero", 10, 3, 1, scale, -5, -3},
        {"negative below half to zero", 10, 3, 1, scale, -4, 0},
        {"positive half away from zero", 10, 3, 1, scale, 15, 6},
        {"product keeps low 16 bits", 1, 1, 300, mul, 300, (300 * 300) & 0xFFFF},
        {"unit rounding", 1, 1, 8, divH, 12, 2},
        {"sum cut before dividing", 1, 1, 8, divH, 0xFFFE, 0},
        {"zero divisor counts as one", 0, 1, 1, div, 7, 7},
        {"zero unit factor counts as one", 1, 1, 0, divH, 7, 7},
        {"zero multiplier counts as one", 0, 0, 0, scale, -9, -9},
        {"zero unit factor multiplies by one", 1, 1, 0, mul, 9, 9},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const VIEWSTATE v = ScaledView(r.wDiv, r.wMul, r.wUnit);
        EXPECT_EQ(r.pfn(v, r.nIn), r.nOut);
    }
}

TEST(ViewUnits, MoveToViewPointTakesTheOriginOff)
{
    VIEWSTATE view{};
    EngMoveToViewPoint(&view, 5, 5);   // no drawing context: nothing
    EngMoveToViewPoint(nullptr, 5, 5);
    // A memory device context is enough here: it keeps a current position that can be read back
    // without any window.
    HDC hdc = CreateCompatibleDC(nullptr);
    ASSERT_NE(hdc, nullptr);
    view.hdc = hdc;
    view.ptViewOrigin = POINT{100, -20};
    // 130 - 100 is 30, and 10 - (-20) is 30; the negative origin shows that it is subtracted with
    // its sign.
    EngMoveToViewPoint(&view, 130, 10);
    POINT pt{};
    ASSERT_TRUE(GetCurrentPositionEx(hdc, &pt));
    EXPECT_EQ(pt.x, 30);
    EXPECT_EQ(pt.y, 30);
    DeleteDC(hdc);
}

TEST(HoldCountersB, PushSetsInUseAndClearsTheWord)
{
    ENGHOLD h{};
    h.wClearedByPushB = 0x1234;
    // The argument is a class bit, not an index: 2 is bit 1 and counts in acHeldB[1]. The value
    // 255 stands apart and counts in the ninth entry, acHeldB[8].
    EngNestPushB(&h, 2);
    EXPECT_EQ(h.wInUse, 1);
    EXPECT_EQ(h.wClearedByPushB, 0);
    EXPECT_EQ(h.acHeldB[1], 1);
    EXPECT_EQ(h.wMask, 0) << "the second set leaves the mask alone";
    EngNestPushB(&h, 255);
    EXPECT_EQ(h.acHeldB[8], 1);
}

TEST(HoldCountersB, TheInsertionFlagsAreSetAndClearedBitByBitAndAPushClearsThem)
{
    ENGHOLD h{};
    EngNestPushB(&h, 255);
    EngNestFlagsSet(&h, kEngNestObjectFile);
    // Flags are added to those already set: 0x0001 with 0x0300 gives 0x0301.
    EngNestFlagsSet(&h, 0x0300);
    EXPECT_EQ(h.wClearedByPushB, 0x0301);
    EXPECT_EQ(EngNestFlagsClear(&h, kEngNestObjectFile), 0xFFFE) << "the inverted mask";
    EXPECT_EQ(h.wClearedByPushB, 0x0300) << "the other bits stay";
    // The answer is the mask used, not the flags that remain: ~0x0100 is 0xFEFF, and 0x0300 &
    // 0xFEFF leaves 0x0200 in the word.
    EXPECT_EQ(EngNestFlagsClear(&h, 0x0100), 0xFEFF);
    EXPECT_EQ(h.wClearedByPushB, 0x0200);
    EXPECT_EQ(EngNestFlagsClear(&h, 0), 0xFFFF);
    EXPECT_EQ(h.wClearedByPushB, 0x0200);
    EngNestPushB(&h, 2);
    EXPECT_EQ(h.wClearedByPushB, 0) << "a nested push starts with no flags";
    // Both classes pushed above have to be given back before the in-use word drops to 0.
    EngNestPopB(&h, 2);
    EngNestPopB(&h, 255);
    EXPECT_EQ(h.wInUse, 0);
}

TEST(HoldCountersB, InUseClearsOnlyWhenEveryClassIsDown)
{
    ENGHOLD h{};
    EngNestPushB(&h, 1);   // class 0
    EngNestPushB(&h, 2);   // class 1
    EngNestPopB(&h, 1);
    EXPECT_EQ(h.wInUse, 1) << "class 1 is still counted";
    // A counter at 0 must not be counted down, or it would wrap to a large value and hold the
    // in-use word up for good.
    EngNestPopB(&h, 4);    // class 2, never pushed: stays 0
    EXPECT_EQ(h.acHeldB[2], 0);
    EXPECT_EQ(h.wInUse, 1);
    EngNestPopB(&h, 2);
    EXPECT_EQ(h.acHeldB[1], 0);
    EXPECT_EQ(h.wInUse, 0);
    // This state is set by hand, a held class with the in-use word at 0, because the pushes and
    // pops above do not lead to it.
    h.acHeldB[3] = 5;
    EngNestPopB(&h, 8);
    EXPECT_EQ(h.acHeldB[3], 5) << "with the in-use word 0 a pop returns at once";
}

class TabStopTest : public EngineTest {
protected:
    // Stops at 100, 200, ... 4000, the type of stop i being i & 0x7F.
    void SetUp() override
    {
        EngineTest::SetUp();
        for (UINT i = 0; i < kEngTabStops; ++i)
            g_eng.aTabStops[i] = ENGTABSTOP{WORD((i + 1) * 100), BYTE(i & 0x7F), 0};
    }
    static WORD InRange(WORD wStart, WORD wLimit)
    {
        // The start is passed by address and the count comes back in the same variable. The
        // by-value parameter serves as that variable, so the caller's row stays unchanged.
        EngTabStopsInRange(&wStart, wLimit);
        return wStart;
    }
};

TEST_F(TabStopTest, StopsInRange)
{
    struct ROW {
        const char* name;
        WORD wStart, wLimit, wOut;
    };
    // The first stop at or after the start is found but not counted; the stops after it are
    // counted up to and including the limit. From 200 to 250 the next stop, 300, is already too
    // far, so the count is 0. When the search or the count runs off the table the answer is 40,
    // even from 100, where just 39 stops follow the first. A start of 3950 gives 40 as well,
    // although the last stop is at 4000.
    const ROW rows[] = {
        {"start beyond every stop", 5000, 6000, 40},
        {"start beyond the first 39", 3950, 6000, 40},
        {"stops after the first up to the limit", 150, 500, 3},   // 300, 400, 500 after 200
        {"first stop exactly at the start", 200, 500, 3},
        {"next stop already past the limit", 200, 250, 0},
        {"count runs past the last stop", 100, 9000, 40},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(InRange(r.wStart, r.wLimit), r.wOut);
    }
}

TEST_F(TabStopTest, TypeAndAlignment)
{
    // Entry 2 holds position 300, since entry i is at (i + 1) * 100. The alignment is the type
    // without its low four bits in both cases here: 0x6F gives 0x60 and 0x25 gives 0x20.
    g_eng.aTabStops[2].bType = 0x6F;
    EXPECT_EQ(EngTabStopType(300), 0x6F);
    EXPECT_EQ(EngTabStopAlign(300), 0x60);
    g_eng.aTabStops[2].bType = 0x25;
    EXPECT_EQ(EngTabStopAlign(300), 0x20);
    EXPECT_EQ(EngTabStopType(301), 0) << "no stop holds the position";
    EXPECT_EQ(EngTabStopAlign(301), 0);
}

TEST(DocRoutines, FindInGroups)
{
    // The groups are of eight words and the answer is the position inside the group, so it does
    // not tell which group matched. The value 9 is also in word 16, position 0 of the third group;
    // the answer 5 shows that the groups are searched in order and the first match wins.
    WORD aw[24] = {};
    aw[3] = 7;
    aw[13] = 9;
    aw[16] = 9;
    EXPECT_EQ(EngFindInGroups(aw, 24, 7), 3);
    EXPECT_EQ(EngFindInGroups(aw, 24, 9), 5) << "word 13 is position 5 of the second group";
    EXPECT_EQ(EngFindInGroups(aw, 24, 11), -1);
    EXPECT_EQ(EngFindInGroups(aw, 12, 9), -1) << "only the words counted are read";
}

TEST(DocRoutines, CharsetSwitch)
{
    FmtStateReset();
    BYTE ab[4] = {};
    g_fmt.bCharSet = 1;
    // The answer is the place after the last byte written, so getting the buffer itself back means
    // that nothing was written, and ab + 3 means three bytes.
    EXPECT_EQ(EngWriteCharsetSwitch(ab, 0), ab) << "set 1 needs no switch";
    g_fmt.bCharSet = 6;
    EXPECT_EQ(EngWriteCharsetSwitch(ab, 0), ab + 3);
    EXPECT_EQ(ab[0], 0x1C);
    EXPECT_EQ(ab[1], 6);
    EXPECT_EQ(ab[2], 0x1C);
    // The character set lives in global formatter state and would otherwise carry over into later
    // tests.
    FmtStateReset();
}

TEST(DocRoutines, HeapFreeVarAndOffsetPair)
{
    EngStateShutdown();
    void* p = nullptr;
    EXPECT_EQ(EngHeapFreeVar(&p), 0);
    EXPECT_EQ(p, nullptr);
    p = HeapAlloc(EngHeap(), 0, 16);
    ASSERT_NE(p, nullptr);
    // The variable is passed by address so that it can be cleared along with the free; a second
    // call then meets null, which answers 0 as above.
    EXPECT_EQ(EngHeapFreeVar(&p), 1);
    EXPECT_EQ(p, nullptr);
    ENGPOSPAIR r{10, -4};
    // The pair is changed in place and its own address is returned: 10 + 5 is 15 and -4 + 6 is 2.
    EXPECT_EQ(EngOffsetPair(&r, 5, 6), &r);
    EXPECT_EQ(r.lX, 15);
    EXPECT_EQ(r.lY, 2);
    EngStateShutdown();
}

using CodeAtCursorTest = StepTest;

TEST_F(CodeAtCursorTest, PrevIsHideCode)
{
    Make({Ch("a"), Br(3, 7), Ch("b")}, 2);
    // Note the sense of the answer: 0 says that the code just before the cursor is a bracket of
    // the kind asked for, and 1 covers everything else, including no code at all.
    EXPECT_EQ(EngPrevIsHideCode(3), 0);
    EXPECT_EQ(EngPrevIsHideCode(2), 1) << "a bracket of another kind";
    Make({Ch("a"), Br(3, 7), Ch("b")}, 1);
    EXPECT_EQ(EngPrevIsHideCode(3), 1) << "a character before the cursor";
    Make({Br(3, 7)}, 0);
    EXPECT_EQ(EngPrevIsHideCode(3), 1) << "the top of the text";
}

TEST_F(CodeAtCursorTest, CodeBracketKind)
{
    struct ROW {
        const char* name;
        WORD wAsked;
        BYTE bFlags;
        int nOut;
    };
    // The code after the cursor has to be the word asked for and its kind has to be 0 or 3. Flag
    // bit 0x40 does not take part, so 0x43 still counts as kind 3.
    const ROW rows[] = {
        {"kind 0", 0x20E1, 0x00, 1},
        {"kind 3", 0x20E1, 0x03, 1},
        {"kind 3 with other flag bits", 0x20E1, 0x43, 1},
        {"kind 2", 0x20E1, 0x02, 0},
        {"another word asked", 0x21E1, 0x00, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), W(0x20E1, r.bFlags)}, 1);
        EXPECT_EQ(EngCodeBracketKind(r.wAsked), r.nOut);
        EXPECT_EQ(Cursor(), 1u);
    }
    Make({Ch("a"), W(0x21E1, 0)}, 1);
    EXPECT_EQ(EngCodeBracketKind(0x20E1), 0) << "another code after the cursor";
}

}  // namespace

namespace {

class CodeLayerTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        // The tests of this fixture work on a document without columns or tables unless they set
        // these fields themselves, as BreakCheckColumns does for every row.
        g_eng.doc.bColumns = 0;
        g_eng.doc.bTableState = 0;
    }
};

TEST_F(CodeLayerTest, ReadFileTailTakesThePieceThenTheWholeBlocks)
{
    // Five bytes before the text; the text is a piece of 5 and two blocks of 16.
    BYTES file = {'h', 'e', 'a', 'd', '!'};
    BYTES tail;
    for (int i = 0; i < 37; ++i)
        tail.push_back(BYTE('a' + i % 26));
    file.insert(file.end(), tail.begin(), tail.end());
    struct ROW {
        const char* name;
        DWORD cb;
        int nOut;
        BYTES text;
    };
    // The count is taken from the end of the file, and what does not fill a block of 16 comes
    // first: 37 is 5 + 2 * 16, while 32 leaves no such piece. The file has 42 bytes, so 43 is
    // refused and the text stays empty.
    const ROW rows[] = {
        {"a piece and two blocks", 37, 0, tail},
        {"whole blocks only", 32, 0, BYTES(tail.begin() + 5, tail.end())},
        {"a piece only", 3, 0, BYTES(tail.end() - 3, tail.end())},
        {"more than the file holds", 43, 1, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MakeTextWith({}, 0, 16, 64);
        WFILE* pFile = MakeFile(file);
        EXPECT_EQ(EngReadFileTail(pFile, r.cb), r.nOut);
        EXPECT_EQ(Text(), r.text);
        EXPECT_EQ(Cursor(), 0u);
        EXPECT_EQ(m_pText->pFile, nullptr) << "every block was read";
        EXPECT_EQ(Broken(m_pText), "");
    }
}

TEST_F(CodeLayerTest, ApplyTokenPairFillsModesZeroAndOneOnly)
{
    // The formatter's current pair is (100, 200), its cursor position 30; parameters 40 and 50.
    g_fmt.asCurrentPair[0] = 100;
    g_fmt.asCurrentPair[1] = 200;
    g_fmt.sCursorPosition = 30;
    // Parameter 0 is left unset, because the values for the pair are read from parameters 1 and 2.
    CQMToken token(1);
    ASSERT_TRUE(token.SetParamCount(3));
    token.SetParamInteger(1, 40);
    token.SetParamInteger(2, 50);
    struct ROW {
        const char* name;
        ENGFMTPAIRREC in;
        SHORT s1, s2;
        BYTE bFlags;
    };
    // Relative values add the distance from the formatter's pair to the old value: 7 + 40 - 100 is
    // -53 and 8 + 50 - 200 is -142. In mode 1 the second value becomes 50 - 30 = 20. The record
    // with 0x0F has 7 in its low three bits, so it is passed over although higher bits are set
    // too.
    const ROW rows[] = {
        {"mode 0, absolute", {0, 0, 0, 0, 7, 8}, 40, 50, 0x30},
        {"mode 0, relative", {0, 0x01, 0x02, 0, 7, 8}, 7 + 40 - 100, 8 + 50 - 200, 0x30},
        {"mode 1: less the cursor position", {1, 0, 0x03, 0, 7, 8}, 40, 50 - 30, 0x30},
        {"mode 2 is left as it is", {2, 0, 0, 0, 7, 8}, 7, 8, 0},
        {"mode 7 too", {0x0F, 0, 0, 0, 7, 8}, 7, 8, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ENGFMTPAIRREC rec = r.in;
        EngApplyTokenPair(&rec, &token);
        EXPECT_EQ(rec.s1, r.s1);
        EXPECT_EQ(rec.s2, r.s2);
        EXPECT_EQ(rec.bFlags, r.bFlags);
        EXPECT_EQ(rec.bMode, r.in.bMode) << "the asking bit is put back";
    }
    // The formatter is asked with the first value cleared and the asking bit raised.
    EngSeamCallsClear();
    ENGFMTPAIRREC rec{1, 0, 0, 0, 7, 8};
    EngApplyTokenPair(&rec, &token);
    ASSERT_FALSE(EngSeamCalls().empty());
    EXPECT_STREQ(EngSeamCalls()[0].pszName, "FmtCurrentValuePair");
    EXPECT_EQ(EngSeamCalls()[0].lValue, 1 | kEngPairModeAsking);
}

TEST_F(CodeLayerTest, PageBreakPairWritesOpenHardPageCloseAfterTheCursor)
{
    Make({Ch("ab"), Ch("cd")}, 1);
    // Cleared first, so that the reformat bit seen at the end must come from this call.
    g_eng.doc.bFmtFlags = 0;
    EngWritePageBreakPair();
    EXPECT_EQ(Text(), Txt({Ch("ab"), W(0x3CD4, 3), B(0xC7), W(0x3DD4, 3), Ch("cd")}));
    EXPECT_EQ(Cursor(), 2u);
    // Each of the two variable-length codes takes 10 bytes and the hard page 1, so 21 bytes are
    // added. The cursor stays at 2, in front of all of them.
    EXPECT_EQ(Text().size(), 4u + 10 + 1 + 10);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
}

TEST_F(CodeLayerTest, BackOverSoftBreaksStopsAtAHardBreakOrTheTop)
{
    constexpr BYTE kHard = 0xCC;
    constexpr BYTE kSoft = 0xCF;
    // The cursor starts at the end, offset 8. It passes the soft break at 5 and stops behind the
    // hard break at 2, which gives offset 3 and the answer 0. With a soft break in that place
    // nothing stops it before offset 0, and the answer is 1.
    Make({Ch("ab"), B(kHard), Ch("cd"), B(kSoft), Ch("ef")}, 5);
    EXPECT_EQ(EngBackOverSoftBreaks(), 0);
    EXPECT_EQ(Cursor(), 3u) << "just after the hard break";
    Make({Ch("ab"), B(kSoft), Ch("cd"), B(kSoft), Ch("ef")}, 5);
    EXPECT_EQ(EngBackOverSoftBreaks(), 1);
    EXPECT_EQ(Cursor(), 0u);
}

TEST_F(CodeLayerTest, MovePageBreakPairWritesThePairInFrontOfTheFirstCodeItMayNotPass)
{
    constexpr BYTE kHard = 0xCC;
    const BYTES pair = Txt({W(kEngPageBreakOpen, 3), B(kEngHardPage), W(kEngPageBreakClose, 3)});
    struct ROW {
        const char* name;
        BYTES text;
        WORD wLineValid;
        BYTES want;
    };
    const ROW rows[] = {
        {"an old pair: the new one goes after the hard break, before the text", Txt({Ch("ab"), B(kHard), pair, Ch("cd")}), 0,
         Txt({Ch("ab"), B(kHard), pair, pair, Ch("cd")})},
        {"no pair: from the end back to the line start", Txt({Ch("ab"), B(kHard), Ch("cd")}), 0,
         Txt({Ch("ab"), B(kHard), pair, Ch("cd")})},
        {"a valid line throughout stops at the top", Txt({Ch("ab"), B(kHard), Ch("cd")}), 1,
         Txt({pair, Ch("ab"), B(kHard), Ch("cd")})},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The whole row is one piece, so index 1 puts the cursor at the end of the text and the
        // walk back covers all of it.
        Make({row.text}, 1);
        g_eng.wLineValid = row.wLineValid;
        g_eng.doc.bFmtFlags = 0;
        EngMovePageBreakPair();
        // An old pair is not removed, so the first row ends with two pairs in a row. With the line
        // marked valid the hard break does not stop the walk, and the pair lands at the top.
        EXPECT_EQ(Text(), row.want);
        EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
    }
}

TEST_F(CodeLayerTest, BreakCheckColumns)
{
    struct ROW {
        const char* name;
        BYTE bScan, bColumns, bColumnMode, bTableState;
        WORD wColumnId;
        int iRecheck, iTableCheck;
        UINT uFlags;
        int nOut;
        bool bWrote;
        const char* pszCall;
    };
    // A scan pass answers 0 before anything else is looked at. The column re-check needs columns
    // on, both column mode bits, a column id other than the document's 0, and flag 0x02 clear; its
    // answer is passed on. With table state 0x02, flag 0x02 or 0x08 writes a code and answers 2,
    // and without them the table check decides.
    const ROW rows[] = {
        {"a scan pass runs", 0x01, 1, 3, 0x02, 7, 1, 1, 0x04, 0, false, nullptr},
        {"column holds", 0, 1, 3, 0, 7, 0, 0, 0x04, 0, false, "FmtColumnRecheck"},
        {"column re-check fails", 0, 1, 3, 0, 7, 1, 0, 0x04, 1, false, "FmtColumnRecheck"},
        {"same column id: no re-check", 0, 1, 3, 0, 0, 1, 0, 0x04, 0, false, nullptr},
        {"one column mode bit: no re-check", 0, 1, 1, 0, 7, 1, 0, 0x04, 0, false, nullptr},
        {"flag 0x02: no re-check", 0, 1, 3, 0, 7, 1, 0, 0x06, 0, false, nullptr},
        {"table selection with 0x02 writes", 0, 0, 0, 0x02, 0, 0, 1, 0x02, 2, true, nullptr},
        {"table selection with 0x08 writes", 0, 0, 0, 0x02, 0, 0, 1, 0x08, 2, true, nullptr},
        {"table check fails", 0, 0, 0, 0x02, 0, 0, 1, 0x04, 1, false, "FmtTableCheck"},
        {"table check holds", 0, 0, 0, 0x02, 0, 0, 0, 0x04, 0, false, "FmtTableCheck"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("xy"), Ch("z")}, 1);
        g_fmt.bFormatScan = r.bScan;
        g_eng.doc.bColumns = r.bColumns;
        g_fmt.bColumnMode = r.bColumnMode;
        g_eng.doc.bTableState = r.bTableState;
        g_fmt.wColumnRecordId = r.wColumnId;
        g_fmt.wDocColumnId = 0;
        g_fmt.iColumnRecheckAnswer = r.iRecheck;
        g_fmt.iTableCheckAnswer = r.iTableCheck;
        // The record of calls is emptied here, so that the next reading holds just what this row
        // caused.
        Calls();
        EXPECT_EQ(EngBreakCheckColumns(r.uFlags), r.nOut);
        const std::vector<std::string> calls = Calls();
        if (r.pszCall != nullptr)
            EXPECT_EQ(calls, std::vector<std::string>{r.pszCall});
        else
            EXPECT_TRUE(calls.empty());
        if (r.bWrote)
            EXPECT_EQ(Text(), Txt({Ch("xy"), W(0x27D4, 1, {'x', 'y'}), Ch("z")}));
        else
            EXPECT_EQ(Text(), Txt({Ch("xy"), Ch("z")}));
        EXPECT_EQ(g_eng.pfx.marks.cInUse, 0) << "the kept marker is freed";
    }
}

TEST(CodeLayer, DispatchByKindHandsTheDataToItsOwner)
{
    struct ROW {
        const char* name;
        BYTES record;
        int nOut;
        const char* pszOwner;
    };
    // A record starts with two words, low byte first: the kind and the length of the data. The
    // first row claims 2 bytes after the 4 of the header and has them; a claim of 3 would need 7
    // bytes where 6 are given, so it answers -1. A kind without an owner answers 0 just as a
    // delivered one does, so the recorded call has to tell them apart.
    const ROW rows[] = {
        {"display", {1, 0, 2, 0, 'a', 'b'}, 0, "DspTakeRecordData"},
        // The box contents answer 1 with no box under edit to take them.
        {"linked file", {3, 0, 1, 0, 'a'}, 1, nullptr},
        {"equation", {4, 0, 0, 0}, 1, nullptr},
        {"other kind", {2, 0, 0, 0}, 0, nullptr},
        {"length past the record", {1, 0, 3, 0, 'a', 'b'}, -1, nullptr},
        {"shorter than its header", {1, 0, 0}, -1, nullptr},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EngSeamCallsClear();
        EXPECT_EQ(EngDispatchByKind(r.record.data(), DWORD(r.record.size())), r.nOut);
        const auto& calls = EngSeamCalls();
        if (r.pszOwner == nullptr) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_STREQ(calls[0].pszName, r.pszOwner);
        EXPECT_EQ(calls[0].lValue, LONG(r.record.size() - 4)) << "the data after the header";
    }
}

}  // namespace

namespace {

using AnchorDeleteTest = RangeTest;

TEST_F(AnchorDeleteTest, DeletesFromAnchorToInsertionAndKeepsTheSelection)
{
    const std::initializer_list<BYTES> text = {Ch("a"), Ch("bc"), Ch("de"), Ch("f")};
    struct ROW {
        const char* name;
        size_t iAnchor, iInsert;
    };
    // Pieces 1 and 3 start at offsets 1 and 5, so the 4 bytes of "bc" and "de" go in both rows.
    // The two ends may come in either order.
    const ROW rows[] = {
        {"anchor first", 1, 3},
        {"insertion first", 3, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(text, 0);
        g_eng.doc.hSelAnchor = MarkAt(At(text, r.iAnchor));
        g_eng.doc.hSavedInsertMark = MarkAt(At(text, r.iInsert));
        g_eng.doc.wSelection = 1;
        // The handles are kept to show that the selection goes on with the same two markers after
        // the delete, not with new ones.
        const BYTE hAnchor = g_eng.doc.hSelAnchor;
        const BYTE hInsert = g_eng.doc.hSavedInsertMark;
        EXPECT_EQ(EngDeleteAnchorToInsertion(nullptr), 0);
        EXPECT_EQ(Text(), Txt({Ch("a"), Ch("f")}));
        EXPECT_EQ(g_eng.doc.wSelection, 1);
        EXPECT_EQ(g_eng.doc.hSelAnchor, hAnchor);
        EXPECT_EQ(g_eng.doc.hSavedInsertMark, hInsert);
    }
}

TEST_F(CodeLayerTest, RedrawFromTopReturnsTheCursorAndAsksForTheWholeWindow)
{
    Make({Ch("abc"), Ch("def")}, 1);
    g_eng.doc.bFmtFlags = 0;
    g_eng.redraw.flags = 0x80 | 0x10;
    EngRequestRedrawFromTop();
    EXPECT_EQ(Cursor(), 3u);
    // From 0x90 the bit 0x10 is dropped, 0x04 is raised and 0x80 is left alone, which gives 0x84.
    EXPECT_EQ(g_eng.redraw.flags, 0x84);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 0) << "the remembered cursor's marker is freed";
    // The request is global state and is taken back so that it does not outlive this test.
    g_eng.redraw.flags = 0;
}

}  // namespace

namespace {

TEST_F(CodeAtCursorTest, SkipCodeOrRunPassesOneCodeOrAWholeBracketRun)
{
    struct ROW {
        const char* name;
        // An initializer_list does not own its pieces. They live as long as the rows because each
        // row is initialised in place; assigning a list to a row later would leave it pointing at
        // pieces already destroyed.
        std::initializer_list<BYTES> parts;
        size_t iEnd;   // the piece the cursor stops before
    };
    // Br(0) opens, Br(1) closes and Br(2) counts as neither. In the long run the depth goes 1, 2,
    // 1, stays at 1 over the Br(2), and reaches 0 at the last Br(1), so the cursor stops before
    // piece 6. Starting on a closing bracket swaps the roles. An end index equal to the number of
    // pieces means the end of the text.
    const ROW rows[] = {
        {"a character", {Ch("a"), Ch("b")}, 1},
        {"a single mark bracket", {Br(2), Br(0), Ch("b")}, 1},
        {"an opening bracket and its run", {Br(0), Ch("a"), Br(0), Br(1), Br(2), Br(1), Ch("z")}, 6},
        {"a closing bracket opens a run the other way", {Br(1), Ch("a"), Br(0), Ch("z")}, 3},
        {"a run cut off by the end", {Br(0), Ch("ab")}, 2},
        {"a variable-length code", {W(0x10D4), Br(1)}, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.parts, 0);
        // Starting from 3 instead of 0 shows that the bytes passed are added to the caller's count
        // and do not replace it.
        WORD wLength = 3;
        EngSkipCodeOrRun16(&wLength);
        EXPECT_EQ(Cursor(), At(r.parts, r.iEnd));
        EXPECT_EQ(wLength, WORD(3 + At(r.parts, r.iEnd)));
    }
    Make({Ch("a")}, 1);
    WORD wLength = 7;
    EngSkipCodeOrRun16(&wLength);
    EXPECT_EQ(wLength, 7) << "nothing at the end of the text";
}

TEST_F(CodeAtCursorTest, AfterClosingDDMark)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        int nOut;
    };
    // The closing member carries no data of its own, so the opening member further back has to be
    // consulted: its first data word 33 makes the pair a mark, and 50 does not.
    const ROW rows[] = {
        {"closing member of a mark pair", {Ch("x"), W(0x00DD, 2, {33, 0}), Ch("a"), W(0x01DD, 3), Ch("y")}, 1},
        {"a skip code between", {Ch("x"), W(0x00DD, 2, {33, 0}), Ch("a"), W(0x01DD, 3), B(0x88), Ch("y")}, 1},
        {"pair that is no mark", {Ch("x"), W(0x00DD, 2, {50, 0}), Ch("a"), W(0x01DD, 3), Ch("y")}, 0},
        {"an opening member before the cursor", {Ch("x"), W(0x00DD, 2, {33, 0}), Ch("y")}, 0},
        {"a character before the cursor", {Ch("x"), Ch("y")}, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The cursor goes before the last piece, so what is tested is whatever stands in front of
        // the "y".
        const size_t iCursor = r.parts.size() - 1;
        Make(r.parts, iCursor);
        EXPECT_EQ(EngIsAfterClosingDDMark(), r.nOut);
        EXPECT_EQ(Cursor(), At(r.parts, iCursor)) << "the cursor returns";
        EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
    }
}

}  // namespace

namespace {

TEST(PfxRoutines, ReadPairTakesTheFirstPacketOfItsType)
{
    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    // The value 9 is there to be overwritten: the first word reads 0 after a failed call, so a
    // caller does not see an old value.
    WORD wFirst = 9;
    WORD wSecond = 9;
    EXPECT_EQ(PfxReadPair(pArea, 37, &wFirst, &wSecond), 1) << "no packet of the type";
    EXPECT_EQ(wFirst, 0);
    const DWORD dwShort = newPrefix(pArea, 37, 0, 5);
    ASSERT_NE(dwShort, 0u);
    EXPECT_EQ(PfxReadPair(pArea, 37, &wFirst, &wSecond), 1) << "too short for both words";
    // Giving the packet another type hides it from the next search for type 37, which would
    // otherwise find it before the new one. The loop does the same after each size.
    setPrefixType(pArea, dwShort, 38);
    // Six bytes are the least that hold both words, as the packet of 5 above was refused. The
    // larger sizes show that bytes beyond the sixth do not matter.
    for (LONG cb : {LONG(6), LONG(100), LONG(300)}) {
        SCOPED_TRACE(cb);
        const DWORD dwId = newPrefix(pArea, 37, 0, cb);
        ASSERT_NE(dwId, 0u);
        // The words start at byte 2, low byte first: 34 12 is 0x1234 and 78 56 is 0x5678. The
        // first two bytes are not part of either word.
        const BYTE ab[6] = {1, 2, 0x34, 0x12, 0x78, 0x56};
        ASSERT_EQ(writePrefixData(pArea, dwId, 0, ab, 6), 6);
        EXPECT_EQ(PfxReadPair(pArea, 37, &wFirst, &wSecond), 0);
        EXPECT_EQ(wFirst, 0x1234);
        EXPECT_EQ(wSecond, 0x5678);
        setPrefixType(pArea, dwId, 38);
    }
    freePrefixArea(pArea);
}

}  // namespace
