// services_test.cpp: the status notifications, the small routines the code handlers share and
// the packet swap of paired codes.
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "format/interp/pairs.h"
#include "format/interp/services.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

namespace {

WORD s_wFlagsA = 0;
WORD s_wFlagsB = 0;
int NotifyA(WORD w)
{
    s_wFlagsA = w;
    return 7;
}
int NotifyB(WORD w)
{
    s_wFlagsB = w;
    return 9;
}

TEST(StatusNotify, ForwardTheFlagsOrAnswerOneWithoutAnObject)
{
    EngSetStatusObject(nullptr);
    EXPECT_EQ(EngStatusNotifyA(1), 1);
    EXPECT_EQ(EngStatusNotifyB(1), 1);
    static const ENGSTATUSOPS ops{&NotifyA, &NotifyB};
    EngSetStatusObject(&ops);
    EXPECT_EQ(EngStatusNotifyA(kEngStatusSelfSent), 7);
    EXPECT_EQ(EngStatusNotifyB(3), 9);
    EXPECT_EQ(s_wFlagsA, kEngStatusSelfSent);
    EXPECT_EQ(s_wFlagsB, 3);
    EngSetStatusObject(nullptr);
}

TEST(SmallRoutines, LevelLetters)
{
    const struct {
        BYTE bKind;
        char c;
    } rows[] = {{52, 'o'}, {59, 'o'}, {60, 'p'}, {67, 'p'}, {82, 'r'}, {89, 'r'}, {90, 's'},
                {97, 's'}, {118, '~'}, {125, '~'}, {53, 'q'}, {0, 'q'}, {255, 'q'}};
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.bKind));
        EXPECT_EQ(FmtLevelLetter(r.bKind), r.c);
    }
}

TEST(SmallRoutines, KeyLookup)
{
    const FMTKEYENTRY table[] = {{100, 3}, {200, 5}, {300, 5}};
    EXPECT_EQ(FmtKeyLookup(table, 3, 5), 200u) << "the first entry of the key";
    EXPECT_EQ(FmtKeyLookup(table, 3, 4), 0xFFFFFFFFu);
    EXPECT_EQ(FmtKeyLookup(table, 1, 5), 0xFFFFFFFFu) << "only the counted entries";
    EXPECT_EQ(FmtKeyLookup(nullptr, 0, 5), 0xFFFFFFFFu);
}

TEST(SmallRoutines, AttributeBlocks)
{
    const struct {
        const char* name;
        BYTE bCode, bFlags, bKind;
        BYTE bOut;
    } rows[] = {
        {"highlight on", 0xFB, 0, 0, 0x02},
        {"attribute on never", 0xF2, 0, 6, 0},
        {"kind 6", 0xD4, 0, 6, 0x02},
        {"kind 1 with its flag clear", 0xD4, 0x02, 1, 0x02},
        {"kind 1 with its flag set", 0xD4, 0x01, 1, 0},
        {"kind 2 with its flag set", 0xD4, 0x02, 2, 0},
        {"kind 3", 0xD4, 0, 3, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        BYTE bOut = 0;
        FmtAttributeBlocks(r.bCode, r.bFlags, r.bKind, &bOut);
        EXPECT_EQ(bOut, r.bOut);
    }
}

TEST(PairedCodes, SwapCodePacketMovesTheUse)
{
    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    PFXAREA* pSaved = g_eng.pfx.pArea;
    g_eng.pfx.pArea = pArea;
    const DWORD dwOld = newPrefix(pArea, 8, 0, 4);
    const DWORD dwNew = newPrefix(pArea, 8, 0, 4);
    ASSERT_NE(dwOld, 0u);
    ASSERT_NE(dwNew, 0u);
    ASSERT_EQ(getPrefixCount(pArea, dwOld), 1);
    BYTE data[4] = {0x11, 0x22, BYTE(dwOld), BYTE(dwOld >> 8)};

    EXPECT_EQ(FmtSwapCodePacket(WORD(dwOld), data, 4), 0) << "the same id";
    EXPECT_EQ(getPrefixCount(pArea, dwOld), 1);
    EXPECT_EQ(FmtSwapCodePacket(WORD(dwNew), data, 4), 1);
    EXPECT_EQ(data[2] | (data[3] << 8), int(dwNew));
    EXPECT_EQ(getPrefixCount(pArea, dwOld), 0) << "the old packet is deleted";
    EXPECT_EQ(getPrefixCount(pArea, dwNew), 2);
    EXPECT_EQ(FmtSwapCodePacket(7, data, 3), 0) << "data too short for the word";
    EXPECT_EQ(data[2] | (data[3] << 8), int(dwNew));

    g_eng.pfx.pArea = pSaved;
    freePrefixArea(pArea);
}

} // namespace
