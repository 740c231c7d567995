// displayopts_test.cpp: the box display switches with their question in the print preview and
// their redraws, the previous setting a suppressed-box command answers, the statistic DocumentInfo
// picks, how the screen shows a box under the switches, a document number without a document, the justification spacing and the
// multiply-divide at the 32-bit limits.
#include "boxes/apphooks.h"
#include "boxes/display/displayopts.h"
#include "boxes/model/boxattrs.h"
#include "boxes/model/boxlist.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "display/lines/dspbox.h"
#include "display/screen/boxcache.h"
#include "engine/redrawflags.h"
#include "engine/engstate.h"
#include "engine/notices.h"
#include "files/apphooks.h"
#include "platform/win/msgbox.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// Runs the box display commands through tokens and checks what they leave behind: the switches,
// the redraw flags, the result stored in the token and the queued notices. Run builds and executes
// a token, and ResultOf reads the answer out of it. Switches, hooks and notices are global, so the
// fixture clears or restores them around each test. The spacing and multiply-divide tests call
// their functions directly with tables of numbers. A derived fixture further down adds boxes with
// cached layouts to see when a switch drops them.
class DisplayOpts : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_boxAppHooks;
        m_savedAsk = g_filAppHooks.pfnAskMessage;
        g_boxDisplayOpts = BOXDISPLAYOPTS{};
        g_eng.redraw.flags = 0;
        s_cAsked = 0;
        s_nAnswer = IDNO;
        WORD w = 0;
        // Drains notices left by earlier tests, since one test here counts what its own command
        // queues.
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        }
    }
    void TearDown() override
    {
        // Tests install their own functions in these hooks, which would otherwise stay in place
        // for whatever runs next.
        g_boxAppHooks = m_saved;
        g_filAppHooks.pfnAskMessage = m_savedAsk;
        g_boxDisplayOpts = BOXDISPLAYOPTS{};
        g_eng.redraw.flags = 0;
    }
    // Without pKeep the token is local and its result is lost on return, so a caller that wants
    // the answer passes its own token; wNumber is then not used. An empty parameter list sets a
    // count of 0, which the commands treat differently from a parameter of 0.
    static int Run(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<LONG> params, CQMToken* pKeep = nullptr)
    {
        CQMToken local(wNumber);
        CQMToken& tok = pKeep != nullptr ? *pKeep : local;
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return pfn(&tok);
    }
    // A token without a result gives kind 0 and value 0, so a value of 0 means an answer only
    // together with its kind.
    static LONG ResultOf(const CQMToken& tok, DWORD* pdwKind)
    {
        *pdwKind = tok.m_pResult != nullptr ? tok.m_pResult[kTokResultKindAt] : 0;
        LONG l = 0;
        // Copied bytewise because the value sits at an offset in a byte buffer, where a LONG need
        // not be aligned.
        if (tok.m_pResult != nullptr)
            std::memcpy(&l, tok.m_pResult + kTokResultValueAt, sizeof l);
        return l;
    }
    static inline int s_cAsked = 0;
    static inline int s_nAnswer = IDNO;
    // The hook is a plain function pointer and cannot carry the fixture, so the count and the
    // answer are static members that SetUp resets.
    static int Ask(UINT uText, const char*, UINT)
    {
        EXPECT_EQ(uText, kBoxMsgShowBoxesInPreview);
        ++s_cAsked;
        return s_nAnswer;
    }
    BOXAPPHOOKS m_saved{};
    int (*m_savedAsk)(UINT, const char*, UINT) = nullptr;
};

