// The engine base's shared routines for the formatter, the display and the commands.
#include "boxes/linkedbox.h"
#include "engine/steptest.h"

#include "bars/barrefresh.h"
#include "boxes/delseams.h"
#include "support/currentbox.h"
#include "boxes/seams.h"
#include "core/app.h"
#include "core/idleseams.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "engine/liststep.h"
#include "platform/maker/dam/dam.h"
#include "display/viewstate.h"
#include "codes/styseams.h"
#include "engine/codeat.h"
#include "engine/fmtsupport.h"
#include "engine/pfxcache.h"
#include "engine/packchar.h"
#include "engine/pfxcontext.h"
#include "format/outlinelevels.h"
#include "platform/maker/wds/wds.h"
#include "frame/docwndrecord.h"
#include "frame/seams.h"
#include "merge/seams.h"
#include "platform/win/input.h"
#include "platform/win/winuser.h"
#include "tables/breaktests.h"
#include "tables/tblseams.h"

#include <cstring>
#include <functional>

namespace {

// These tests write to global records of the frame, the merge, the idle requests and the bars.
// TearDown clears them before the base class takes down the engine, so no test sees another's
// window record or requests.
class FmtSupportTest : public StepTest {
protected:
    void TearDown() override
    {
        g_frmSeams = {};
        // The record set by a test may be a local of its body, which is gone by now, so the
        // pointer to it has to go too.
        FrmSetCurDocWndInfo(nullptr);
        g_mrgSeams = {};
        g_appIdleRequests = {};
        g_barPropUpdate = BARPROPUPDATE{};
        StepTest::TearDown();
    }
};

// The answer is 0 when all parameters fit, otherwise the zero-based index of the first bad one
// plus 2: index 0 gives 2, index 3 gives 5, index 6 gives 8.
TEST_F(FmtSupportTest, ParamRanges)
{
    struct ROW { const char* name; std::vector<std::pair<UINT, LONG>> params; int want; };
    // Index 0 allows 0 to 0xFFFF, index 1 up to 15, indexes 2 and 3 up to 254. Index 6 allows up
    // to 14 and, beyond that, the listed values 36 and 165, so 15 fails although 36 passes.
    const ROW rows[] = {
        {"none given", {}, 0},
        {"all at their limits", {{0, 0xFFFF}, {1, 15}, {2, 254}, {3, 254}, {6, 14}}, 0},
        {"parameter 1 too large", {{0, 0x10000}}, 2},
        {"parameter 1 negative", {{0, -1}}, 2},
        {"parameter 2", {{1, 16}}, 3},
        {"parameter 3", {{2, 255}}, 4},
        {"parameter 4", {{3, -1}}, 5},
        {"the first failing one is named", {{1, 99}, {3, 999}}, 3},
        {"parameter 7 listed value 36", {{6, 36}}, 0},
        {"parameter 7 listed value 165", {{6, 165}}, 0},
        {"parameter 7 between", {{6, 15}}, 8},
        {"parameter 7 negative", {{6, -1}}, 8},
        {"a bad parameter 2 before parameter 7", {{1, 16}, {6, 15}}, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CQMToken tok(0x0001);
        // Seven parameters make index 6 exist. Those a row does not name are never set, and they
        // pass.
        ASSERT_EQ(tok.SetParamCount(7), 1);
        for (const auto& [i, l] : r.params)
            tok.SetParamInteger(i, l);
        EXPECT_EQ(TokCheckParamRanges(tok), r.want);
    }
}

TEST_F(FmtSupportTest, KindBitsAndPartners)
{
    BYTE rec[8] = {};
    // The index runs against the bits: kind 0 gives 2, kind 1 gives 1, kind 2 gives 0. Kinds 3 to
    // 7 have no index and throw with code 3.
    const int want[3] = {2, 1, 0};
    for (BYTE k = 0; k < 8; ++k) {
        SCOPED_TRACE(int(k));
        rec[6] = BYTE(0xF8 | k);   // only the low three bits count
        if (k < 3) {
            EXPECT_EQ(EngKindBitsToIndex(rec), want[k]);
            continue;
        }
        try {
            (void)EngKindBitsToIndex(rec);
            ADD_FAILURE() << "no exception";
        } catch (const CQuillmarkException& e) {
            EXPECT_EQ(e.GetCode(), 3);
        }
    }

    struct ROW { const char* name; BYTE bCode, bSub; int iKind; BYTE bWantCode, bWantSub; };
    // 0xF2 and 0xF3 change places, as do 0xFB and 0xFC, and their subgroup stays. Codes such as
    // 0xD4 and 0xDD keep the code and flip one subgroup bit chosen by the kind: 0x56 becomes 0x57
    // for kind 1, 0x08 becomes 0x0A for kind 2.
    const ROW rows[] = {
        {"attribute on", 0xF2, 0x07, 1, 0xF3, 0x07},
        {"attribute off", 0xF3, 0x07, 2, 0xF2, 0x07},
        {"0xFB", 0xFB, 0x00, 1, 0xFC, 0x00},
        {"0xFC", 0xFC, 0x00, 1, 0xFB, 0x00},
        {"kind 1 flips bit 0x01", 0xD4, 0x56, 1, 0xD4, 0x57},
        {"kind 1 back", 0xD4, 0x57, 1, 0xD4, 0x56},
        {"kind 2 flips bit 0x02", 0xDD, 0x08, 2, 0xDD, 0x0A},
        {"other kinds leave it", 0xDD, 0x08, 3, 0xDD, 0x08},
        {"a character", 0x41, 0x00, 1, 0x41, 0x00},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Both bytes are changed in place, so the routine works on copies and the row stays as it
        // was.
        BYTE c = r.bCode;
        BYTE s = r.bSub;
        EngCodePartner(&c, &s, r.iKind);
        EXPECT_EQ(c, r.bWantCode);
        EXPECT_EQ(s, r.bWantSub);
    }

    struct HAS { WORD w; int want; };
    // Each word has the code in its low byte and the subgroup in its high byte: 0x05D8 is code
    // 0xD8, subgroup 0x05. 0xF3 answers 1 although EngCodePartner turns it into 0xF2, so the two
    // routines cannot stand in for each other.
    for (const HAS& h : {HAS{0x05D8, 0}, HAS{0x00D9, 0}, HAS{0x07F2, 0}, HAS{0x00FB, 0}, HAS{0x00FC, 0},
                         HAS{0x00F3, 1}, HAS{0x5CD4, 0}, HAS{0x65D4, 0}, HAS{0x20D4, 1}, HAS{0x0041, 1},
                         HAS{0x01DF, 1}}) {
        SCOPED_TRACE(h.w);
        EXPECT_EQ(EngHasNoPartner(h.w), h.want);
    }
}

// Zero adds a level; any other value takes exactly one away, whatever its size or sign: -1 leads
// from 2 to 1, and 5 from 1 to 0. The counter lives on between calls, so the order of these lines
// matters.
TEST_F(FmtSupportTest, NestCounterNeverBelowZero)
{
    EXPECT_EQ(EngNestCounter(1), 0);
    EXPECT_EQ(EngNestCounter(0), 1);
    EXPECT_EQ(EngNestCounter(0), 2);
    EXPECT_EQ(EngNestCounter(-1), 1);
    EXPECT_EQ(EngNestCounter(5), 0);
    EXPECT_EQ(EngNestCounter(5), 0);
}

TEST_F(FmtSupportTest, PeekCodePair)
{
    Make({Ch("a"), W(0x20D4), F(0xF1, {1, 2, 3})}, 0);
    // Preset to a value that occurs nowhere in the text, so the zero subgroup of a character is
    // seen to be written.
    BYTE c = 0xEE, s = 0xEE;
    EXPECT_EQ(EngPeekCodePair(&c, &s), 0);
    EXPECT_EQ(c, 'a');
    EXPECT_EQ(s, 0);
    EngTextMoveForward(1);
    EXPECT_EQ(EngPeekCodePair(&c, &s), 0);
    EXPECT_EQ(c, 0xD4);
    EXPECT_EQ(s, 0x20);
    // The function code takes 5 bytes with its three data bytes, so this move ends exactly at the
    // end of the text, where there is nothing to peek at and the answer is 1.
    EngTextMoveForward(DWORD(W(0x20D4).size() + 5));
    EXPECT_EQ(EngPeekCodePair(&c, &s), 1);
}

// Each call returns the code after the cursor as a word and moves past it. A character comes back
// as itself, a code with its subgroup in the high byte.
TEST_F(FmtSupportTest, StepCodeQuick)
{
    const std::initializer_list<BYTES> parts = {Ch("a"), W(0x20D4), F(0xF1, {1, 2, 3}), W(0x05D4, 2)};
    Make(parts, 0);
    // Set beforehand so that the first step can be seen to clear it.
    g_eng.doc.bFmtFlags = kEngFmtReformat;
    EXPECT_EQ(EngStepCodeQuick(), 'a');
    EXPECT_EQ(Cursor(), At(parts, 1));
    EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtReformat, 0) << "the dirty range covers the cursor";
    EXPECT_EQ(EngStepCodeQuick(), 0x20D4);
    EXPECT_EQ(Cursor(), At(parts, 2));
    // With an undo change noted, stepping over the next code also sends notice 738 and moves the
    // start of the dirty range.
    g_eng.wUndoChange = 0x0400;
    // The high byte is the first data byte of the function code: 1 over 0xF1 gives 0x01F1.
    EXPECT_EQ(EngStepCodeQuick(), 0x01F1);
    EXPECT_EQ(Cursor(), At(parts, 3));
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{738});
    EXPECT_EQ(g_eng.doc.dwDirtyStart, EngTextCursorDistance() - 9) << "EngMarkDirty(10)";
    // A kind-2 code that the pair-matching test claims goes to the box engine's handler.
    g_fmt.bPairMatchClaims = 1;
    Calls();
    EXPECT_EQ(EngStepCodeQuick(), 0x05D4);
    EXPECT_EQ(Cursor(), At(parts, 4));
    // At the end of the text the answer is 0 and the cursor does not move, so a loop over codes
    // can stop on 0.
    EXPECT_EQ(EngStepCodeQuick(), 0) << "the end";
    EXPECT_EQ(Cursor(), At(parts, 4));
}

