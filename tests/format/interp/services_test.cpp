// services_test.cpp: the status notifications, the small routines the code handlers share and
// the packet swap of paired codes.
#include "engine/engstate.h"
#include "engine/pfxbuild.h"
#include "engine/pfxcache.h"
#include "support/seamcalls.h"
#include "format/handlers/structstate.h"
#include "format/interp/pairs.h"
#include "format/interp/services.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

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
    // Static, so the object outlives any use through the pointer the engine was given. The
    // functions answer 7 and 9, which shows both that the answer is passed on and that A and B are
    // not mixed up.
    static const ENGSTATUSOPS ops{&NotifyA, &NotifyB};
    EngSetStatusObject(&ops);
    EXPECT_EQ(EngStatusNotifyA(kEngStatusSelfSent), 7);
    EXPECT_EQ(EngStatusNotifyB(3), 9);
    EXPECT_EQ(s_wFlagsA, kEngStatusSelfSent);
    EXPECT_EQ(s_wFlagsB, 3);
    EngSetStatusObject(nullptr);
}

// A letter belongs to two codes 7 apart, not to the range between them: 52 and 59 give 'o', but 53
// gives 'q', the answer for codes without a letter.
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

// An entry is a value followed by its key. Key 5 occurs twice and the earlier value, 200, wins; a
// missing key answers 0xFFFFFFFF. With a count of 1 the search stops before the entries of key 5.
TEST(SmallRoutines, KeyLookup)
{
    const FMTKEYENTRY table[] = {{100, 3}, {200, 5}, {300, 5}};
    EXPECT_EQ(FmtKeyLookup(table, 3, 5), 200u) << "the first entry of the key";
    EXPECT_EQ(FmtKeyLookup(table, 3, 4), 0xFFFFFFFFu);
    EXPECT_EQ(FmtKeyLookup(table, 1, 5), 0xFFFFFFFFu) << "only the counted entries";
    EXPECT_EQ(FmtKeyLookup(nullptr, 0, 5), 0xFFFFFFFFu);
}

// The code byte is decided first: 0xFB blocks even with kind 0, and 0xF2 does not block even with
// kind 6, which blocks under 0xD4. Kinds 1 and 2 have a flag bit each, 0x01 and 0x02, and block
// only while it is clear, so kind 1 with flags 0x02 still blocks.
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

// Bytes 2 and 3 of the data hold the packet id, low byte first, so at least 4 bytes are needed. A
// swap writes the new id and moves one use: the new packet's count goes from 1 to 2 and the old
// one's from 1 to 0, which deletes it. The same id or short data answers 0 and changes nothing.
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

// Two style packets in a prefix area of their own, their kind letters set in the prefix cache,
// and an outline definition whose levels the cases fill.
class OutlineLevelOf : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pSaved = g_eng.pfx.pArea;
        m_pBound = g_eng.pfx.context.pArea;
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        // Must come before the Style calls below, which fetch cache entries for packets that exist
        // only in the new area.
        g_eng.pfx.context.pArea = m_pArea;   // the prefix cache reads the bound area
        m_wNamed = Style('o');
        m_wLetter = Style('p');
        std::fill(std::begin(g_eng.awCurOutlineIds), std::end(g_eng.awCurOutlineIds), WORD(0));
        std::fill(std::begin(g_eng.abCurOutlineCodes), std::end(g_eng.abCurOutlineCodes), BYTE(0));
        g_eng.wCurOutlineId9 = 0;
        g_eng.bCurOutlineCode9 = 0;
        g_fmtStruct.bOutlineByte = 0;
    }
    void TearDown() override
    {
        g_eng.pfx.pArea = m_pSaved;
        g_eng.pfx.context.pArea = m_pBound;
        freePrefixArea(m_pArea);
        g_fmtStruct.bOutlineByte = 0;
    }
    // Writes a real style packet, then sets the kind letter in its cache entry only; the packet's
    // own bytes do not carry it.
    WORD Style(BYTE bKind)
    {
        const BYTES style = pfxbuild::Style(2, 0, 0, u"Level");
        const WORD w = WORD(newPrefix(m_pArea, '0', 0, 0));
        EXPECT_EQ(writePrefixData(m_pArea, w, 0, style.data(), LONG(style.size())), LONG(style.size()));
        PFXCACHEENTRY* pEntry = PfxCacheGet(w);
        EXPECT_NE(pEntry, nullptr);
        if (pEntry != nullptr)
            pEntry->bKind = bKind;
        return w;
    }
    PFXAREA* m_pSaved = nullptr;
    PFXAREA* m_pBound = nullptr;
    PFXAREA* m_pArea = nullptr;
    WORD m_wNamed = 0;
    WORD m_wLetter = 0;
};