TEST_F(DisplayOpts, HidingBoxesInThePreviewAsksEachTimeAndRedrawsOnce)
{
    g_boxAppHooks.pfnPreviewOn = [] { return TRUE; };
    g_filAppHooks.pfnAskMessage = Ask;
    EXPECT_EQ(Run(ShowBoxes, kCmdShowBoxes, {0}), 0);
    EXPECT_EQ(s_cAsked, 1);
    EXPECT_NE(g_eng.redraw.flags & kRedrawWhole, 0);
    // Cleared by hand so that the next check sees only what the second call sets.
    g_eng.redraw.flags = 0;
    EXPECT_EQ(Run(ShowBoxes, kCmdShowBoxes, {0}), 0);
    EXPECT_EQ(s_cAsked, 2) << "asked again";
    EXPECT_EQ(g_eng.redraw.flags & kRedrawWhole, 0) << "nothing changed to redraw";
    // The answer was IDNO both times, and the boxes stay hidden.
    EXPECT_EQ(g_boxDisplayOpts.bHideBoxes, kBoxHideBoxes);
    g_boxAppHooks.pfnPreviewOn = [] { return FALSE; };
    EXPECT_EQ(Run(ShowBoxes, kCmdShowBoxes, {1}), 0);
    EXPECT_EQ(s_cAsked, 2) << "no question outside the preview";
    EXPECT_EQ(g_boxDisplayOpts.bHideBoxes, 0);
    EXPECT_NE(g_eng.redraw.flags & kRedrawWhole, 0);
}

TEST_F(DisplayOpts, SuppressedBoxCommandsAnswerTheirPreviousSetting)
{
    struct ROW {
        int (*pfn)(CQMToken*);
        WORD wNumber;
        BYTE bBit;
    } rows[] = {{PrintSuppressedBoxes, kCmdPrintSuppressedBoxes, kBoxSuppressNoPrint},
                {DisplaySuppressedBoxes, kCmdDisplaySuppressedBoxes, kBoxSuppressNoDisplay}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wNumber);
        // The stored bit and the answer run opposite ways: the bit means suppressed, the answer 1
        // means shown or printed. With the bit clear the command answers 1; called with 0 it still
        // answers the old 1 but sets the bit; the next query then answers 0.
        g_boxDisplayOpts.bSuppressed = 0;
        g_eng.redraw.flags = 0;
        DWORD dwKind = 0;
        CQMToken bare(r.wNumber);
        EXPECT_EQ(Run(r.pfn, r.wNumber, {}, &bare), 0);
        EXPECT_EQ(ResultOf(bare, &dwKind), 1);
        EXPECT_EQ(dwKind, DWORD(kTokResultTypeA));
        EXPECT_EQ(g_boxDisplayOpts.bSuppressed, 0) << "without a parameter only the old value";
        EXPECT_EQ(g_eng.redraw.flags, 0);
        CQMToken off(r.wNumber);
        EXPECT_EQ(Run(r.pfn, r.wNumber, {0}, &off), 0);
        EXPECT_EQ(ResultOf(off, &dwKind), 1);
        EXPECT_EQ(g_boxDisplayOpts.bSuppressed, r.bBit);
        EXPECT_NE(g_eng.redraw.flags & kRedrawWhole, 0);
        CQMToken again(r.wNumber);
        EXPECT_EQ(Run(r.pfn, r.wNumber, {}, &again), 0);
        EXPECT_EQ(ResultOf(again, &dwKind), 0);
    }
}