// The walk passes codes of no interest to tables and stops before the first one that counts, so
// the cursor is left in front of the code returned and not behind it.
TEST_F(FmtSupportTest, NextTableCode)
{
    // iAt is the index of the part in front of which the cursor must stop; an index equal to the
    // number of parts means the end of the text.
    struct ROW { const char* name; std::vector<BYTES> parts; WORD want; size_t iAt; };
    const ROW rows[] = {
        {"a character", {Ch("x")}, 'x', 0},
        {"0x87 is passed", {B(0x87), Ch("x")}, 'x', 1},
        {"a box code", {W(0x05D4), W(0x03DF)}, 0x03DF, 1},
        {"a listed word", {W(0x05D4), B(0x87), W(0x5ED4)}, 0x5ED4, 2},
        {"0xE1 range", {W(0x1FE1), W(0x2DE1)}, 0x2DE1, 1},
        {"nothing but passed codes", {W(0x05D4), B(0x87)}, 0, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BYTES text;
        DWORD dwAt = 0;
        for (size_t i = 0; i < r.parts.size(); ++i) {
            if (i == r.iAt)
                dwAt = DWORD(text.size());
            text.insert(text.end(), r.parts[i].begin(), r.parts[i].end());
        }
        // The loop ends before it reaches this index, so the offset of the end has to be taken
        // here.
        if (r.iAt == r.parts.size())
            dwAt = DWORD(text.size());
        MakeTextWith(text, 0);
        EXPECT_EQ(EngNextTableCode(), r.want);
        EXPECT_EQ(Cursor(), dwAt);
    }
}

TEST_F(FmtSupportTest, WorkBufferAndChangeTests)
{
    // Makes the next allocation on the engine's heap fail, to show that a failure returns 1 and
    // leaves the pointer null; the call after it succeeds.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngAllocWorkBuffer(), 1);
    EXPECT_EQ(g_eng.pWorkBuffer, nullptr);
    ASSERT_EQ(EngAllocWorkBuffer(), 0);
    BYTE* p = g_eng.pWorkBuffer;
    ASSERT_NE(p, nullptr);
    EXPECT_GE(HeapSize(EngHeap(), 0, p), SIZE_T(kEngWorkBufferSize));
    EXPECT_EQ(EngAllocWorkBuffer(), 0);
    EXPECT_EQ(g_eng.pWorkBuffer, p) << "made once";
    // Counted while the buffer exists, so freeing it has to lower the number by exactly one.
    const size_t cBlocks = PlatHeapBlockCount(EngHeap());
    EngFreeWorkBuffer();
    EXPECT_EQ(g_eng.pWorkBuffer, nullptr);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBlocks - 1);

    WORD wKept = 5;
    BYTE bOwner = 0;
    EXPECT_EQ(EngBoxChangeTest16(5, &wKept, &bOwner), 0);
    EXPECT_EQ(bOwner, 0);
    // A new value is stored in wKept and sets the owner's flag; the value returned is that flag.
    EXPECT_EQ(EngBoxChangeTest16(6, &wKept, &bOwner), 1);
    EXPECT_EQ(wKept, 6);
    EXPECT_EQ(bOwner, 1);
    DWORD dwKept = 7;
    bOwner = 0;
    EXPECT_EQ(EngBoxChangeTest32(7, &dwKept, &bOwner), 0);
    // 7 and 0x10007 have the same low 16 bits, so a comparison cut to a word would miss this
    // change.
    EXPECT_EQ(EngBoxChangeTest32(0x10007, &dwKept, &bOwner), 1);
    EXPECT_EQ(dwKept, 0x10007u);
    // The value has not changed this time, yet the answer is 1. The flag stays set until its owner
    // clears it, so the result means "changed since the flag was cleared" and not "changed by this
    // call".
    EXPECT_EQ(EngBoxChangeTest32(0x10007, &dwKept, &bOwner), 1) << "the owner's flag is still set";
}