TEST_F(OutlineLevelOf, ALevelNamingThePacketOrAnEmptyLevelOfItsLetterAnswers)
{
    // Level 2 names the first packet; level 5 is empty with code 60 ('p'), the second packet's
    // letter; level 1 is empty with code 52 ('o') and comes before level 2 for the first packet.
    g_eng.awCurOutlineIds[0] = 0x7777;
    g_eng.abCurOutlineCodes[0] = 60;   // a style is named: its letter does not count
    g_eng.awCurOutlineIds[1] = 0x7777;
    g_eng.abCurOutlineCodes[1] = 52;
    g_eng.awCurOutlineIds[2] = m_wNamed;
    g_eng.awCurOutlineIds[3] = 0x7777;
    g_eng.awCurOutlineIds[4] = 0x7777;
    // Code 67 stands for 'p' just as 60 does, so this empty level answers for the second packet.
    g_eng.abCurOutlineCodes[5] = 67;
    g_eng.awCurOutlineIds[6] = 0x7777;
    g_eng.awCurOutlineIds[7] = 0x7777;
    g_eng.wCurOutlineId9 = 0x7777;
    BYTE bLevel = 0xEE;
    EXPECT_EQ(FmtOutlineLevelOf(m_wNamed, &bLevel), 0);
    EXPECT_EQ(bLevel, 2);
    EXPECT_EQ(FmtOutlineLevelOf(m_wLetter, &bLevel), 0);
    EXPECT_EQ(bLevel, 5) << "an empty level whose code's letter is the packet's";

    g_eng.awCurOutlineIds[1] = 0;      // now empty with letter 'o': the first packet's level
    EXPECT_EQ(FmtOutlineLevelOf(m_wNamed, &bLevel), 0);
    EXPECT_EQ(bLevel, 1) << "the first matching level wins";

    // The ninth level comes from the companion: its id, or its code byte when empty.
    g_eng.awCurOutlineIds[1] = 0x7777;
    g_eng.awCurOutlineIds[2] = 0x7777;
    // Level 5 is the last that could still match by its letter. Clearing its code and naming
    // another style leaves the ninth level, index 8, as the only candidate.
    g_eng.abCurOutlineCodes[5] = 0;
    g_eng.awCurOutlineIds[5] = 0x7777;
    g_eng.wCurOutlineId9 = m_wNamed;
    EXPECT_EQ(FmtOutlineLevelOf(m_wNamed, &bLevel), 0);
    EXPECT_EQ(bLevel, 8);
    g_eng.wCurOutlineId9 = 0;
    g_eng.bCurOutlineCode9 = 67;
    EXPECT_EQ(FmtOutlineLevelOf(m_wLetter, &bLevel), 0);
    EXPECT_EQ(bLevel, 8);
}

// Each row has a level that a looser search could accept. With levels off, level 3 still names the
// packet; packet 0 equals the empty id of level 0; and the 's' packet meets an empty level whose
// letter is 'p'. The answer must be 1, with 0xEE left in bLevel.
TEST_F(OutlineLevelOf, LevelsOffPacketZeroOrNoMatchAnswerOneAndKeepTheLevel)
{
    g_eng.awCurOutlineIds[3] = m_wNamed;
    g_eng.abCurOutlineCodes[0] = 60;   // empty level 0 of letter 'p'
    std::fill(std::begin(g_eng.awCurOutlineIds) + 4, std::end(g_eng.awCurOutlineIds), WORD(0x7777));
    g_eng.awCurOutlineIds[1] = 0x7777;
    g_eng.awCurOutlineIds[2] = 0x7777;
    g_eng.wCurOutlineId9 = 0x7777;
    const struct {
        const char* name;
        BYTE bOutlineByte;
        bool fPacketZero;
        bool fUnknown;
    } rows[] = {
        {"levels off", kFmtOutlineLevelsOff, false, false},
        {"packet 0", 0, true, false},
        {"no level names it and no empty level has its letter", 0, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmtStruct.bOutlineByte = r.bOutlineByte;
        const WORD w = r.fPacketZero ? WORD(0) : r.fUnknown ? Style('s') : m_wNamed;
        BYTE bLevel = 0xEE;
        EXPECT_EQ(FmtOutlineLevelOf(w, &bLevel), 1);
        EXPECT_EQ(bLevel, 0xEE);
    }
    g_fmtStruct.bOutlineByte = 0x40;   // other bits of the outline byte do not stop the search
    BYTE bLevel = 0xEE;
    EXPECT_EQ(FmtOutlineLevelOf(m_wLetter, &bLevel), 0);
    EXPECT_EQ(bLevel, 0);
}
