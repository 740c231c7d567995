// compatoptions_test.cpp: PrefCompatibilityOptions on a document: its parameter cases, the
// options it applies and packet 127 against the default template's.
#include "engine/doctest.h"

#include "core/dispatch.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/compatoptions.h"
#include "platform/maker/wds/wds.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

class CompatOptions : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_NE(Create(), nullptr);
        m_pTemplate = newPrefixArea();
        ASSERT_NE(m_pTemplate, nullptr);
        DOCSLOT& slot = EngDocSlotTable()[kEngSlotDefault];
        slot.wDataStore = 1;
        slot.pArea = m_pTemplate;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        EngDocSlotTable()[kEngSlotDefault] = DOCSLOT{};
        freePrefixArea(m_pTemplate);
        DocTest::TearDown();
    }
    // Runs the command with integer parameters (a string where the row asks for one).
    static int Run(std::initializer_list<LONG> values, int iString = -1, int refresh = 1, LONG* plParam0 = nullptr)
    {
        CQMToken token(0x8670);
        EXPECT_TRUE(token.SetParamCount(UINT(values.size())));
        UINT i = 0;
        for (LONG v : values) {
            if (int(i) == iString)
                token.SetParamAnsiString(i, "1");
            else
                token.SetParamInteger(i, v);
            ++i;
        }
        const int n = EngSetCompatibilityOptions(&token, refresh);
        if (plParam0 != nullptr)
            *plParam0 = token.ParamValue(0);
        return n;
    }
    // The document's packet 127 as bytes; empty when it has none.
    static std::vector<BYTE> Packet127()
    {
        const DWORD id = getPrefix(g_eng.pfx.pArea, kEngCompatPacketType, 0);
        if (id == 0)
            return {};
        std::vector<BYTE> v(size_t(getPrefixSize(g_eng.pfx.pArea, id)));
        EXPECT_EQ(readPrefixData(g_eng.pfx.pArea, id, 0, v.data(), LONG(v.size())), LONG(v.size()));
        EXPECT_EQ(getPrefixFlags(g_eng.pfx.pArea, id), kEngCompatPacketFlags);
        return v;
    }
    static std::vector<BYTE> Image(BYTE b0)
    {
        std::vector<BYTE> v(40, 0);
        v[0] = b0;
        return v;
    }
    PFXAREA* m_pTemplate = nullptr;
};

// Each option that changes is applied to the document: 0 and 5 the engine's compatibility
// bits 0x04 and 0x08, 3 a printer-metrics command, 4 the word of packet 77.
int g_cPrinterMetricsSends = 0;
int CountPrinterMetrics(CQMToken* /*pToken*/)
{
    ++g_cPrinterMetricsSends;
    return 0;
}

TEST_F(CompatOptions, ModesAndOptionsSetTheOptionsApplyTheChangesAndKeepPacket127)
{
    struct ROW {
        const char* name;
        std::initializer_list<LONG> params;
        DWORD dwOptions;           // after the command
        BYTE bCompatFlags;         // the engine's compatibility byte afterwards
        int cPrinterSends;         // option 3 applied: command 0x00FA sent
        bool bPacket77;            // option 4 kept in packet 77
        BYTE bPacket;              // packet 127's first byte; 0: no packet
        LONG lParam0;              // parameter 0 afterwards
    };
    const ROW rows[] = {
        {"(1, 322) on an empty set: preset 1", {1, 322}, 0x21, 0x0C, 0, false, 0x21, 1},
        {"(0, 321) afterwards: empty, the packet goes", {0, 321}, 0, 0, 0, false, 0, 0},
        {"(1, 323): preset 2", {1, 323}, 0x1A, 0, 1, true, 0x1A, 1},
        {"(1, 324): nothing changes, every set option is applied again", {1, 324}, 0x1A, 0, 1, true, 0x1A, 1},
        {"(0, 1, 4): two options cleared, packet 77 goes", {0, 1, 4}, 0x08, 0, 0, false, 0x08, 0},
        {"(5, -1): every option, parameter 0 rewritten as 1", {5, -1}, 0x3F, 0x0C, 0, true, 0x3F, 1},
        {"(1, 2): no change, the packet stays", {1, 2}, 0x3F, 0x0C, 0, true, 0x3F, 1},
        {"(0, -1): all clear, matching the template: no packet", {0, -1}, 0, 0, 1, false, 0, 0},
        {"(0, 3) with no packet and nothing to change: nothing written", {0, 3}, 0, 0, 0, false, 0, 0},
    };
    CTokTestHandler printer(0x00FA, CountPrinterMetrics);
    g_eng.bCompatFlags = 0;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_cPrinterMetricsSends = 0;
        LONG lParam0 = -9;
        EXPECT_EQ(Run(r.params, -1, 1, &lParam0), 0);
        EXPECT_EQ(g_eng.doc.dwCompatOptions, r.dwOptions);
        EXPECT_EQ(g_eng.bCompatFlags, r.bCompatFlags);
        EXPECT_EQ(g_cPrinterMetricsSends, r.cPrinterSends);
        EXPECT_EQ(getPrefix(g_eng.pfx.pArea, 77, 0) != 0, r.bPacket77);
        // Only a command that writes or deletes packet 127 marks the document changed.
        const bool bLastRow = &r == &rows[std::size(rows) - 1];
        EXPECT_EQ(EngSeamLastValue("ObjSetDocChanged"), bLastRow ? -1 : 1);
        EngSeamCallsClear();
        EXPECT_EQ(Packet127(), r.bPacket == 0 ? std::vector<BYTE>{} : Image(r.bPacket));
        EXPECT_EQ(lParam0, r.lParam0);
    }
    g_eng.bCompatFlags = 0;
}

