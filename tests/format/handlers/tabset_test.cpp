// tabset_test.cpp: the tab-set encoding and the tab-set code forward and back.
#include "format/handlers/handlertest.h"

#include "format/handlers/tabset.h"
#include "format/interp/interp.h"
#include "format/codestep.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using STOPS = std::vector<std::pair<SHORT, BYTE>>;

// A position of -1 marks a free slot. All slots are reset first, so no stop of an earlier set is
// left behind the new ones. The list must fit the slot array, since the index is not checked.
void SetStops(const STOPS& stops)
{
    FMTSTATE& f = g_fmt;
    f.tabStops.fill(-1);
    f.tabKinds.fill(0);
    for (size_t i = 0; i < stops.size(); ++i) {
        f.tabStops[i] = stops[i].first;
        f.tabKinds[i] = stops[i].second;
    }
}

// Reads the set through the formatter's own iterator, which moves i on itself; a nonzero result
// ends the list.
STOPS Stops()
{
    STOPS v;
    UINT i = 0;
    SHORT s = 0;
    BYTE k = 0;
    while (FmtTabSetNextStop(&i, &s, &k) == 0)
        v.emplace_back(s, k);
    return v;
}

STOPS Every(SHORT sStep, int n, BYTE bKind = 0)
{
    STOPS v;
    for (int i = 1; i <= n; ++i)
        v.emplace_back(SHORT(sStep * i), bKind);
    return v;
}

BYTES Encode()
{
    BYTE ab[kFmtTabSetMaxBytes];
    const UINT cb = FmtTabSetEncode(ab);
    return BYTES(ab, ab + cb);
}

using TabSet = HandlerTest;