// The result is the larger of two amounts, cut to the free width: a fraction of that width in
// 256ths and, when justifying, what the line lacks to four spaces.
TEST_F(FmtSupportTest, SpaceShare)
{
    g_fmt.settings.wMarginLeft = 1200;
    g_fmt.lRightLimit = 1200 + 2560;   // free width 2560
    g_fmt.spaceWidth = 100;
    struct ROW { const char* name; LONG lFraction; int bJustify; LONG lWidth; LONG want; };
    // With a free width of 2560, 26 gives 26 * 2560 / 256 = 260. A justified width of 150 lacks
    // 400 - 150 = 250 to four spaces of 100. With both, 260 wins over 400 - 300 = 100.
    const ROW rows[] = {
        {"a tenth", 26, 0, 0, 260},
        {"whole", 256, 0, 0, 2560},
        {"more than the free width is cut", 512, 0, 0, 2560},
        {"justifying a narrow line", 0, 1, 150, 250},
        {"justifying at four spaces", 0, 1, 400, 0},
        {"the larger of both", 26, 1, 300, 260},
        {"not justifying", 0, 0, 150, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FmtSpaceShare(r.lFraction, r.bJustify, r.lWidth), r.want);
    }
    g_fmt.lRightLimit = 1300;   // free width 100
    // Four spaces would ask for 400, but only 100 is free.
    EXPECT_EQ(FmtSpaceShare(0, 1, 0), 100) << "never more than the free width";
    // The limit now lies left of the margin at 1200. The free width would be negative, and the
    // answer is 0 instead.
    g_fmt.lRightLimit = 1000;
    EXPECT_EQ(FmtSpaceShare(256, 1, 0), 0) << "no free width";
}

// A box width comes from the box itself, from one of its two default widths, or from the room
// available. The result is 0 when a default width was used and 1 otherwise.
TEST_F(FmtSupportTest, BoxContentWidthAndSpacing)
{
    g_fmt.lAvailWidth = 7777;
    struct ROW { const char* name; BYTE bKind; BOXSIZEREC box; LONG want; int nWant; };
    // The box's first field is its own width, and any value but zero there wins. For kind 1 the
    // anchors 0x04 and 0x0C give the default of 22, while 0x08 alone takes the available 7777.
    const ROW rows[] = {
        {"own width", 3, {500, 1, 2, 1, 0}, 500, 1},
        {"kind 0 first", 0, {0, 11, 22, 0, 0}, 11, 0},
        {"kind 3 second", 3, {0, 11, 22, 1, 0}, 22, 0},
        {"kind 1 anchor 0x04", 1, {0, 11, 22, 0, 0x04}, 22, 0},
        {"kind 1 anchor 0x0C", 1, {0, 11, 22, 0, 0x0C}, 22, 0},
        {"kind 1 anchor 0x08", 1, {0, 11, 22, 0, 0x08}, 7777, 1},
        {"kind 4", 4, {0, 11, 22, 0, 0x04}, 7777, 1},
        {"other kinds", 2, {0, 11, 22, 0, 0}, 22, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Preset to a value no row expects, so a width that was not written would fail.
        LONG l = -1;
        EXPECT_EQ(BoxContentWidth(r.bKind, r.box, &l), r.nWant);
        EXPECT_EQ(l, r.want);
    }
    for (BYTE bKind = 0; bKind < 6; ++bKind) {
        SCOPED_TRACE(int(bKind));
        BOXSPACING sp{{1, 2, 3, 4}, {5, 6, 7, 8}};
        BoxAutoSpacing(&sp, 0, bKind);
        EXPECT_EQ(sp.alFirst[2], 3) << "not automatic: unchanged";
        BoxAutoSpacing(&sp, 1, bKind);
        // Automatic spacing puts 100 on all four first sides for kinds 1, 2 and 4 and 0 for the
        // others; the second four become 200 for every kind.
        const LONG lFirst = bKind == 1 || bKind == 2 || bKind == 4 ? 100 : 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(sp.alFirst[i], lFirst);
            EXPECT_EQ(sp.alSecond[i], 200);
        }
    }
}

// A box that takes the width at the cursor: a comment's layout overrides it; otherwise the
// column it stands in gives it, borders included, never narrower than a line's least room.
TEST_F(FmtSupportTest, ABoxWithoutItsOwnWidthTakesTheColumnsWidth)
{
    // The rows overwrite these three in the global formatter state, so they are kept here and put
    // back after the loop.
    const LONG lSavedAvail = g_fmt.lAvailWidth;
    const FMTAREA savedColumn = g_fmt.column;
    const LONG lSavedMinRoom = g_fmt.lMinRoom;
    struct ROW { const char* name; LONG lOverride, lRoom, lBorderL, lBorderR, lMinRoom, want; };
    // The override of 5000 wins over 7200 + 100 + 100 = 7400. Without one the room and both
    // borders add up: 7200 + 120 + 60 = 7380. A sum of 300 is raised to the least room of 720.
    const ROW rows[] = {
        {"the override holds", 5000, 7200, 100, 100, 0, 5000},
        {"the column's room and borders", 0, 7200, 120, 60, 0, 7380},
        {"a column without borders", 0, 9600, 0, 0, 0, 9600},
        {"a narrow column gives a line's least room", 0, 300, 0, 0, 720, 720},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.lAvailWidth = r.lOverride;
        g_fmt.column.lRoom = r.lRoom;
        g_fmt.column.lBorderLeft = r.lBorderL;
        g_fmt.column.lBorderRight = r.lBorderR;
        g_fmt.lMinRoom = r.lMinRoom;
        EXPECT_EQ(FmtAvailableWidth(), r.want);
        LONG l = -1;
        // The same rule reached through the box: kind 4 with no width of its own must ask for the
        // available width and ignore the defaults 11 and 22.
        EXPECT_EQ(BoxContentWidth(4, BOXSIZEREC{0, 11, 22, 0, 0}, &l), 1);
        EXPECT_EQ(l, r.want) << "a box in an in-line context";
    }
    g_fmt.lAvailWidth = lSavedAvail;
    g_fmt.column = savedColumn;
    g_fmt.lMinRoom = lSavedMinRoom;
}