// The switches as the commands set them, and what the screen then does with a box set not to
// print and with an ordinary one.
TEST_F(DisplayOpts, TheScreenLeavesOutSuppressedBoxesAndFramesHiddenOnesAsTheCommandsSay)
{
    DSPBOX suppressed{};
    suppressed.printFlags = kDbNotPrinted;
    const DSPBOX plain{};
    // Two switches give four cases. The one for suppressed boxes is decided first, so with both
    // off a suppressed box is left out while the plain one keeps its frame.
    const struct {
        const char* name;
        LONG lShowBoxes, lDisplaySuppressed;
        BYTE bSuppressed, bPlain;
    } rows[] = {
        {"everything shown", 1, 1, kDspBoxShown, kDspBoxShown},
        {"suppressed boxes not displayed", 1, 0, kDspBoxLeftOut, kDspBoxShown},
        {"boxes hidden", 0, 1, kDspBoxFrameOnly, kDspBoxFrameOnly},
        {"both: a suppressed box is not even framed", 0, 0, kDspBoxLeftOut, kDspBoxFrameOnly},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(Run(ShowBoxes, kCmdShowBoxes, {r.lShowBoxes}), 0);
        ASSERT_EQ(Run(DisplaySuppressedBoxes, kCmdDisplaySuppressedBoxes, {r.lDisplaySuppressed}), 0);
        EXPECT_EQ(BoxScreenShowing(&suppressed), r.bSuppressed);
        EXPECT_EQ(BoxScreenShowing(&plain), r.bPlain);
    }
    // Only the print switch is off here, which shows that its bit is kept apart from the display
    // bit in the same byte.
    ASSERT_EQ(Run(PrintSuppressedBoxes, kCmdPrintSuppressedBoxes, {0}), 0);
    ASSERT_EQ(Run(ShowBoxes, kCmdShowBoxes, {1}), 0);
    ASSERT_EQ(Run(DisplaySuppressedBoxes, kCmdDisplaySuppressedBoxes, {1}), 0);
    EXPECT_EQ(BoxScreenShowing(&suppressed), kDspBoxShown) << "not printing it does not hide it from the screen";
}

TEST_F(DisplayOpts, DocumentInfoPicksOneStatistic)
{
    g_boxAppHooks.pfnDocumentStatistics = [](DWORD a[9]) {
        // Each entry carries its own index, so the value tells which one was picked: type 3 gives
        // 103. Types outside 0 to 8, such as 9 and -1, fall back to entry 0 and give 100.
        for (int i = 0; i < 9; ++i)
            a[i] = DWORD(100 + i);
        return 0;
    };
    struct ROW {
        LONG lType;
        LONG lValue;
    } rows[] = {{0, 100}, {3, 103}, {8, 108}, {9, 100}, {-1, 100}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.lType);
        CQMToken tok(kCmdDocumentInfo);
        EXPECT_EQ(Run(BoxDocumentInfo, kCmdDocumentInfo, {r.lType}, &tok), 0);
        DWORD dwKind = 0;
        EXPECT_EQ(ResultOf(tok, &dwKind), r.lValue);
        EXPECT_EQ(dwKind, DWORD(kTokResultInteger));
    }
    CQMToken bare(kCmdDocumentInfo);
    EXPECT_EQ(Run(BoxDocumentInfo, kCmdDocumentInfo, {}, &bare), 0);
    EXPECT_EQ(bare.m_pResult, nullptr) << "nothing stored without a parameter";
    // A nonzero return from the statistics hook becomes the command's error -96.
    g_boxAppHooks.pfnDocumentStatistics = [](DWORD*) { return 1; };
    EXPECT_EQ(Run(BoxDocumentInfo, kCmdDocumentInfo, {0}), -96);
}

TEST_F(DisplayOpts, ADocumentNumberWithoutADocumentChangesNothing)
{
    DOCSTATE* pBefore = g_eng.pDocCur;
    // Document number 5 lives at index 4. The entry is emptied for the test and put back at the
    // end; the checks between are EXPECTs, which do not return early, so the restore is reached
    // even when one fails.
    const ENGDOCNUMBER saved = g_eng.aDocNumbers[4];
    g_eng.aDocNumbers[4] = ENGDOCNUMBER{};
    CQMToken tok(0x0271);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, 5);
    // The state check answers 1 for a number without a document, while the command itself returns
    // 0 and reports through a notice.
    EXPECT_EQ(BoxActivateDocumentState(&tok), 1);
    EXPECT_EQ(BoxActivateDocument(&tok), 0);
    EXPECT_EQ(g_eng.pDocCur, pBefore);
    WORD w = 0;
    int cNotices = 0;
    while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        EXPECT_EQ(w, kBoxNoticeNoDocument);
        ++cNotices;
    }
    EXPECT_EQ(cNotices, 1) << "the command's; the state check queues nothing";
    (void)tok.SetParamInteger(0, 300);
    EXPECT_EQ(BoxActivateDocumentState(&tok), 1) << "past the table";
    g_eng.aDocNumbers[4] = saved;
}

