// outlinedef_test.cpp: the outline definition code: old forms brought to the current one, the
// numbers written into it, its saved state and a definition that changes nothing.
#include "format/handlers/handlertest.h"

#include "core/dispatch.h"
#include "core/token.h"
#include "dialogs/21/stylecheckseams.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "format/interp/outline.h"
#include "format/interp/outlinedef.h"
#include "format/state/restore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs the outline definition handler on codes built by hand and checks how it rewrites the code,
// what it puts in force in g_fmtStruct and which action it answers. Each test has its own prefix
// area, because the type of the packet behind a code's first id decides whether the definition
// counts as current. Tokens the handler sends are only recorded in g_sent, so no style is really
// made. One test goes on to step back over a code and expects the earlier definition again.
std::vector<WORD> g_sent;

int RecordSent(CQMToken* pToken)
{
    g_sent.push_back(pToken->m_wNumber);
    return 0;
}

class OutlineDef : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        m_pSaved = g_eng.pfx.pArea;
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        g_dlgStyleCheck = DLGSTYLECHECKSEAMS{};
        g_sent.clear();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // The engine gets its own area back before the test's area is freed, so its pointer does
        // not refer to released memory.
        g_eng.pfx.pArea = m_pSaved;
        freePrefixArea(m_pArea);
        HandlerTest::TearDown();
    }
    WORD Packet(BYTE bType) { return WORD(newPrefix(m_pArea, bType, 0, 4)); }
    // Builds a 0xD3/0x0E code with an id list. The definition only points into the two by-value
    // parameters, which live until the function returns, so the code has to be made here.
    static BYTES Def(std::vector<WORD> ids, BYTES data, BYTE bKind = 0)
    {
        VARCODEDEF def{0xD3, 0x0E, BYTE(kVarFlagHasIds | bKind)};
        def.pIds = ids.data();
        def.nIds = UINT(ids.size());
        def.pData = data.data();
        def.cbData = UINT(data.size());
        return EngVarCodeMake(def);
    }
    static std::vector<WORD> Ids()
    {
        const FMTHCODE c = HandlerTest::Code();
        std::vector<WORD> ids;
        for (UINT i = 0; i < c.nIds; ++i)
            ids.push_back(FmtGetWord(c.pIds + 2 * i));
        return ids;
    }
    PFXAREA* m_pSaved = nullptr;
    PFXAREA* m_pArea = nullptr;
};