// Windows that count the follow-the-insertion-point messages they get, and the last to get one.
int g_cFollow = 0;
HWND g_hFollowed = nullptr;
// Counts only message 0x80E and still passes every message on. The default procedure has to see
// the creation messages, or CreateWindowA would fail.
LRESULT CALLBACK FollowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == 0x80E) {
        ++g_cFollow;
        g_hFollowed = hWnd;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Walks through the conditions under which EngAfterCommandCodes does nothing, then through what it
// requests, how it keeps the blank-document flag, and whom it tells about the insertion point. The
// steps build on each other: the window record set up near the top serves all that follow.
TEST_F(FmtSupportTest, AfterCommandCodes)
{
    Make({Ch("abc")}, 1);
    // The routine writes only 0 or 1 here, so a 7 that is still there proves that it was not
    // touched.
    g_eng.bBlankDoc = 7;
    EngAfterCommandCodes();
    EXPECT_FALSE(g_appIdleRequests.fContextChanged) << "no window record: nothing";
    EXPECT_EQ(g_eng.bBlankDoc, 7);

    DOCWNDINFO info{};
    VIEWSTATE view{};
    info.view = &view;
    FrmSetCurDocWndInfo(&info);
    {
        // The application object lives in its own block, so its note of a caught exception is gone
        // before the calls that must do their work.
        CQMApp app;
        app.m_bEngineExceptionCaught = TRUE;
        EngAfterCommandCodes();
        EXPECT_FALSE(g_appIdleRequests.fContextChanged) << "after an engine exception: nothing";
    }
    Calls();
    // Together with a text that is not empty, this makes the document count as not blank, even
    // though the line has no characters yet.
    g_fmt.lineChars = 0;
    g_eng.fRevealNotice = 1;
    EngAfterCommandCodes();
    EXPECT_TRUE(g_appIdleRequests.fContextChanged);
    EXPECT_TRUE(g_appIdleRequests.fAppBarBoxes);
    EXPECT_TRUE(g_appIdleRequests.fBars);
    EXPECT_TRUE(g_appIdleRequests.fCommandStates);
    EXPECT_TRUE(g_barPropUpdate.fChanged);
    EXPECT_TRUE(g_appIdleRequests.fEmbeddedPart);
    EXPECT_EQ(g_eng.bBlankDoc, 0) << "the text is not blank";
    EXPECT_EQ(g_eng.fRevealNotice, 0) << "the reveal-codes pane was told: the window shows no codes";

    MakeTextWith(BYTES{}, 0);
    EngAfterCommandCodes();
    EXPECT_EQ(g_eng.bBlankDoc, 1) << "an empty text";
    // The text is still empty, but a line with positions is enough for the document not to be
    // blank.
    g_fmt.cLineFirstPos = 3;
    EngAfterCommandCodes();
    EXPECT_EQ(g_eng.bBlankDoc, 0) << "a line with positions";
    g_eng.bBlankDoc = 9;
    // A made-up handle will do, because the test only needs some window to be marked as being
    // destroyed. It is taken back straight after the call.
    FrmSetDestroyingDocWnd(reinterpret_cast<HWND>(1));
    EngAfterCommandCodes();
    FrmSetDestroyingDocWnd(nullptr);
    EXPECT_EQ(g_eng.bBlankDoc, 9) << "left alone while a window is destroyed";

    // During a merge in a view of kind 7 the cursor is clamped once.
    Calls();
    // The merge alone does not clamp the cursor: the first call runs with the view kind still
    // zero, the second with kind 7, and only one clamp is expected from the two.
    g_mrgSeams.wState = 1;
    EngAfterCommandCodes();
    view.wKind = 7;
    EngAfterCommandCodes();
    std::vector<std::string> c = Calls();
    EXPECT_EQ(std::count(c.begin(), c.end(), "MrgClampCursorToMark"), 1);

    // With facing pages the active page window (the one the view record looks at) is told to
    // follow the insertion point; the frame, which has no handler for it, is not.
    WNDCLASSA wc{};
    wc.lpfnWndProc = FollowProc;
    wc.lpszClassName = "QmFollowTest";
    RegisterClassA(&wc);
    HWND hFrame = CreateWindowA("QmFollowTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND hPage = CreateWindowA("QmFollowTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hFrame, nullptr);
    ASSERT_NE(hPage, nullptr);
    // Frame and page share one window procedure, so a message to either would be counted, and
    // g_hFollowed tells which one got it.
    info.frameWnd = hFrame;
    view.hWnd = hPage;
    g_cFollow = 0;
    EngAfterCommandCodes();
    // Both windows are known by now, but without a facing-pages record neither is told.
    EXPECT_EQ(g_cFollow, 0);
    info.facingPages = reinterpret_cast<FACINGSTATE*>(&view);   // any record: only its presence counts
    g_hFollowed = nullptr;
    EngAfterCommandCodes();
    EXPECT_EQ(g_cFollow, 1);
    EXPECT_EQ(g_hFollowed, hPage);
    // Cleared first, so that the view record never holds the handle of a destroyed window.
    view.hWnd = nullptr;
    DestroyWindow(hPage);
    DestroyWindow(hFrame);
}

}  // namespace

namespace {

// A style code listing style w, with checksum 0x1234 and number k in its data.
BYTES StyleCode(WORD w, BYTE k, BYTE bSub = 0)
{
    const WORD ids[1] = {w};
    // The checksum is stored low byte first, so 0x34, 0x12 reads as 0x1234. The number is the
    // third byte, the one CodeK reads back.
    const BYTE data[3] = {0x34, 0x12, k};
    // A style of 0 makes a code without an id list, which is how these tests write "no style".
    VARCODEDEF def{0xDD, bSub, BYTE(w != 0 ? kVarFlagHasIds : 0)};
    def.pIds = w != 0 ? ids : nullptr;
    def.nIds = w != 0 ? 1 : 0;
    def.pData = data;
    def.cbData = 3;
    return EngVarCodeMake(def);
}

// Adds a prefix area, bound to the cache readers, in which tests place style packets, and clears
// the outline state on both sides of each test. MakeCode puts one code into the text and decodes
// it; CodeId and CodeK then read it through the decoded pointers.
class StyleCodeTest : public FmtSupportTest {
protected:
    void SetUp() override
    {
        FmtSupportTest::SetUp();
        ClearOutline();
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        // Lookups of styles go through the cache readers, so they find packets of this area only
        // once it is bound.
        PfxBindCacheReaders(m_pArea);
    }
    void TearDown() override
    {
        // Unbound before it is freed, so that the readers never point at a freed area.
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pArea);
        ClearOutline();
        FmtSupportTest::TearDown();
    }
    // An empty prefix area in place of the one bound.
    void FreshArea()
    {
        // The same order as in TearDown: unbind, free, make, bind. A new area also starts its
        // packet ids again, which rows that expect packet 1 depend on.
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pArea);
        m_pArea = newPrefixArea();
        PfxBindCacheReaders(m_pArea);
    }
    // No current outline definition and no known system styles.
    static void ClearOutline()
    {
        g_eng.wCurOutline = 0;
        g_eng.bCurOutlineFlags = 0;
        std::memset(g_eng.awCurOutlineIds, 0, sizeof g_eng.awCurOutlineIds);
        g_eng.wCurOutlineId9 = 0;
        g_eng.wSysStyle18 = g_eng.wSysStyle34 = g_eng.wSysStyle35 = 0;
    }
    // A style packet named by the packed system number; its id.
    WORD SystemStyle(UINT uNumber)
    {
        BYTE ab[4];
        // A system style is recognised by a packed number in place of a name; the two packed bytes
        // go to offsets 32 and 33 of the packet.
        EngPackCharCode(uNumber, ab);
        BYTE data[36] = {};
        data[32] = ab[0];
        data[33] = ab[1];
        const DWORD id = newPrefix(m_pArea, '0', 0, 0);
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, data, LONG(sizeof data)), LONG(sizeof data));
        return WORD(id);
    }
    PFXAREA* m_pArea = nullptr;
    // Puts the code into a text (after "x" when bAfterText) and decodes it.
    void MakeCode(const BYTES& code, bool bAfterText)
    {
        if (bAfterText)
            Make({Ch("x"), code}, 1);
        else
            Make({code}, 0);
        // The decoded pointers belong to the text just made, so every new text has to be decoded
        // again before the helpers below are used.
        BYTE c = 0, s = 0;
        DWORD cb = 0;
        ASSERT_EQ(EngCodeDecode(&c, &s, &cb, &m_pData, &m_pContent), 0);
    }
    // The code after the cursor now: its listed id and its number k.
    WORD CodeId() const { return WORD(m_pData[2] | (m_pData[3] << 8)); }
    // Offset 2 follows the two checksum bytes written by StyleCode.
    BYTE CodeK() const { return m_pContent[2]; }
    BYTE* m_pData = nullptr;
    BYTE* m_pContent = nullptr;
};

