// headers_test.cpp: header, footer and watermark codes: slots, page flags, redundant codes and
// the step back.
#include "format/handlers/handlertest.h"

#include "format/handlers/headers.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how header, footer and watermark codes update g_fmtStruct: the slot of their kind, the
// page flags and the watermark count. Each test builds a code over packets it has created, lays it
// out with FmtHeaderCode and looks at the action returned and the state left. The packets live in
// a prefix area that SetUp puts in place of the engine's own. TearDown puts the engine's back
// before freeing it, so g_eng never points at a freed area.
class Headers : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        m_pSaved = g_eng.pfx.pArea;
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
    }
    void TearDown() override
    {
        g_eng.doc.wProtect = 0;
        g_eng.pfx.pArea = m_pSaved;
        freePrefixArea(m_pArea);
        HandlerTest::TearDown();
    }
    WORD Packet() { return WORD(newPrefix(m_pArea, 0x20, 0, 4)); }
    static BYTES H(BYTE bKind, BYTE bFlags, std::vector<WORD> ids)
    {
        // The ids flag is set only when there are ids, so an empty list makes a code that names no
        // packet at all.
        VARCODEDEF def{0xD6, bKind, BYTE(bFlags | (ids.empty() ? 0 : kVarFlagHasIds))};
        def.pIds = ids.data();
        def.nIds = UINT(ids.size());
        return EngVarCodeMake(def);
    }
    PFXAREA* m_pSaved = nullptr;
    PFXAREA* m_pArea = nullptr;
};

TEST_F(Headers, EachKindSetsItsPageFlagAndKeepsTheOldSlot)
{
    for (BYTE bKind = 0; bKind <= 6; ++bKind) {
        SCOPED_TRACE(int(bKind));
        // Starts each kind from a cleared state, so the flag and count below come from this code
        // alone.
        FmtStructStateReset();
        const WORD wOld = Packet();
        g_fmtStruct.hfSlots[bKind] = FMTHFSLOT{wOld, 0x01, 0, 4};
        const WORD wPacket = Packet();
        MakeAt({H(bKind, 0x03, {wPacket}), Ch("x")});
        // Building the text may log calls too; clearing here leaves only the handler's own to be
        // counted.
        EngSeamCallsClear();
        EXPECT_EQ(FmtHeaderCode(0, nullptr, nullptr), ActMove);
        const FMTSTRUCTSTATE& s = g_fmtStruct;
        // One bit per kind, from 0x02 for kind 0 to 0x80 for kind 6. Kinds 4 to 6 also count as
        // watermarks.
        EXPECT_EQ(s.bPageFlags, BYTE(0x02 << bKind));
        EXPECT_EQ(s.cWatermarks, bKind >= 4 ? 1 : 0);
        EXPECT_EQ(s.hfSlots[bKind].wPacket, wPacket);
        EXPECT_EQ(Saved(), (BYTES{BYTE(wOld), 0, 0x01, 0, 0, 4, 0})) << "the slot as it was";
        EXPECT_EQ(SeamCount("EngRegisterPacketUse"), 1);
        Back();
        FmtHeaderBack();
        EXPECT_EQ(s.hfSlots[bKind].wPacket, wOld);
        EXPECT_EQ(s.cWatermarks, 0);
    }
}

TEST_F(Headers, KindSevenHasNoEffect)
{
    // Flags and packet are those that kinds 0 to 6 accept, so the kind alone makes the handler
    // ignore the code.
    MakeAt({H(7, 0x03, {Packet()}), Ch("x")});
    EXPECT_EQ(FmtHeaderCode(0, nullptr, nullptr), ActIgnore);
    EXPECT_EQ(g_fmtStruct.bPageFlags, 0);
}

TEST_F(Headers, CodesWithoutPageBitsThatChangeNothingGo)
{
    const WORD wPacket = Packet();
    struct Row {
        const char* name;
        WORD wSlot;
        WORD wProtect;
        int iAction;
    } rows[] = {
        {"the same packet", wPacket, 0, ActDelete},
        {"kept while protected", wPacket, 1, ActMove},
        {"another packet", 0, 0, ActMove},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FmtStructStateReset();
        g_fmtStruct.hfSlots[2] = FMTHFSLOT{r.wSlot, 0, 0, 0};
        // A nonzero wProtect keeps even a code that repeats its slot's packet; unprotected, the
        // same code is deleted.
        g_eng.doc.wProtect = r.wProtect;
        MakeAt({H(2, 0x00, {wPacket}), Ch("x")});
        EXPECT_EQ(FmtHeaderCode(0, nullptr, nullptr), r.iAction);
    }
}

TEST_F(Headers, APagedHeaderMustNameItsPacketAndLosesAnUnkeptSecondOne)
{
    MakeAt({H(0, 0x01, {}), Ch("x")});
    EXPECT_EQ(FmtHeaderCode(0, nullptr, nullptr), ActDelete);
    const WORD wFirst = Packet();
    const WORD wSecond = Packet();
    MakeAt({H(0, 0x01, {wFirst, wSecond}), Ch("x")});
    EXPECT_EQ(FmtHeaderCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(getPrefixType(m_pArea, wSecond), 0) << "released without style tracking";
    // Ids are words, so offset 2 is the second one. It is zeroed along with the release, so the
    // code no longer names a packet that is gone.
    EXPECT_EQ(FmtGetWord(Code().pIds + 2), 0);
}

} // namespace