// Every parameter is checked before anything changes.
TEST_F(CompatOptions, ABadParameterAnswersMinus95AndChangesNothing)
{
    ASSERT_EQ(Run({1, 0}), 0);
    EngSeamCallsClear();
    const std::vector<BYTE> before = Packet127();
    struct ROW {
        const char* name;
        std::initializer_list<LONG> params;
        int iString;
    };
    const ROW rows[] = {
        {"325 is refused", {1, 325}, -1},
        {"an option after a valid one is out of range", {1, 2, 7}, -1},
        {"a mode past parameter 1", {1, 2, 322}, -1},
        {"a negative option", {1, -2}, -1},
        {"parameter 1 not an integer", {1, 0}, 1},
        {"parameter 2 not an integer", {1, 2, 0}, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Run(r.params, r.iString), kTokBadParam);
        EXPECT_EQ(g_eng.doc.dwCompatOptions, 0x01u);
        EXPECT_EQ(Calls(), "");
        EXPECT_EQ(Packet127(), before);
    }
    // Parameters after a 324, and after the first unfilled one, are not read.
    EXPECT_EQ(Run({1, 324, 99}), 0);
    CQMToken token(0x8670);
    ASSERT_TRUE(token.SetParamCount(4));
    token.SetParamInteger(0, 1);
    token.SetParamInteger(1, 2);
    token.SetParamInteger(3, 99);      // after the unfilled parameter 2
    EXPECT_EQ(EngSetCompatibilityOptions(&token, 0), 0);
    EXPECT_EQ(g_eng.doc.dwCompatOptions, 0x05u);
}

TEST_F(CompatOptions, TheTemplatesPacket127IsTheBaselineOfWhatTheDocumentKeeps)
{
    const DWORD id = newPrefix(m_pTemplate, kEngCompatPacketType, kEngCompatPacketFlags, 40);
    ASSERT_NE(id, 0u);
    const std::vector<BYTE> templ = Image(0x21);
    ASSERT_EQ(writePrefixData(m_pTemplate, id, 0, templ.data(), 40), 40);
    // The template's options: the document holds no packet.
    EXPECT_EQ(Run({1, 322}, -1, 0), 0);
    EXPECT_EQ(Packet127(), std::vector<BYTE>{});
    EXPECT_EQ(EngSeamLastValue("ObjSetDocChanged"), -1) << "no refresh asked";
    EXPECT_EQ(g_eng.bCompatFlags, kEngCompatFlagMinimumHeightBoxes | kEngCompatFlagOption5);
    g_eng.bCompatFlags = 0;
    // The empty set now differs from the template's.
    EXPECT_EQ(Run({0, 321}), 0);
    EXPECT_EQ(Packet127(), Image(0));
    // A template packet that cannot be read counts as a difference.
    ASSERT_EQ(setPrefixSize(m_pTemplate, id, 10), 0);
    EXPECT_EQ(Run({1, 322}), 0);
    EXPECT_EQ(Packet127(), Image(0x21));
}

TEST_F(CompatOptions, APacketThatCannotBeMadeAnswersMinus96)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    g_eng.pfx.pArea = nullptr;
    EXPECT_EQ(Run({1, 0}), kTokFailed);
    g_eng.pfx.pArea = pArea;
}

// The options the command sets are what the font dialogs and the printer's font selection ask
// about (EngTextRunIsChar): a run of options holding one value, never past the sixth.
TEST_F(CompatOptions, TheOptionsTheCommandSetsAnswerTheRunTest)
{
    ASSERT_EQ(Run({1, 3}), 0);
    ASSERT_EQ(Run({1, 4}), 0);
    struct ROW {
        const char* name;
        int nStart, nCount, nValue;
        int nWant;
    } rows[] = {
        {"no printer metrics is on", 3, 1, 1, 1},
        {"options 3 and 4 both on", 3, 2, 1, 1},
        {"option 2 is off", 2, 2, 1, 0},
        {"options 0 to 2 off", 0, 3, 0, 1},
        {"past the sixth option", 4, 3, 0, 0},
        {"an empty run", 3, 0, 1, 0},
        {"before the first option", -1, 2, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EngTextRunIsChar(r.nStart, r.nCount, r.nValue), r.nWant);
    }
    ASSERT_EQ(Run({0, 3}), 0);
    EXPECT_EQ(EngTextRunIsChar(3, 1, 1), 0) << "turned off again";
}

}  // namespace