// Checks which style and number a style code ends up with. The answer is 0 when the code has no
// usable style, 1 when it was settled here, and 2 when it was passed to the formatter's outline
// hook. A number of 0xFF means none.
TEST_F(StyleCodeTest, Resolve)
{
    // w and k go into the code, wWantId and bWantK are read back from it afterwards. A
    // bOutlineState of 0x04 hands outline levels to the formatter.
    struct ROW {
        const char* name;
        WORD w; BYTE k; bool bAfterText; BYTE bOutlineState;
        std::function<void()> setup;
        int want; WORD wWantId; BYTE bWantK; const char* pszCall;
    };
    // In the first row style 10 is entry 3 of the outline, so the code gets number 3. A number
    // above 8 uses the ninth entry: 12 takes id 77 from wCurOutlineId9 but is itself kept. Number
    // 35 is dropped after text, yet resolves to style 44 when only codes come before it.
    const ROW rows[] = {
        {"no number: the outline level whose entry is w", 10, 0xFF, true, 0,
         [] { g_eng.wCurOutline = 1; g_eng.awCurOutlineIds[3] = 10; }, 1, 10, 3, nullptr},
        {"no number: an empty level standing for w's system number", 1, 0xFF, true, 0,
         // Levels of flags 0x60 stand for the system styles 52 on: level 5 for 57, packet 1.
         [this] { g_eng.wCurOutline = 1; g_eng.bCurOutlineFlags = 0x60;
                  // 57 is 52 + 5, so level 5 stands for it. The packet made here is the first in a
                  // new area and gets id 1, the style the code lists.
                  SystemStyle(57); }, 1, 1, 5, nullptr},
        {"no number and no level", 10, 0xFF, true, 0, [] {}, 1, 10, 0xFF, nullptr},
        {"no number while levels go to the formatter", 10, 0xFF, true, 0x04,
         [] { g_eng.wCurOutline = 1; g_eng.awCurOutlineIds[3] = 10; }, 1, 10, 0xFF, nullptr},
        {"a level goes to the formatter's outline hook", 10, 2, true, 0x04, [] {}, 2, 10, 2, "FmtOutlineHook"},
        {"a numbered style after text loses its number", 10, 35, true, 0,
         [] { g_eng.wSysStyle35 = 44; }, 1, 10, 0xFF, nullptr},
        {"a numbered style after codes only is resolved", 10, 35, false, 0,
         [] { g_eng.wSysStyle35 = 44; }, 1, 44, 35, nullptr},
        {"a system style the document has is found by its name", 10, 40, false, 0,
         [this] { SystemStyle(40); }, 1, 1, 40, nullptr},
        {"a level above 8 counts as 8", 10, 12, true, 0,
         [] { g_eng.wCurOutline = 1; g_eng.wCurOutlineId9 = 77; }, 1, 77, 12, nullptr},
        {"a missing system style is built: packet 1", 10, 24, true, 0, [] {}, 1, 1, 24, nullptr},
        {"a style that cannot be created loses its number", 10, 130, true, 0, [] {}, 1, 10, 0xFF, nullptr},
        {"an empty level without a system number", 10, 4, true, 0, [] {}, 1, 10, 0xFF, nullptr},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The order counts: outline and area are emptied first, because the row's setup then fills
        // in ids and creates packets in the new area.
        ClearOutline();
        FreshArea();
        r.setup();
        g_eng.bOutlineState = r.bOutlineState;
        MakeCode(StyleCode(r.w, r.k), r.bAfterText);
        Calls();
        // Both pointers are passed by address, and the checks below read through them as the call
        // leaves them.
        EXPECT_EQ(EngStyleCodeResolve(&m_pData, &m_pContent), r.want);
        EXPECT_EQ(CodeId(), r.wWantId);
        EXPECT_EQ(CodeK(), r.bWantK);
        const std::vector<std::string> c = Calls();
        // A null name means that the row makes no claim about calls.
        if (r.pszCall != nullptr) {
            EXPECT_NE(std::find(c.begin(), c.end(), r.pszCall), c.end());
        }
    }
    g_eng.bOutlineState = 0;
    MakeCode(StyleCode(0, 0xFF), true);
    EXPECT_EQ(EngStyleCodeResolve(&m_pData, &m_pContent), 0) << "no style listed";

    // A code whose data cannot hold the number is damaged: nothing is read or changed.
    VARCODEDEF def{0xDD, 0, kVarFlagHasIds};
    const WORD ids[1] = {10};
    // Two bytes hold the checksum and leave no room for the number.
    const BYTE data[2] = {0x34, 0x12};
    def.pIds = ids;
    def.nIds = 1;
    def.pData = data;
    def.cbData = 2;
    g_eng.wCurOutline = 1;
    // Style 10 is made an outline entry, so a routine that went on in spite of the short data
    // would find a level and answer 1.
    g_eng.awCurOutlineIds[0] = 10;
    MakeCode(EngVarCodeMake(def), true);
    EXPECT_EQ(EngStyleCodeResolve(&m_pData, &m_pContent), 0);
    EXPECT_EQ(CodeId(), 10);
}

// The answer is 0 for a style that has not changed, 1 for one that has, and 2 when the caller has
// to carry out the action stored in iAction.
TEST_F(StyleCodeTest, Action)
{
    struct ROW {
        const char* name;
        BYTE bSub; BYTE k; BYTE bStyleState; BYTE bOutlineState; int iChanged; BYTE bKind;
        int want; int wantAction;
    };
    // The waiting state and the outline level are looked at before the checksum: both rows have a
    // matching cached style and still give an action. For a changed style in subgroup 2 the kind
    // decides, since kind 1 gives action 2 while kind 2 counts as plainly changed.
    const ROW rows[] = {
        {"style codes wait", 0, 0xFF, 0x01, 0, 0, 0, 2, 1},
        {"a level for the formatter", 0, 3, 0, 0x04, 0, 0, 2, 5},
        {"unchanged", 0, 0xFF, 0, 0, 0, 0, 0, 0},
        {"changed", 0, 0xFF, 0, 0, 1, 1, 1, 0},
        {"changed, subgroup 2 of another kind", 2, 0xFF, 0, 0, 1, 1, 2, 2},
        {"changed, subgroup 2 of kind 2", 2, 0xFF, 0, 0, 1, 2, 1, 0},
        {"no cache entry, kind 5", 0, 0xFF, 0, 0, 2, 5, 2, 1},
        {"no cache entry, other kind", 0, 0xFF, 0, 0, 2, 3, 2, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.bStyleState = r.bStyleState;
        g_eng.bOutlineState = r.bOutlineState;
        // The style 10 as the rows want it: cached with the code's checksum 0x1234 (0), cached
        // with another (1), or without a packet, its kind from the styles subsystem (2).
        PFXAREA* pArea = newPrefixArea();
        ASSERT_NE(pArea, nullptr);
        if (r.iChanged != 2) {
            BYTE style[34] = {};
            // The packet has the style's kind at offset 26 and its checksum, low byte first, at 28
            // and 29.
            style[26] = r.bKind;
            // 0x34 gives 0x1234, the checksum in the code; 0x99 gives 0x1299, which counts as
            // changed.
            style[28] = r.iChanged == 0 ? 0x34 : 0x99;
            style[29] = 0x12;
            // The packet has to have id 10, the style listed in the code, so the id is forced and
            // not left to the area to hand out.
            ASSERT_EQ(forceNewPrefix(pArea, 10, '0', 0, 0), 10u);
            ASSERT_EQ(writePrefixData(pArea, 10, 0, style, sizeof style), LONG(sizeof style));
        }
        // Takes the place of the fixture's area for this row, so that only this packet, or none,
        // can be found.
        PfxBindCacheReaders(pArea);
        g_bStySeamStyleKind = r.bKind;
        MakeCode(StyleCode(10, r.k, r.bSub), true);
        // No row expects -1, so an action that was not stored would fail, also where 0 is wanted.
        int iAction = -1;
        EXPECT_EQ(EngStyleCodeAction(&m_pData, &m_pContent, &iAction), r.want);
        EXPECT_EQ(iAction, r.wantAction);
        PfxBindCacheReaders(nullptr);
        freePrefixArea(pArea);
        g_bStySeamStyleKind = 0;
    }
    g_fmt.bStyleState = 0;
    g_eng.bOutlineState = 0;
    MakeCode(StyleCode(0, 0xFF), true);
    int iAction = -1;
    EXPECT_EQ(EngStyleCodeAction(&m_pData, &m_pContent, &iAction), 2);
    EXPECT_EQ(iAction, 1) << "no style: action 1";
}

}  // namespace

