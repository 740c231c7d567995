// merge_test.cpp: merge structures paired and closed, merge code widths and the nesting of merge
// records forward and back.
#include "format/handlers/handlertest.h"

#include "format/handlers/merge.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "format/state/widewidth.h"
#include "merge/seams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fixture for the merge codes of group 0xDE. It covers pairing a structure with its close, the
// width a code takes on the line and the nesting of merge records. The tests swap in their own
// code names through g_mrgSeams, which is saved before each test and put back after it, and merge
// codes start out not shown.
class Merge : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        m_saved = g_mrgSeams;
        g_eng.doc.bDisplayFlags = 0;
    }
    void TearDown() override
    {
        // The tests point pwzCodeName at a string on their own stack, so that pointer must be gone
        // before another test can read it.
        g_mrgSeams = m_saved;
        g_eng.doc.bDisplayFlags = 0;
        HandlerTest::TearDown();
    }
    // Builds a merge code without data; bSub becomes the high byte of the code word, so 0x30 gives
    // 0x30DE. cbSaved reserves a saved area of that size.
    static BYTES M(BYTE bSub, BYTE bKind = 0, UINT cbSaved = 0) { return V(0xDE, bSub, bKind, {}, cbSaved); }
    MRGSEAMS m_saved{};
};

TEST_F(Merge, AStructureWithoutItsCloseIsClosedAtTheEnd)
{
    MakeAt({M(0x30), Ch("ab")});
    // Cleared first, so that the reformat flag found below was set by this call.
    g_eng.doc.bFmtFlags = 0;
    EXPECT_EQ(FmtPairMergeCode(0x30DE, 1), 0);
    EXPECT_EQ(Text(), Txt({M(0x30, 1), Ch("ab"), M(0x31, 1)}));
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0) << "a full reformat";
    // The close was added at the end of the text, but the cursor must come back to the opening
    // code.
    EXPECT_EQ(Cursor(), 0u);
}

TEST_F(Merge, PairingFindsThePartnerPastNestedStructures)
{
    // In the first row the inner 0x30 and 0x31 are skipped as a pair: they keep kind 0, and only
    // the outer two take kind 1. In the second row the two 0xCC codes share one pair of marks,
    // 0x8D and 0x8E, with the letters left outside. In the third the run reaches the partner, so
    // its 0x8E is written just before the 0x31.
    struct Row {
        const char* name;
        BYTE bKind;
        BYTES before;
        BYTES after;
    } rows[] = {
        {"stray brackets go", 1, Txt({M(0x30), B(0x8D), Ch("a"), M(0x30), M(0x31), B(0x8E), M(0x31), Ch("z")}),
         Txt({M(0x30, 1), Ch("a"), M(0x30), M(0x31), M(0x31, 1), Ch("z")})},
        {"marks bracket what may not stand inside", 3, Txt({M(0x30), Ch("a"), B(0xCC), B(0xCC), Ch("b"), M(0x31), Ch("z")}),
         Txt({M(0x30, 3), Ch("a"), B(0x8D), B(0xCC), B(0xCC), B(0x8E), Ch("b"), M(0x31, 3), Ch("z")})},
        {"a run up to the partner is closed", 3, Txt({M(0x30), V(0xD7, 0x00), M(0x31)}),
         Txt({M(0x30, 3), B(0x8D), V(0xD7, 0x00), B(0x8E), M(0x31, 3)})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MakeAt({r.before});
        g_eng.doc.bFmtFlags = 0;
        EXPECT_EQ(FmtPairMergeCode(0x30DE, r.bKind), 0);
        EXPECT_EQ(Text(), r.after);
        EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtReformat, 0) << "the partner was there";
    }
}

