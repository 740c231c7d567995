// hiddentext_test.cpp: the hidden-text code HiddenText writes, read back through the engine, the
// refused insertion, and the show switch with its reformat request.
#include "engine/instest.h"

#include "boxes/hidden/hiddentext.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/notices.h"
#include "platform/win/heap.h"

#include <vector>

namespace {

// Calls the command handlers directly with a built token, so a test sees the handler's own answer
// and what it leaves in the text, the notice queue and the global display state.
class HiddenTextTest : public InsTest {
protected:
    void TearDown() override
    {
        // The heap failure and the display bits are global, so they are put back before the base
        // class tears down.
        PlatHeapFailReset();
        g_eng.doc.bViewFlags = 0;
        g_eng.doc.bDisplay = 0;
        InsTest::TearDown();
    }
    static int Send(int (*pfn)(CQMToken*), WORD wNumber, LONG lState)
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamInteger(0, lState);
        return pfn(&tok);
    }
    // The variable-length codes of the current text, parsed.
    static std::vector<VARCODEVIEW> Codes(std::vector<BYTE>& keep)
    {
        std::vector<VARCODEVIEW> v;
        // A code that parses is stepped over whole by cbTotal, so a data byte between 0xD0 and
        // 0xEF inside it is not taken for the start of another code. A byte that does not parse
        // moves the walk on by one.
        for (size_t i = 0; i < keep.size();) {
            VARCODEVIEW c{};
            if (keep[i] >= 0xD0 && keep[i] <= 0xEF && EngVarCodeParse(keep.data() + i, keep.size() - i, &c)) {
                v.push_back(c);
                i += c.cbTotal;
            } else {
                ++i;
            }
        }
        return v;
    }
};

TEST_F(HiddenTextTest, EachStateWritesItsCodeWithTheDataByteOne)
{
    // State 7 shows that a nonzero value other than 1 also writes the on code.
    struct ROW {
        LONG lState;
        BYTE bSubgroup;
    } rows[] = {{1, kHiddenTextOn}, {0, kHiddenTextOff}, {7, kHiddenTextOn}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.lState);
        Make({Ch("a"), Ch("b")}, 1);
        EXPECT_EQ(Send(HiddenText, kCmdHiddenText, r.lState), 0);
        std::vector<BYTE> text = Text();
        const std::vector<VARCODEVIEW> codes = Codes(text);
        ASSERT_FALSE(codes.empty()) << "the off code goes in even where no hidden text is on";
        EXPECT_EQ(codes[0].bGroup, kHiddenTextGroup);
        EXPECT_EQ(codes[0].bSubgroup, r.bSubgroup);
        ASSERT_EQ(codes[0].cbData, 1u);
        EXPECT_EQ(codes[0].pData[0], kHiddenTextData);
        WORD wNotice = 0;
        EXPECT_EQ(EngPopNotice(&wNotice, nullptr, 0, FALSE), 0) << "no notice " << wNotice;
    }
}

TEST_F(HiddenTextTest, ARefusedInsertionQueuesNoticeOne)
{
    // The engine heap fails at its n-th allocation: wherever that refuses the code, the notice
    // is queued; and some n refuses it.
    bool bRefused = false;
    for (unsigned n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        Make({Ch("a"), Ch("b")}, 1);
        const std::vector<BYTE> before = Text();
        PlatHeapFailAt(EngHeap(), n);
        EXPECT_EQ(Send(HiddenText, kCmdHiddenText, 1), 0);
        // The failure is disarmed before the notice is popped and the text read, so that only the
        // command runs under it.
        PlatHeapFailReset();
        WORD wNotice = 0;
        const int nPopped = EngPopNotice(&wNotice, nullptr, 0, FALSE);
        // Unchanged text is the sign of a refusal, as the handler returns 0 either way. A round
        // whose text did change is not held to any notice.
        if (Text() == before) {
            bRefused = true;
            EXPECT_NE(nPopped, 0);
            EXPECT_EQ(wNotice, kEngNoticeNoMemory);
        }
        // Whatever is still queued is drained, or the next round would pop this round's notice.
        while (EngPopNotice(&wNotice, nullptr, 0, FALSE) != 0) {
        }
    }
    EXPECT_TRUE(bRefused);
}

TEST_F(HiddenTextTest, TheShowSwitchReformatsOnlyOnAChange)
{
    Make({Ch("a"), Ch("b")}, 1);
    g_eng.doc.bDisplay = kHiddenDisplayShown;
    // The rows are one sequence, each starting from the state the row before left: shown, hidden,
    // still hidden, shown again.
    struct ROW {
        LONG lState;
        bool bShownAfter;
        bool bReformat;
    } rows[] = {{1, true, false}, {0, false, true}, {0, false, false}, {1, true, true}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.lState);
        g_eng.doc.bFmtFlags &= BYTE(~kEngFmtReformat);
        // A flag is set beforehand so that the check can tell adding kRedrawWhole from overwriting
        // the flags.
        g_eng.redraw.flags = kRedrawReposition;
        EXPECT_EQ(Send(HiddenTextShowAll, kCmdHiddenTextShowAll, r.lState), 0);
        EXPECT_EQ(BoxHiddenTextShown(), r.bShownAfter);
        EXPECT_EQ((g_eng.doc.bDisplay & kHiddenDisplayShown) != 0, r.bShownAfter);
        EXPECT_EQ((g_eng.doc.bFmtFlags & kEngFmtReformat) != 0, r.bReformat);
        EXPECT_EQ(g_eng.redraw.flags, r.bReformat ? (kRedrawReposition | kRedrawWhole) : kRedrawReposition);
        EXPECT_EQ(Cursor(), 1u);
    }
}

} // namespace