namespace {

// First the two ways to read a marker's offset, then the report of which end of the selection
// comes first, using the same two markers in changing roles.
TEST_F(FmtSupportTest, MarkOffsetsAndSelectionOrder)
{
    MakeTextWith(Ch("abcdefghij"), 3);
    const BYTE hAt3 = EngMarkSave();
    EngTextMoveForward(4);
    const BYTE hAt7 = EngMarkSave();
    EXPECT_EQ(EngMarkOffset(hAt3), 3);
    EXPECT_EQ(EngMarkOffset(hAt7), 7);
    EXPECT_EQ(EngMarkOffset(kEngMarkNone), -1);
    // EngMarkOffset refuses a marker that belongs to another text; EngMarkOffsetAlt does not look
    // at the text and still answers 7.
    EngMarkSlot(hAt7)->wTextId = 5;
    EXPECT_EQ(EngMarkOffset(hAt7), -1) << "another text";
    EXPECT_EQ(EngMarkOffsetAlt(hAt7), 7);
    // Put back, because the marker is needed as a valid one below.
    EngMarkSlot(hAt7)->wTextId = 0;

    // The insertion point is at 3 and the anchor at 7, so the report is 1 once a selection exists.
    // With the roles exchanged it becomes 0.
    g_eng.doc.hSavedInsertMark = hAt3;
    g_eng.doc.hSelAnchor = hAt7;
    EngReportSelectionOrder();
    EXPECT_TRUE(Calls().empty()) << "no selection";
    g_eng.doc.wSelection = 1;
    EngReportSelectionOrder();
    EXPECT_EQ(EngSeamCalls().back().lValue, 1) << "the anchor after the insertion point";
    g_eng.doc.hSavedInsertMark = hAt7;
    g_eng.doc.hSelAnchor = hAt3;
    EngReportSelectionOrder();
    EXPECT_EQ(EngSeamCalls().back().lValue, 0);
    g_eng.doc.hSelAnchor = hAt7;
    EngReportSelectionOrder();
    EXPECT_EQ(EngSeamCalls().back().lValue, 1) << "at the insertion point counts as after";
}

// The marker is made at offset 4 on the first call. After a move of 3 the second call puts the
// same marker at 7, so the handle kept in the document stays valid and no second one is used up.
TEST_F(FmtSupportTest, KeepInsertionMark)
{
    MakeTextWith(Ch("abcdefghij"), 4);
    g_eng.doc.hSavedInsertMark = kEngMarkNone;
    EngKeepInsertionMark(0);
    const BYTE h = g_eng.doc.hSavedInsertMark;
    ASSERT_NE(EngMarkSlot(h), nullptr) << "made when there is none";
    EXPECT_EQ(EngMarkOffset(h), 4);
    EngTextMoveForward(3);
    Calls();
    EngKeepInsertionMark(0x04);
    EXPECT_EQ(g_eng.doc.hSavedInsertMark, h) << "the same marker moves";
    EXPECT_EQ(EngMarkOffset(h), 7);
    EXPECT_EQ(Cursor(), 7u);
}

TEST_F(FmtSupportTest, EditableStateAndLookups)
{
    struct ROW { WORD wState; WORD wTable; int want; };
    // State 10 is editable only for some values of the table editor's mode: 1 allows it, 2 does
    // not.
    for (const ROW& r : {ROW{0, 0, 0}, ROW{16, 0, 0}, ROW{1, 0, 1}, ROW{10, 1, 1}, ROW{10, 2, 0}}) {
        // Makes one number of both values, so a failure in state 10 with mode 2 shows as 1002.
        SCOPED_TRACE(r.wState * 100 + r.wTable);
        g_eng.doc.wEditState = r.wState;
        g_wTblEditorMode = r.wTable;
        EXPECT_EQ(EngIsEditableState(), r.want);
    }
    // The fixture does not reset this global, so it is done here.
    g_wTblEditorMode = 0;

    int i = 0;
    // 0 means found, with the position in i; 1 means that the code or the subcode is not listed.
    EXPECT_EQ(FmtSubCodeLookup(0xE2, 0x0C, &i), 0);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(FmtSubCodeLookup(0xE2, 0x0D, &i), 1);
    EXPECT_EQ(FmtSubCodeLookup(0x85, 0, &i), 1);

    struct BOXROW { const char* name; WORD wEdit; BOXLINESTATE box; WORD wOld; int want; BYTE bPendingAfter; };
    // The three box values are the pending byte, the mode and the field. In state 10 the test
    // clears bit 0x80 and keeps the others, so 0x81 becomes 0x01. The pending row answers 0 once;
    // what it leaves behind is the second row, which answers 1. In state 9 the bit is not touched.
    const BOXROW rows[] = {
        {"another editing state", 9, {0x80, 2, 5}, 5, 0, 0x80},
        {"mode 2, unchanged", 10, {0x00, 2, 5}, 5, 1, 0x00},
        {"mode 3 with other bits", 10, {0x01, 0x07, 5}, 5, 1, 0x01},
        {"the field changed", 10, {0x81, 2, 6}, 5, 0, 0x01},
        {"pending", 10, {0x80, 2, 5}, 5, 0, 0x00},
        {"mode 1", 10, {0x80, 1, 5}, 5, 0, 0x00},
    };
    for (const BOXROW& r : rows) {
        SCOPED_TRACE(r.name);
        BOXLINESTATE b = r.box;
        EXPECT_EQ(BoxTextLineTest(&b, r.wEdit, r.wOld), r.want);
        EXPECT_EQ(b.bPending, r.bPendingAfter);
    }
}

// Each flag adds the value to its own totals. The widths flag alone feeds two of them, so {0, 0,
// 0, 5, 5, 0, 0} comes from a single bit.
TEST_F(FmtSupportTest, MeasureTotalsAndCentring)
{
    struct ROW { WORD wFlags; FMTMEASURETOTALS want; };
    const ROW rows[] = {
        {0, {}},
        {kFmtMeasureSpacing, {5, 0, 0, 0, 0, 0, 0}},
        {kFmtMeasureLeading | kFmtMeasureHeight, {0, 5, 5, 0, 0, 0, 0}},
        {kFmtMeasureWidths, {0, 0, 0, 5, 5, 0, 0}},
        {kFmtMeasureCount1 | kFmtMeasureCount2, {0, 0, 0, 0, 0, 5, 5}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wFlags);
        FMTMEASURETOTALS t{};
        FmtLineMeasureAdd(&t, r.wFlags, 5);
        // Comparing the whole record also catches a value added to a total whose flag was not set.
        EXPECT_EQ(std::memcmp(&t, &r.want, sizeof t), 0);
    }
    EXPECT_EQ(FmtCenterOffset({100, 1000, 400, 0}), 100);
    // The spare room is halved and added to the left edge: 100 + (1000 - 400) / 2 = 400.
    EXPECT_EQ(FmtCenterOffset({100, 1000, 400, kFmtBoxCentred}), 400);
    // Not cut at zero: 100 + (400 - 1000) / 2 = -200, so wide content sticks out evenly on both
    // sides.
    EXPECT_EQ(FmtCenterOffset({100, 400, 1000, kFmtBoxCentred}), -200) << "content wider than its room";
}

}  // namespace

