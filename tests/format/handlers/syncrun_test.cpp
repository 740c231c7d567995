// syncrun_test.cpp: the closing copies after an end code brought in step with the codes recorded
// after its opening code: the candidates, the nesting of the recorded walk, where each walk ends,
// the second place searched, and the SGML element end that uses it.
#include "format/handlers/handlertest.h"

#include "format/handlers/sgmlcodes.h"
#include "format/handlers/syncrun.h"
#include "format/state/codestack.h"

#include <gtest/gtest.h>

namespace {

class SyncRun : public HandlerTest {
protected:
    // The data of the n-th whole variable-length code of the text.
    BYTES DataOfNth(size_t n) const
    {
        const BYTES t = Text();
        size_t i = 0;
        size_t k = 0;
        while (i < t.size()) {
            VARCODEVIEW v{};
            if (t[i] >= 0xD0 && t[i] < 0xF0 && EngVarCodeParse(t.data() + i, t.size() - i, &v)) {
                if (k++ == n)
                    return BYTES(v.pData, v.pData + v.cbData);
                i += v.cbTotal;
            } else {
                ++i;
            }
        }
        ADD_FAILURE() << "no code " << n;
        return {};
    }
};

TEST_F(SyncRun, CandidatesTakeTheFirstRecordedCodeAtLevelZero)
{
    // Codes 0: opening, 1: recorded 0x20D4, 2 and 3: nested copies, 4: recorded 0x21D4, 5: the
    // end, 6-8: candidates (0x22D4 has no recorded copy).
    MakeAt({W(0x02DD), W(0x20D4, 0, {1, 2, 3, 4}), B(0x8D), W(0x21D4, 0, {7, 7}), B(0x8E),
            Br(0), W(0x21D4, 0, {8, 8}), Br(1), W(0x21D4, 0, {5, 5}), Ch("ab"), W(0x08DD),
            W(0x20D4, 0, {0, 0, 0, 0}), W(0x21D4, 0, {0}), W(0x22D4, 0, {6}), Ch("zzzz")},
           10);
    const DWORD dwEnd = Cursor();
    EXPECT_EQ(FmtSyncRunFromRecord(0, kFmtSyncNoPlace, 0), 2);
    EXPECT_EQ(Cursor(), dwEnd) << "the cursor comes back to the end code";
    EXPECT_EQ(DataOfNth(6), (BYTES{1, 2, 3, 4}));
    EXPECT_EQ(DataOfNth(7), (BYTES{5, 5})) << "nested copies are passed over; the copy grows";
    EXPECT_EQ(DataOfNth(8), (BYTES{6}));
    EXPECT_EQ(DataOfNth(2), (BYTES{7, 7})) << "the recorded codes stay";
    EXPECT_EQ(DataOfNth(3), (BYTES{8, 8}));
    const BYTES t = Text();
    EXPECT_EQ(BYTES(t.end() - 4, t.end()), (BYTES{'z', 'z', 'z', 'z'}));
}

TEST_F(SyncRun, TheScanEndsAtItsStopCodes)
{
    const struct {
        const char* name;
        BYTES stop;
        BYTE bFlags;
        bool fSecondSynced;
    } rows[] = {
        {"a style code", W(0x02DD), 0, false},
        {"the third 0x8C", Txt({B(0x8C), B(0x8C), B(0x8C)}), 0, false},
        {"two 0x8C only", Txt({B(0x8C), B(0x8C)}), 0, true},
        {"an SGML mark code while SGML syncing", W(0x21E1), kFmtSyncSgml, false},
        {"an SGML mark code otherwise is a candidate", W(0x23E1), 0, true},
        {"a paired code while SGML syncing is passed over", W(0x30D4, 1), kFmtSyncSgml, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        MakeAt({W(0x02DD), W(0x20D4, 0, {1, 1}), W(0x21D4, 0, {2, 2}), W(0x08DD), W(0x20D4, 0, {0, 0}), r.stop,
                W(0x21D4, 0, {0, 0}), Ch("zzzzz")},
               3);
        EXPECT_EQ(FmtSyncRunFromRecord(0, kFmtSyncNoPlace, r.bFlags), r.fSecondSynced ? 2 : 1);
        EXPECT_EQ(DataOfNth(4), (BYTES{1, 1}));
        const size_t iSecond = r.stop[0] >= 0xD0 ? 6 : 5;   // a stop that is a group code counts
        EXPECT_EQ(DataOfNth(iSecond), r.fSecondSynced ? (BYTES{2, 2}) : (BYTES{0, 0}));
    }
}

TEST_F(SyncRun, AStyleCodeEndsTheFirstPlaceAndTheSecondIsSearched)
{
    // 0: opening, 1: the open run code 0xDD/0x06, 2: its recorded code, 3: the end, 4: candidate.
    const DWORD dwSecond = DWORD(W(0x02DD).size() + 1);
    MakeAt({W(0x02DD), Ch("a"), W(0x06DD), W(0x20D4, 0, {9, 9}), W(0x08DD), W(0x20D4, 0, {0, 0}), Ch("zzzz")}, 4);
    EXPECT_EQ(FmtSyncRunFromRecord(0, kFmtSyncNoPlace, 0), 0) << "the first place ends at 0xDD/0x06";
    EXPECT_EQ(DataOfNth(4), (BYTES{0, 0}));
    EXPECT_EQ(FmtSyncRunFromRecord(0, dwSecond, 0), 1);
    EXPECT_EQ(DataOfNth(4), (BYTES{9, 9}));

    // Places that lie outside the text or after the end code are never read.
    MakeAt({W(0x02DD), W(0x20D4, 0, {9, 9}), W(0x08DD), W(0x20D4, 0, {0, 0}), Ch("zzzz")}, 2);
    const DWORD dwEnd = Cursor();
    EXPECT_EQ(FmtSyncRunFromRecord(EngTextLength() + 10, dwEnd + 1, 0), 0);
    EXPECT_EQ(Cursor(), dwEnd);
    EXPECT_EQ(DataOfNth(3), (BYTES{0, 0}));
}

TEST_F(SyncRun, TheNestingStepOfTheRecordedWalk)
{
    const struct {
        const char* name;
        BYTES code;
        int iStep;
    } rows[] = {
        {"0x8D", B(0x8D), 1},       {"0x8E", B(0x8E), -1},          {"bracket 0", Br(0), 1},
        {"bracket 1", Br(1), -1},   {"bracket 2", Br(2), 0},        {"a character", Ch("a"), 0},
        {"a group code", W(0x20D4), 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        MakeAt({r.code, Ch("z")});
        EXPECT_EQ(FmtCodeNestingStep(), r.iStep);
    }
}

TEST_F(SyncRun, AnSgmlElementEndSyncsFromTheOpenElementBegin)
{
    const BYTES begin = V(0xE1, 0x20, 0, {'p', 0, 0, 0, 0});
    MakeAt({begin, W(0x20D4, 0, {1, 2}), V(0xE1, 0x22), W(0x20D4, 0, {0, 0}), Ch("zzzzz")}, 2);
    EXPECT_EQ(FmtSgmlElementEndCode(0, nullptr, nullptr), ActMove) << "no element open: no sync";
    EXPECT_EQ(DataOfNth(3), (BYTES{0, 0}));

    MakeAt({begin, W(0x20D4, 0, {1, 2}), V(0xE1, 0x22), W(0x20D4, 0, {0, 0}), Ch("zzzzz")}, 2);
    ASSERT_EQ(FmtCodeStackPush(0x20E1, 0), 0);
    EXPECT_EQ(FmtSgmlElementEndCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(DataOfNth(3), (BYTES{1, 2}));
}

} // namespace