TEST_F(Merge, MergeCodesMeasureAsTheirNamesOrSymbols)
{
    const std::u16string name = u"ab";
    g_mrgSeams.pwzCodeName = reinterpret_cast<const WCHAR16*>(name.c_str());
    struct Row {
        // Bit 0x02 shows the codes by name. With 0x04 added a symbol takes the place of the name:
        // 41 for a closing structure, 1449 for the rest.
        const char* name;
        BYTE bShow;
        BYTE bSub;
        WORD wWidth;
    } rows[] = {
        {"not shown", 0x00, 0x05, 0},
        {"shown as names", 0x02, 0x05, WORD(FmtWideWidth('a') + FmtWideWidth('b'))},
        {"a closing structure as a symbol", 0x06, 0x31, FmtWideWidth(41)},
        {"any other code as a symbol", 0x06, 0x05, FmtWideWidth(1449)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MakeAt({M(r.bSub), Ch("x")});
        g_eng.doc.bDisplayFlags = r.bShow;
        g_fmt.lineWidth = g_fmt.lineWidth2 = 100;
        g_fmt.lineTextChars = 0;
        EXPECT_EQ(FmtMergeCode(1, nullptr, nullptr), ActMove);
        EXPECT_EQ(g_fmt.lineWidth, 100 + r.wWidth);
        // The code counts as one character of the line even when it is not shown and adds no
        // width.
        EXPECT_EQ(g_fmt.lineTextChars, 1);
        Back();
        // Merge codes are stepped back by a function of their own, which must find the same width
        // as the forward step to return to 100.
        FmtMergeBack();
        EXPECT_EQ(g_fmt.lineWidth, 100) << "stepping back takes the width off";
        EXPECT_EQ(g_fmt.lineTextChars, 0);
    }
}

TEST_F(Merge, AMergeCodeThatOverrunsTheLineWidthWrapsTheLine)
{
    const std::u16string name = u"abc";
    g_mrgSeams.pwzCodeName = reinterpret_cast<const WCHAR16*>(name.c_str());
    g_eng.doc.bDisplayFlags = kFmtMergeShowCodes;
    MakeAt({M(0x05), Ch("x")});
    // 0xFFF0 leaves room for 15 more units in 16 bits, and the three letters of the name need more
    // than that.
    g_fmt.lineWidth = 0xFFF0;
    EngSeamCallsClear();
    EXPECT_EQ(FmtMergeCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.fWrapPending, 1) << "the 16-bit width wrapped: the line is wrapped after the code";
    g_fmt.fWrapPending = 0;
}

TEST_F(Merge, RecordNestingIsKeptAndStepsBack)
{
    FMTSTRUCTSTATE& s = g_fmtStruct;
    // Two record codes, the 0x0D that resets the nesting, a 0x4E and a letter. The test visits
    // them out of order, placing the cursor by index.
    const auto parts = {M(0x0A), M(0x0A), M(0x0D), M(0x4E), Ch("x")};
    MakeAt(parts, 0);
    EXPECT_EQ(FmtMergeCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(s.mergeNesting, 2) << "the first record starts at 2";
    MakeAt(parts, 1);
    EXPECT_EQ(FmtMergeCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(s.mergeNesting, 3);
    // The 0x4E is tried before the 0x0D has been passed, and tried again after it. Only the second
    // visit may call the hook.
    MakeAt(parts, 3);
    EXPECT_EQ(FmtMergeCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(SeamCount("MrgRunMergeHook"), 0) << "no hook before a 0x0D";
    MakeAt(parts, 2);
    EXPECT_EQ(FmtMergeCode(0, nullptr, nullptr), ActMove);
    // The nesting goes from 3 straight to 1, so it cannot be found again by counting; the old
    // value has to be saved in the code, low byte first.
    EXPECT_EQ(s.mergeNesting, 1);
    EXPECT_EQ(Saved(), (BYTES{3, 0})) << "the nesting it replaced";
    MakeAt(parts, 3);
    EXPECT_EQ(FmtMergeCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(SeamCount("MrgRunMergeHook"), 1);
    // This code is built with its saved area already filled, so the steps back are tested without
    // a forward pass.
    const BYTES ret = WS(0x0DDE, {3, 0});
    MakeAt({ret, M(0x0A)}, 0);
    Back();
    FmtMergeBack();
    EXPECT_EQ(s.mergeNesting, 3) << "stepping back over 0x0D restores the nesting";
    MakeAt({ret, M(0x0A)}, 1);
    FmtMergeBack();
    // A record code needs no saved value: its step back takes one off, from 3 to 2.
    EXPECT_EQ(s.mergeNesting, 2);
}

} // namespace