namespace {

// The count starts from the current row and adds the row ends that follow, up to the table's end.
// Whatever stands between an opening bracket and the closing one with the same number is passed
// over, as are disabled codes.
TEST_F(FmtSupportTest, CountTableRowsPassesBracketRunsAndDisabledCodes)
{
    // Row ends in the short form and in the long form of group 0xD0 (index 11); the table's end.
    const BYTES row = B(TableBreakByte(0x30));
    const BYTES rowLong = W(0x0BD0);
    const BYTES end = B(TableBreakByte(0x70));
    // Both tests answer 0 for "yes". They confirm that the bytes built above are what the routine
    // looks for, so a wrong count cannot come from wrong input.
    ASSERT_EQ(TblIsNotRowBreak(0x0BD0), 0);
    ASSERT_EQ(TblIsNotTableEnd(end[0]), 0);
    // The run opened with 7 is not closed by the bracket numbered 9, so the long row end after
    // that one is passed too. The row end behind the table's end does not count either.
    const BYTES text = Txt({Ch("a"), row, Br(0, 7), row, Br(1, 9), rowLong, Br(1, 7), W(0x0BD0, kVarFlagDisabled),
                            rowLong, Ch("c"), end, row, Ch("d")});
    MakeTextWith(text, 0);
    // The cursor is taken to be in row 2, so the two countable row ends make 2 + 2 = 4.
    g_eng.cell.wRow = 2;
    EXPECT_EQ(EngCountTableRows(), 0) << "without the table option";
    EXPECT_EQ(EngRowBreaksToTableEnd(0), 2) << "the row breaks alone, whatever the option";
    g_eng.bTableOption = 1;
    EXPECT_EQ(EngCountTableRows(), 4) << "the first row end and the one after the disabled code";
    // The walk through the table must not move the insertion point.
    EXPECT_EQ(Cursor(), 0u);

    // An end code inside a bracket run, or disabled, does not end the count.
    MakeTextWith(Txt({row, Br(0, 3), end, Br(1, 3), W(0x11D0, kVarFlagDisabled), row, Ch("d")}), 0);
    // Both ends are passed over, so the row ends on either side count: 2 + 2 = 4.
    EXPECT_EQ(EngCountTableRows(), 4);

    BYTES damaged = rowLong;
    damaged[kVarOffSize] = 3;   // a size below any code's
    MakeTextWith(Txt({row, damaged, row}), 0);
    // Without a usable size the next code cannot be found, so the walk stops there with 2 + 1 = 3.
    EXPECT_EQ(EngCountTableRows(), 3) << "a damaged code ends the count";
    MakeTextWith(Txt({Ch("a"), Br(0, 7), row}), 0);
    // The bracket is never closed, so the row end behind it belongs to the run and only the
    // current row is left.
    EXPECT_EQ(EngCountTableRows(), 2) << "an open run to the end";
    g_eng.bTableOption = 0;
}

}  // namespace

namespace {

// The two walks only test what lies beside the cursor and go back, answering 1. The exception is a
// walk that enters a paired region: it answers 0 and the cursor stays, because going back would no
// longer fit the pair depth.
TEST_F(FmtSupportTest, SkipOverAttributeCodes)
{
    const std::initializer_list<BYTES> plain = {Ch("a"), F(0xF2, {1}), F(0xF3, {2}), W(0x2AD4), Ch("b")};
    Make(plain, 1);
    EXPECT_EQ(EngSkipForwardOverAttrs(), 1);
    EXPECT_EQ(Cursor(), At(plain, 1)) << "back where it started";
    Make(plain, 4);
    EXPECT_EQ(EngSkipBackOverAttrs(), 1);
    EXPECT_EQ(Cursor(), At(plain, 4));

    // A paired region entered on the way: the cursor stays where the walk stopped.
    const std::initializer_list<BYTES> paired = {Ch("a"), F(0xF2, {1}), W(0x20E1, kVarKindPairOpen), Ch("b")};
    Make(paired, 1);
    // Starts at zero, so any other value afterwards comes from the pair code that was passed.
    g_eng.wPairDepth = 0;
    EXPECT_EQ(EngSkipForwardOverAttrs(), 0);
    EXPECT_EQ(Cursor(), At(paired, 3));
    EXPECT_NE(g_eng.wPairDepth, 0);

    EXPECT_EQ(EngCurrentObjectFlag(), 0) << "no box record";
    {
        // The box is current only inside this block; the last check of the test relies on that.
        const TestCurrentBox current(0x09);
        EXPECT_EQ(EngCurrentObjectFlag(), 1);
    }
    {
        // 0x08 differs from 0x09 only in bit 0x01, so that bit is the one reported.
        const TestCurrentBox current(0x08);
        EXPECT_EQ(EngCurrentObjectFlag(), 0);
    }
    EXPECT_EQ(EngCurrentObjectFlag(), 0);
}

}  // namespace