// Four header bytes (relative flag, base with its low byte first, entry count) come before entries
// of three bytes. A plain entry is a kind and a position. With 0x80 set, the low bits count
// further stops at the given step, which go on from the last stop and share its kind. So 600 to
// 6000 by 600 is a plain 0x0258, then 0x89 with step 0x0258: nine more stops.
TEST_F(TabSet, EncodingWritesRunsOfEqualStepsAndRoundTrips)
{
    struct ROW { const char* name; STOPS stops; BYTES entries; };
    const ROW rows[] = {
        {"no stop", {}, {}},
        {"every half inch: one plain entry and one run", Every(600, 10), {0, 0x58, 0x02, 0x89, 0x58, 0x02}},
        {"a run of one stop is a plain stop", {{600, 0}, {1200, 0}, {2400, 0}, {3600, 0}},
         {0, 0x58, 0x02, 0, 0xB0, 0x04, 0x82, 0xB0, 0x04}},
        {"another kind is written plainly", {{600, 0}, {1200, 3}, {1800, 3}},
         {0, 0x58, 0x02, 3, 0xB0, 0x04, 3, 0x08, 0x07}},
        {"a new distance starts a new run", {{100, 1}, {200, 1}, {300, 1}, {500, 1}, {700, 1}},
         {1, 100, 0, 0x82, 100, 0, 0x82, 200, 0}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SetStops(r.stops);
        g_fmt.tabRelative = 1;
        g_fmt.tabBase = 0x0102;
        const BYTES enc = Encode();
        ASSERT_EQ(enc.size(), 4 + r.entries.size());
        EXPECT_EQ(enc.size(), 3 * enc[3] + 4u) << "the count counts entries";
        EXPECT_EQ(BYTES(enc.begin(), enc.begin() + 3), (BYTES{1, 0x02, 0x01}));
        EXPECT_EQ(BYTES(enc.begin() + 4, enc.end()), r.entries);
        // Forty stops of kind 9 and a cleared flag are put in force first, so a slot the decoder
        // fails to overwrite or free shows up in the comparison.
        SetStops(Every(50, 40, 9));
        g_fmt.tabRelative = 0;
        FmtTabSetDecode(enc.data(), UINT(enc.size()));
        EXPECT_EQ(Stops(), r.stops);
        EXPECT_EQ(g_fmt.tabRelative, 1);
        EXPECT_EQ(g_fmt.tabBase, 0x0102);
    }
}

TEST_F(TabSet, DecodingKeepsFortyStopsAndStaysInsideTheData)
{
    // One stop at 100 and a run of 50 make 51 stops. Only 40 are kept, up to 4000, yet the
    // returned pointer is past both entries.
    const BYTES many = {0, 0, 0, 2, 0, 100, 0, 0x80 | 50, 100, 0};
    g_fmt.layoutChangeCount = 7;
    const BYTE* pEnd = FmtTabSetDecode(many.data(), UINT(many.size()));
    EXPECT_EQ(Stops(), Every(100, 40));
    EXPECT_EQ(pEnd, many.data() + many.size());
    EXPECT_EQ(g_fmt.layoutChangeCount, 8);
    // A count beyond the data reads only the whole entries; the free stops are -1 and kind 0.
    g_fmt.tabKinds.fill(5);
    // The count claims nine entries, but only four bytes follow the header: one whole entry and a
    // stray byte. Reading ends at 4 + 3 = 7.
    const BYTES cut = {0, 0, 0, 9, 2, 0x58, 0x02, 0x83};
    pEnd = FmtTabSetDecode(cut.data(), UINT(cut.size()));
    EXPECT_EQ(Stops(), (STOPS{{600, 2}}));
    EXPECT_EQ(pEnd, cut.data() + 7);
    EXPECT_EQ(g_fmt.tabStops[1], -1);
    EXPECT_EQ(g_fmt.tabKinds[39], 0);
    // The cut set raised the count from 8 to 9; decoding it again while stepping back brings it
    // down to 8.
    Back();
    FmtTabSetDecode(cut.data(), UINT(cut.size()));
    EXPECT_EQ(g_fmt.layoutChangeCount, 8) << "a step back lowers the count";
}

TEST_F(TabSet, ACodeEqualToTheSetInForceIsDeleted)
{
    SetStops(Every(600, 10));
    const BYTES same = Encode();
    MakeAt({W(0x04D3, 0, same), Ch("a")});
    EXPECT_EQ(FmtTabSetCode(0, nullptr, nullptr), ActDelete);
    // The same code is handled again without a new MakeAt, which relies on the first call having
    // only returned ActDelete.
    g_eng.doc.bProtectMode = 0x04;   // redundant codes are kept
    EXPECT_EQ(FmtTabSetCode(0, nullptr, nullptr), ActMove);
}

TEST_F(TabSet, ForwardSavesTheOldSetAndBackRestoresIt)
{
    // Encode reads the set in force, so each set is installed before it is encoded. The old one is
    // then put back, or the code would equal it and be deleted.
    SetStops({{1000, 1}, {2000, 2}});
    const BYTES old = Encode();
    SetStops(Every(600, 3));
    const BYTES code = Encode();
    SetStops({{1000, 1}, {2000, 2}});
    MakeAt({W(0x04D3, 0, code), Ch("a")});
    EXPECT_EQ(FmtTabSetCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(Stops(), Every(600, 3));
    EXPECT_EQ(g_fmt.layoutChangeCount, 1);
    const BYTES saved = Saved();
    ASSERT_GE(saved.size(), old.size());
    EXPECT_EQ(BYTES(saved.begin(), saved.begin() + ptrdiff_t(old.size())), old);
    // The direction must be turned before the restore, because decoding the saved set counts down
    // only on a step back.
    Back();
    EXPECT_EQ(FmtTabSetBack(nullptr), 0);
    EXPECT_EQ(Stops(), (STOPS{{1000, 1}, {2000, 2}}));
    EXPECT_EQ(g_fmt.layoutChangeCount, 0);
    // Replaying takes the code's set and leaves the text alone.
    Back(false);
    const BYTES before = Text();
    EXPECT_EQ(FmtTabSetCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(Stops(), Every(600, 3));
    EXPECT_EQ(Text(), before);
}

TEST_F(TabSet, TheStepBackRestoresTheSetTheCodeSaved)
{
    SetStops({{700, 2}});
    const BYTES old = Encode();
    SetStops(Every(600, 5));
    const BYTES code = Encode();
    const BYTES text = WS(0x04D3, old, 0, code);
    // The code is built with its saved area already filled and the cursor behind it, so 700 can
    // only come from that area, not from an earlier forward step.
    Make({text}, DWORD(text.size()));
    FmtCodeRetreat();
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(Stops(), (STOPS{{700, 2}}));
    EXPECT_TRUE(EngSeamCalls().empty() || std::string(EngSeamCalls().back().pszName) != "FmtCodeHandlerBack");
}

TEST_F(TabSet, TheInterpretersRowTakesTheSetForwardAndTheStepBackRestoresIt)
{
    SetStops({{700, 2}});
    const BYTES old = Encode();
    SetStops(Every(600, 5));
    const BYTES code = Encode();
    SetStops({{700, 2}});
    const std::initializer_list<BYTES> parts = {W(0x04D3, 0, code), Ch("a")};
    MakeAt(parts);
    FmtCodeAdvance();
    // The text grew by the seven bytes of the old set, four of header and one entry, so the next
    // character lies that much further on.
    EXPECT_EQ(Cursor(), At(parts, 1) + old.size()) << "the code took the old set into its saved area";
    EXPECT_EQ(Stops(), Every(600, 5));
    EXPECT_EQ(g_fmt.layoutChangeCount, 1);
    // Back() is not called here: the count returning to 0 shows that the retreat sets the
    // direction itself.
    FmtCodeRetreat();
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(Stops(), (STOPS{{700, 2}}));
    EXPECT_EQ(g_fmt.layoutChangeCount, 0);
}

} // namespace