// Nine ids and 22 data bytes mark the old form. The handler inserts a 0 after the fifth id,
// turning 2 to 9 into 2, 3, 4, 5, 0, 6, 7, 8, 9, and grows the data to the current size. The
// recording handlers make no style, so the first id falls back to curFont.iEntry, 0x0011.
TEST_F(OutlineDef, AnOldDefinitionGetsATenthIdAndANamedOutlineStyle)
{
    CTokTestHandler create(0x032C, RecordSent);
    CTokTestHandler begin(0x032D, RecordSent);
    CTokTestHandler end(0x0333, RecordSent);
    const WORD wOld = Packet(0x30);
    std::vector<WORD> nine{wOld, 2, 3, 4, 5, 6, 7, 8, 9};
    MakeAt({Def(nine, BYTES(22, 0)), Ch("x")});
    g_eng.curFont.iEntry = 0x0011;
    FmtOutlineNumbers()[0] = 3;
    // The program's dialogs at hand, and a script that counts any dialog that opens.
    std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
    const std::string dialogs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(DlgTestUseResources(dialogs));
    DlgTestScript script;
    SetActiveWindow(script.Owner());
    EXPECT_EQ(FmtApplyOutlineDefinition(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(Ids(), (std::vector<WORD>{0x0011, 2, 3, 4, 5, 0, 6, 7, 8, 9}))
        << "a tenth id after the fifth; no style was made, so the hyphen's font stands in";
    EXPECT_EQ(g_sent, (std::vector<WORD>{0x032C, 0x032D, 0x0333})) << "the style is made";
    EXPECT_EQ(script.Overruns(), 0) << "the edit was only recorded, never opened: no dialog runs";
    WresReset();
    EXPECT_EQ(SeamCount("DlgMsgBoxShow"), 1);
    const BYTES data = Data();
    ASSERT_EQ(data.size(), kFmtOutlineDefData);
    EXPECT_EQ(FmtGetWord(data.data() + kFmtOutlineLevelsAt), 3) << "the level numbers fill the new bytes";
    EXPECT_GE(Saved().size(), kFmtOutlineDefSaved);
    EXPECT_EQ(g_fmt.cOutlineDefs, 1);
    EXPECT_EQ(g_fmtStruct.awDefinition[0], 0x0011) << "the definition is in force";
}

// Ten ids, full-size data and a first packet of the outline style type need no conversion, so no
// token is sent and no message box is shown. The definition's bytes start at offset 2 of the data,
// which is why data[2] turns up as abDefinition[0].
TEST_F(OutlineDef, ACurrentDefinitionAsksNothingAndARepeatIsRedundant)
{
    CTokTestHandler create(0x032C, RecordSent);
    const WORD wStyle = Packet(kFmtOutlineStyleType);
    const std::vector<WORD> ids{wStyle, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    BYTES data(kFmtOutlineDefData, 0);
    data[2] = 0x21;
    const auto parts = {Def(ids, data), Def(ids, data), Ch("x")};
    MakeAt(parts, 0);
    EXPECT_EQ(FmtApplyOutlineDefinition(0, nullptr, nullptr), ActMove);
    EXPECT_TRUE(g_sent.empty());
    EXPECT_EQ(SeamCount("DlgMsgBoxShow"), 0);
    EXPECT_EQ(g_fmtStruct.abDefinition[0], 0x21);
    MakeAt(parts, 1);
    EXPECT_EQ(FmtApplyOutlineDefinition(0, nullptr, nullptr), ActDelete) << "the same definition again";
    g_eng.doc.wProtect = 1;
    MakeAt(parts, 1);
    EXPECT_EQ(FmtApplyOutlineDefinition(0, nullptr, nullptr), ActMove) << "kept while protected";
    g_eng.doc.wProtect = 0;
}

// A definition stepped back over puts the definition it replaced back in force, so the
// paragraphs before it are numbered by that one again.
TEST_F(OutlineDef, ADefinitionSteppedBackOverGivesBackTheOneBefore)
{
    const WORD wFirst = Packet(kFmtOutlineStyleType);
    const WORD wSecond = Packet(kFmtOutlineStyleType);
    BYTES first(kFmtOutlineDefData, 0);
    first[2] = 0x21;
    first[2 + kFmtOutlineDefParaByte] = 0x05;
    BYTES second(kFmtOutlineDefData, 0);
    second[2] = 0x42;
    const auto parts = {Def({wFirst, 0, 0, 0, 0, 0, 0, 0, 0, 0}, first),
                        Def({wSecond, 0, 0, 0, 0, 0, 0, 0, 0, 0}, second), Ch("x")};
    MakeAt(parts, 0);
    ASSERT_EQ(FmtApplyOutlineDefinition(0, nullptr, nullptr), ActMove);
    const FMTSTRUCTSTATE before = g_fmtStruct;
    const int cDefs = g_fmt.cOutlineDefs;
    FmtOutlineNumbers()[2] = 4;
    MakeAt(parts, 1);
    // Puts the first definition back in force after the text was rebuilt, so the second code
    // replaces exactly that state. The level numbers are part of this structure and the copy was
    // taken before level 2 became 4, so the 4 has to be written again after this line.
    g_fmtStruct = before;
    FmtOutlineNumbers()[2] = 4;
    ASSERT_EQ(FmtApplyOutlineDefinition(0, nullptr, nullptr), ActMove);
    ASSERT_EQ(g_fmtStruct.abDefinition[0], 0x42);
    ASSERT_EQ(g_fmtStruct.awDefinition[0], wSecond);
    // The argument holds the subgroup in its high byte and the group in its low byte: 0x0ED3 is
    // the 0xD3/0x0E definition code.
    EXPECT_EQ(FmtRestoreCode(0x0ED3), 0);
    EXPECT_EQ(g_fmtStruct.abDefinition[0], 0x21);
    EXPECT_EQ(g_fmtStruct.awDefinition[0], wFirst);
    EXPECT_EQ(g_fmtStruct.bParaNumber, 0x05) << "the paragraph-number byte of the definition in force";
    EXPECT_EQ(FmtOutlineNumbers()[2], 4);
    EXPECT_EQ(g_fmt.cOutlineDefs, cDefs);
}

// The code carries 1 for level 0 and 0 for level 1, while the number in force for level 1 is 7.
// The handler writes the numbers in force into the code, so the word two bytes into the levels
// reads 7.
TEST_F(OutlineDef, LevelNumbersInTheCodeFollowTheNumbersInForce)
{
    const WORD wStyle = Packet(kFmtOutlineStyleType);
    BYTES data(kFmtOutlineDefData, 0);
    data[kFmtOutlineLevelsAt] = 1;
    FmtOutlineNumbers()[1] = 7;
    MakeAt({Def({wStyle, 0, 0, 0, 0, 0, 0, 0, 0, 0}, data), Ch("x")});
    EXPECT_EQ(FmtApplyOutlineDefinition(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(FmtGetWord(Data().data() + kFmtOutlineLevelsAt + 2), 7);
    g_dlgStyleCheck.iAnswer = 2;
    MakeAt({Def({wStyle, 0, 0, 0, 0, 0, 0, 0, 0, 0}, data), Ch("x")});
    EXPECT_EQ(FmtApplyOutlineDefinition(0, nullptr, nullptr), ActDelete) << "a definition its packet refuses";
}

} // namespace