namespace {

using PageRecordTest = FmtSupportTest;

// Without a page laid out the formatting runs to the end of the text; a waiting key stops it
// first when asked to (the pages reached are tested where documents are formatted into pages).
TEST_F(PageRecordTest, FormatToPageStopsAtTheEndOrForAKey)
{
    // The results tell why the formatting stopped: 1 at the end of the text, 2 because of a
    // waiting key.
    MakeTextWith(Ch("abc"), 1);
    EXPECT_EQ(FmtFormatToPage(1, 0), 1) << "the text ends first";
    EXPECT_EQ(Cursor(), 3u);

    // A waiting key stops the formatting before it moves.
    HWND h = CreateWindowExA(0, "STATIC", "k", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    // Keys go to the window with the focus, so without this the key pressed below would not wait
    // in this thread's queue.
    SetFocus(h);
    MakeTextWith(Ch("abc"), 1);
    InputKeyPress('A');
    EXPECT_EQ(FmtFormatToPage(9, 1), 2);
    // The cursor has not left its place, so the key is looked for before the first step.
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(FmtFormatToPage(9, 0), 1) << "without the stop the key does not count";
    MSG msg;
    // The key was only looked at and is still waiting; it is removed so that it cannot stop the
    // formatting in a later test.
    while (PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    DestroyWindow(h);
}

}  // namespace

namespace {

TEST_F(FmtSupportTest, BoxOffsetAndLineRightEdge)
{
    // On its own this box is centred at 100 + (1000 - 400) / 2 = 400. The extra 50 is added only
    // in context kinds 1, 2 and 14.
    const FMTBOXREC rec{100, 1000, 400, kFmtBoxCentred};
    struct ROW { WORD wKind; LONG want; };
    for (const ROW& r : {ROW{0, 400}, ROW{1, 450}, ROW{2, 450}, ROW{14, 450}, ROW{3, 400}}) {
        SCOPED_TRACE(r.wKind);
        g_eng.doc.wContextKind = r.wKind;
        EXPECT_EQ(FmtBoxOffset(rec, 50), r.want);
    }
    // Back to the neutral kind before the line's edge is tested.
    g_eng.doc.wContextKind = 0;

    // The running width is a position on the page: 3000 past a line starting at 1200.
    g_fmt.xLineLeft = 1200;
    g_fmt.lineWidth = 1200 + 3000;
    g_fmt.lineSpaceWidth = 240;   // the spaces passed, whose widths the running width holds
    g_fmt.lRightLimit = 9600;
    // Adding the 240 of the spaces again would give 4440.
    EXPECT_EQ(FmtLineRightEdge(), 4200) << "the spaces are not counted twice";
    g_fmt.lineWidth = 9700;
    EXPECT_EQ(FmtLineRightEdge(), 9600) << "limited by the line's limit while no margins are set";
    g_fmt.wColLeft = 1200;
    g_fmt.wColRight = 10200;
    // The same width was cut to 9600 a moment ago; now the right margin of 10200 is the bound, and
    // 9700 fits.
    EXPECT_EQ(FmtLineRightEdge(), 9700) << "the right margin, not the line's limit, when margins are set";
    g_fmt.lineWidth = 10300;
    EXPECT_EQ(FmtLineRightEdge(), 10200) << "limited by the right margin";
}

}  // namespace

namespace {

// Tests whether a place counts as hypertext: by the box being edited, by the link state at the
// cursor, by a linked box code at the saved insertion point, or by the counts of link codes
// passed.
TEST_F(FmtSupportTest, AtHypertext)
{
    struct ROW {
        const char* name;
        struct { bool fEdited, fEditedLink, fCodeLink; } box; BYTE bInLink; BYTE fCounting; WORD c1, c2; int bBoth; bool bBoxCode;
        int want;
    };
    // In the second row everything else speaks for a link and the answer is still 0: when a box is
    // being edited, it alone decides. A first count of 999 is enough by itself, while smaller
    // counts need both to be above zero, counting to be on, and the caller to ask for both.
    const ROW rows[] = {
        {"an edited graphics box with a link", {true, true, false}, 1, 0, 0, 0, 0, false, 1},
        {"an edited graphics box without one", {true, false, true}, 1, 1, 999, 1, 1, true, 0},
        {"inside a link", {}, 1, 0, 0, 0, 0, false, 1},
        {"a linked box code after the skip codes", {false, false, true}, 0, 0, 0, 0, 0, true, 1},
        {"a box code without a link", {}, 0, 0, 0, 0, 0, true, 0},
        {"a linked box elsewhere", {false, false, true}, 0, 0, 0, 0, 0, false, 0},
        {"999 link codes", {}, 0, 0, 999, 0, 0, false, 1},
        {"both counts", {}, 0, 1, 1, 1, 1, false, 1},
        {"both counts without counting", {}, 0, 0, 1, 1, 1, false, 0},
        {"both counts not asked", {}, 0, 1, 1, 1, 0, false, 0},
        {"second count empty", {}, 0, 1, 1, 0, 1, false, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        PFXAREA* pSavedArea = g_eng.pfx.pArea;
        PFXAREA* pArea = newPrefixArea();
        // The linked box code needs its packets in an area, so a separate one stands in for the
        // engine's during the row and is exchanged back before it is freed.
        g_eng.pfx.pArea = pArea;
        BOXINST edited{};
        // A link consists of the presence bit and a target, so both are set or cleared together.
        edited.working.hyperlink.bPresence = r.box.fEditedLink ? 0x01 : 0;
        edited.working.hyperlink.awTargets[0] = r.box.fEditedLink ? 9 : 0;
        edited.working.hyperlink.bAction = 1;
        // Points at a local of this round, which is why it is set to null again before the round
        // ends.
        BoxLists().pCurrent = r.box.fEdited ? &edited : nullptr;
        Make({Ch("ab"), W(0x0AE2), r.bBoxCode ? LinkedBoxCode(pArea, 1, r.box.fCodeLink) : Ch("x"), Ch("c")}, 1);
        g_eng.doc.hSavedInsertMark = EngMarkSave();   // the saved place: after "ab"
        // The cursor goes back to the start of the text while the marker stays behind "ab". A box
        // code can then be found only by looking from the saved place.
        EngTextMoveBack(2);
        g_fmt.bInLink = r.bInLink;
        g_fmt.fLinkCounting = r.fCounting;
        g_fmt.cLinkCodes1 = r.c1;
        g_fmt.cLinkCodes2 = r.c2;
        EXPECT_EQ(EngAtHypertext(r.bBoth), r.want);
        BoxLists().pCurrent = nullptr;
        g_eng.pfx.pArea = pSavedArea;
        freePrefixArea(pArea);
    }
}

}  // namespace

namespace {

// The step acts when the line before the current one has its border flagged as broken. It must
// leave the cursor, the current line and its own guard bit as they were, which the checks after
// the call compare.
TEST_F(PageRecordTest, PrevLineFlagStep)
{
    constexpr DWORD kNoLine = 0xFFFFFFFF;
    // Three laid-out lines; the second's paragraph border was broken by a page end.
    const std::initializer_list<BYTES> parts = {Ch("ab"), W(0x20D4), Ch("cd")};
    struct ROW { const char* name; DWORD iLine; BYTE bState; int want; };
    const ROW rows[] = {
        {"the line before is flagged", 2, 0, 1},
        {"the line before is not", 1, 0, 0},
        {"no line before", 0, 0, 0},
        {"no current line", kNoLine, 0, 0},
        {"the step already runs", 2, 0x40, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(parts, 1);
        DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
        DAMreset(pLines);
        // Each round builds the list again after a reset, so the line made current by one row does
        // not carry over.
        ASSERT_TRUE(DAMinit(pLines, sizeof(DSPLINE), 2 * sizeof(DSPLINE)));
        for (WORD w : {WORD(0), WORD(kDxBorderBroken), WORD(0)}) {
            // Moving on in the new list makes the line that the flag is written to, so the loop
            // ends with three lines.
            auto* pLine = static_cast<DSPLINE*>(EngListNext(pLines));
            pLine->extraFlags = w;
        }
        if (r.iLine == kNoLine)
            pLines->pCurrent = nullptr;
        else
            ASSERT_NE(EngListSeek(pLines, r.iLine), nullptr);
        g_fmt.bState = r.bState;
        g_eng.redraw.flags = 0;
        ENGCODEAT c{};
        // Preset so that the check can tell a cleared record from one left alone: even when the
        // step does nothing, the lead byte must be 0.
        c.bLead = 0x77;
        EXPECT_EQ(EngPrevLineFlagStep(&c), r.want);
        EXPECT_EQ(Cursor(), At(parts, 1)) << "the cursor ends where it started";
        EXPECT_EQ(c.bLead, r.want ? 0xD4 : 0) << "the code after the cursor, decoded";
        EXPECT_EQ(c.bSubgroup, r.want ? 0x20 : 0);
        EXPECT_EQ((g_eng.redraw.flags & 0x02) != 0, r.want == 1) << "the changed range was noted";
        EXPECT_EQ(g_fmt.bState, r.bState) << "the guard is put back";
        if (r.iLine != kNoLine) {
            EXPECT_EQ(pLines->iCurrent, r.iLine) << "the current line stays current";
        }
        DAMreset(pLines);
    }
}

}  // namespace