TEST_F(DisplayOpts, JustificationSpacesWithinTheirLimitsAndLettersTakeTheRest)
{
    // n counts the characters including the s spaces, W is the present width and T the wanted one.
    // S is the width of all the spaces together: narrowing to 60 % of 30 yields 12, or 6 for each
    // of two spaces. What the spaces cannot take goes over the n - 1 gaps. The fraction is the
    // undivided rest in 256ths: widening by 21 over two spaces gives 10 each, 1 left, 1 x 256 / 2
    // = 128.
    struct ROW {
        const char* name;
        LONG n, s, W, T, S, lMin, lMax;
        bool bSpaced;
        BOXJUSTIFYSTEP step;
    } rows[] = {
        {"one letter and spaces", 3, 2, 100, 200, 30, 60, 200, false, {0, 0, 0}},
        {"already as wide", 10, 2, 100, 100, 30, 60, 200, false, {0, 0, 0}},
        {"the spaces take it all", 10, 2, 100, 120, 30, 60, 200, true, {10, 0, 0}},
        {"an odd unit left over", 10, 2, 100, 121, 30, 60, 200, true, {10, 0, 128}},
        // Widening 200 with two spaces of 30 at 100 %: the spaces take 15 each (30 in all), 170 go
        // over the nine gaps: 18 each, 8 left, 8 x 256 / 9.
        {"the letters take the rest", 10, 2, 100, 300, 30, 60, 100, true, {15 + 18, 18, 227}},
        // Narrowing 40 with spaces of 30 down to 60 %: 12 at most, 6 a space; 28 over nine gaps.
        {"narrowing", 10, 2, 300, 260, 30, 60, 100, true, {-(6 + 3), -3, -(1 * 256 / 9)}},
        {"no spaces", 5, 0, 100, 110, 30, 60, 100, true, {2, 2, 2 * 256 / 4}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts at ones, so the rows that return false also prove that the step is set to zero
        // and not left untouched.
        BOXJUSTIFYSTEP st{1, 1, 1};
        EXPECT_EQ(BoxLineJustifySpacing(r.n, r.s, r.W, r.T, r.S, r.lMin, r.lMax, &st), r.bSpaced);
        EXPECT_EQ(st.lPerSpace, r.step.lPerSpace);
        EXPECT_EQ(st.lPerGap, r.step.lPerGap);
        EXPECT_EQ(st.lFraction, r.step.lFraction);
    }
}

TEST_F(DisplayOpts, MultiplyDivideIsExactAtTheLimits)
{
    // q is a x b / d cut towards zero, and r takes the sign of the product: -5 x 3 / 2 is -15 / 2,
    // giving -7 and -1. The product can need more than 32 bits although the quotient fits, as in
    // the first two rows, so it must not be formed in a LONG.
    struct ROW {
        LONG a;
        SHORT b, d;
        LONG q, r;
    } rows[] = {
        {INT32_MAX, SHRT_MAX, SHRT_MAX, INT32_MAX, 0},
        {INT32_MIN, SHRT_MIN, SHRT_MIN, INT32_MIN, 0},
        {INT32_MAX, 2, 3, 1431655764, 2},          // 4294967294 / 3
        {INT32_MIN, 3, 7, -920350134, -6},         // -6442450944 / 7
        {65537, 30000, 32767, 60002, 24466},       // a past 16 bits: 1966110000 / 32767
        {-5, 3, 2, -7, -1},
        {1000, 0, 7, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.a);
        // Preset to 99 so that an expected remainder of 0 has to be written by the call.
        LONG lRem = 99;
        EXPECT_EQ(BoxMulDiv(r.a, r.b, r.d, &lRem), r.q);
        EXPECT_EQ(lRem, r.r);
    }
    LONG lRem = 99;
    EXPECT_EQ(BoxMulDiv(5, 5, 0, &lRem), 0) << "no divisor";
    EXPECT_EQ(lRem, 0);
}

} // namespace

