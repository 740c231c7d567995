// notes_test.cpp: the note code: its packet, the note record and number, the web view's saved
// note-style byte.
#include "format/handlers/handlertest.h"

#include "format/handlers/notes.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Notes : public HandlerTest {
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
        g_fmt.bViewFlags = 0;
        g_eng.pfx.pArea = m_pSaved;
        freePrefixArea(m_pArea);
        HandlerTest::TearDown();
    }
    WORD Packet() { return WORD(newPrefix(m_pArea, 0x20, 0, 4)); }
    static BYTES N(std::vector<WORD> ids, BYTES data)
    {
        VARCODEDEF def{0xD7, 0x02, BYTE(ids.empty() ? 0 : kVarFlagHasIds)};
        def.pIds = ids.data();
        def.nIds = UINT(ids.size());
        def.pData = data.data();
        def.cbData = UINT(data.size());
        return EngVarCodeMake(def);
    }
    PFXAREA* m_pSaved = nullptr;
    PFXAREA* m_pArea = nullptr;
};

TEST_F(Notes, ANoteFillsTheRecordAndCountsItself)
{
    const WORD wText = Packet();
    const WORD wStyle = Packet();
    const BYTES data{0x05, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99};
    const auto parts = {N({wText, wStyle}, data), N({wText}, data), Ch("x")};
    MakeAt(parts, 0);
    EngSeamCallsClear();
    EXPECT_EQ(FmtNoteCode(0, nullptr, nullptr), ActMove);
    const FMTNOTEREC& r = g_fmtStruct.noteRec;
    EXPECT_EQ(r.wPacket, wText);
    EXPECT_EQ(r.wPacket2, 0) << "the style packet was released";
    EXPECT_EQ(getPrefixType(m_pArea, wStyle), 0);
    EXPECT_EQ(r.bFlags, 0x05);
    EXPECT_EQ(r.abState[9], 10) << "ten state bytes, no more";
    EXPECT_EQ(r.wNumber, 1);
    EXPECT_EQ(EngSeamCalls().size(), 1u) << "the packet was registered";
    MakeAt(parts, 1);
    EXPECT_EQ(FmtNoteCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmtStruct.noteRec.wNumber, 2) << "replayed notes count too";
    EXPECT_EQ(g_fmtStruct.bNoteFlags & 0x04, 0x04);
}

TEST_F(Notes, ANoteWithoutItsPacketIsDeletedAndTheWebViewKeepsItsStyle)
{
    MakeAt({N({}, {1}), Ch("x")});
    EXPECT_EQ(FmtNoteCode(0, nullptr, nullptr), ActDelete);
    g_fmt.bViewFlags = 0x01;
    MakeAt({N({Packet()}, {0x07}), Ch("x")});
    EXPECT_EQ(FmtNoteCode(0, nullptr, nullptr), ActMove);
    const BYTES saved = Saved();
    ASSERT_GE(saved.size(), 5u);
    EXPECT_EQ(saved[4], 0x07);
    EXPECT_EQ(g_fmt.bDisplayChange & 0x80, 0x80);
}

} // namespace