namespace {

// Two taken-up boxes with a valid cached layout, and a node whose box is not taken up.
class DisplaySwitchLayouts : public DisplayOpts {
protected:
    void SetUp() override
    {
        DisplayOpts::SetUp();
        // A copy of the lists; the head is then pointed at nodes that live inside this fixture and
        // must be put back before they go.
        m_savedLists = BoxLists();
        for (BOXINST*& p : m_boxes) {
            p = BoxInstNew();
            ASSERT_NE(p, nullptr);
        }
        m_nodes[0].pBox = m_boxes[0];
        m_nodes[0].pNext = &m_nodes[1];
        // This node keeps a null pBox. The walk over the list has to skip it and still reach the
        // box behind it.
        m_nodes[1].pNext = &m_nodes[2];   // not taken up
        m_nodes[2].pBox = m_boxes[1];
        BoxLists().pHead = &m_nodes[0];
        Validate();
    }
    void TearDown() override
    {
        // The lists are restored before the boxes are freed, so the global head does not lead to
        // freed boxes.
        BoxLists() = m_savedLists;
        for (BOXINST* p : m_boxes)
            BoxInstFree(p);
        DisplayOpts::TearDown();
    }
    void Validate()
    {
        for (BOXINST* p : m_boxes) {
            // Emptied first, because the assignment below would overwrite the pointer to a buffer
            // still held from the row before.
            BoxLayoutCacheEmpty(&p->working.layout);
            p->working.layout.pBuffer = new BYTE[4]();
            p->working.layout.cb = 4;
            p->working.layout.wFlags = kBoxLayoutValid;
        }
    }
    int cValid() const
    {
        int n = 0;
        // A layout counts only with both its flag and its buffer, so losing either one is seen as
        // dropped.
        for (const BOXINST* p : m_boxes)
            n += (p->working.layout.wFlags & kBoxLayoutValid) != 0 && p->working.layout.pBuffer != nullptr ? 1 : 0;
        return n;
    }
    BOXDOCLISTS m_savedLists{};
    BOXINST* m_boxes[2] = {};
    BOXNODE m_nodes[3] = {};
};

TEST_F(DisplaySwitchLayouts, AChangedBoxSwitchDropsEveryBoxLayoutAndAnUnchangedOneKeepsThem)
{
    struct Row {
        const char* name;
        int (*pfn)(CQMToken*);
        WORD wNumber;
        LONG lState;
        // Two boxes are taken up, so 2 means that both layouts were kept and 0 that both were
        // dropped; a 1 would show that the walk stopped at the empty node.
        int cValidAfter;
    };
    // In order: each row starts from the switches the rows before it left.
    const Row rows[] = {
        {"boxes hidden", ShowBoxes, kCmdShowBoxes, 0, 0},
        {"boxes hidden again", ShowBoxes, kCmdShowBoxes, 0, 2},
        {"boxes shown", ShowBoxes, kCmdShowBoxes, 1, 0},
        {"suppressed boxes not printed", PrintSuppressedBoxes, kCmdPrintSuppressedBoxes, 0, 0},
        {"suppressed boxes still not printed", PrintSuppressedBoxes, kCmdPrintSuppressedBoxes, 0, 2},
        {"suppressed boxes not displayed", DisplaySuppressedBoxes, kCmdDisplaySuppressedBoxes, 0, 0},
        {"suppressed boxes displayed", DisplaySuppressedBoxes, kCmdDisplaySuppressedBoxes, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both layouts are made valid again for every row; after a row that drops them, an
        // unchanged switch could not otherwise show that it keeps them.
        Validate();
        g_eng.redraw.flags = 0;
        EXPECT_EQ(Run(row.pfn, row.wNumber, {row.lState}), 0);
        EXPECT_EQ(cValid(), row.cValidAfter);
        // The expected count also says whether the switch changed: 0 layouts left goes with a
        // redraw, 2 with none. A command that dropped the layouts without a redraw, or the
        // reverse, fails here.
        EXPECT_EQ((g_eng.redraw.flags & kRedrawWhole) != 0, row.cValidAfter == 0) << "a change redraws the window";
    }
}

} // namespace
