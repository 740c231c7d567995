// The web table properties: the packet's tags, the command's merge and the query's eight cells.
#include "docwnd/webtable.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks a round trip: a token's parameters are merged into the document's web table packet,
// stored as tagged bytes and queried back as eight cells. The packet id in the global prefix state
// links the steps: the command writes through it, Packet and Query read through it, and 0 stands
// for no packet. Each test gets its own prefix area, and the earlier area and id are put back
// before that area is freed. StorePacket goes round the command, so the reader can be given
// malformed bytes.
class WebTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pSavedArea = g_eng.pfx.pArea;
        m_dwSavedId = g_eng.pfx.dwWebTablePacket;
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        g_eng.pfx.dwWebTablePacket = 0;
    }
    void TearDown() override
    {
        g_eng.pfx.pArea = m_pSavedArea;
        g_eng.pfx.dwWebTablePacket = m_dwSavedId;
        freePrefixArea(m_pArea);
    }
    // The stored packet's bytes.
    std::vector<BYTE> Packet() const
    {
        const DWORD dwId = g_eng.pfx.dwWebTablePacket;
        // The size is clamped at 0 first, so a negative answer cannot turn into a huge size_t.
        std::vector<BYTE> ab(size_t(std::max<LONG>(getPrefixSize(m_pArea, dwId), 0)));
        if (!ab.empty()) {
            EXPECT_EQ(readPrefixData(m_pArea, dwId, 0, ab.data(), LONG(ab.size())), LONG(ab.size()));
        }
        return ab;
    }
    DWORD StorePacket(std::vector<BYTE> ab)
    {
        const DWORD dwId = newPrefix(m_pArea, kWebTablePacketType, 0, LONG(ab.size()));
        EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, ab.data(), LONG(ab.size())), LONG(ab.size()));
        g_eng.pfx.dwWebTablePacket = dwId;
        return dwId;
    }
    // The query's cells as "-" for unset, else type letter and value.
    static std::string Query()
    {
        int n = 0;
        TOKENPARAM* p = VwWebTablePropsQuery(0x4223, nullptr, 0, &n);
        std::string s;
        for (int i = 0; i < n; ++i) {
            if (i != 0)
                s += ' ';
            // dwType holds a character code, so a cell of type 'C' with value 2 prints as C2.
            s += p[i].IsSet() ? std::string(1, char(p[i].dwType)) + std::to_string(p[i].GetValue()) : "-";
        }
        (void)EngParamArrayFree(p);
        return s;
    }
    PFXAREA* m_pArea = nullptr;
    PFXAREA* m_pSavedArea = nullptr;
    DWORD m_dwSavedId = 0;
};

// WebTableProperties with widths as measures, kinds and position as integers.
int SendWeb(const std::vector<LONG>& values)
{
    CQMToken tok(0x03EB);
    EXPECT_NE(tok.SetParamCount(UINT(values.size())), 0);
    for (UINT i = 0; i < values.size(); ++i) {
        // Indexes 3 and 5 are the width kinds and 7 the position. A shorter list leaves the later
        // parameters absent, which the merge tests rely on.
        const bool bKind = i == 3 || i == 5 || i == 7;
        (void)(bKind ? tok.SetParamInteger(i, values[i]) : tok.SetParamMeasure(i, values[i]));
    }
    return VwWebTableProperties(&tok);
}

TEST_F(WebTableTest, TheCommandStoresOnlyTheSetFieldsInTagOrder)
{
    const int nId = SendWeb({10, 20, 30, 2, 640, 3, 50, 4});
    ASSERT_NE(nId, 0);
    EXPECT_EQ(DWORD(nId), g_eng.pfx.dwWebTablePacket);
    // A field is a tag byte and its data, numbers low byte first: 640 is 0x280, hence 0x80, 2, 0,
    // 0 after kind 2. Position 4 is stored as 3 yet queried as 4, and a 0 closes the record.
    const std::vector<BYTE> expected = {1, 10, 0, 0, 0, 2, 20, 0, 0, 0, 3, 30, 0, 0, 0,
                                        4, 2, 0x80, 2, 0, 0, 5, 3, 50, 0, 0, 0, 6, 3, 0};
    EXPECT_EQ(Packet(), expected);
    EXPECT_EQ(Query(), "I10 I20 I30 C2 I640 C3 I50 C4");
}

TEST_F(WebTableTest, KindsAndPositionsAsStoredAndAsQueried)
{
    struct Row {
        const char* pszName;
        std::vector<LONG> args;
        const char* pszQuery;
    };
    // Arguments run: three sizes, kind and width, kind and width, position. Kind 1 with 600 leaves
    // both cells unset, and the unknown kind 7 drops its 40 the same way.
    const Row rows[] = {
        {"document units keep no width", {1, 1, 1, 1, 600, 2, 40, 1}, "I1 I1 I1 - - C2 I40 C1"},
        {"kind 0 is kept and read back as 0", {1, 1, 1, 0, 600, 7, 40, 2}, "I1 I1 I1 C0 I600 - - C2"},
        {"position 0 is stored and read back unset", {1, 1, 1, 3, 25, 3, 10, 0}, "I1 I1 I1 C3 I25 C3 I10 -"},
        {"an unknown position is stored as 0", {1, 1, 1, 3, 25, 3, 10, 9}, "I1 I1 I1 C3 I25 C3 I10 -"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        // Forgetting the id starts each row without a packet, so nothing is merged from the row
        // before.
        g_eng.pfx.dwWebTablePacket = 0;
        (void)SendWeb(r.args);
        EXPECT_EQ(Query(), r.pszQuery);
    }
}

TEST_F(WebTableTest, ThreeParametersKeepTheStoredSizesAndPosition)
{
    (void)SendWeb({1, 2, 3, 2, 500, 3, 60, 2});
    const DWORD dwId = g_eng.pfx.dwWebTablePacket;
    // Only parameters 0 to 2 are present, so the other five cells must come from the stored
    // record.
    EXPECT_EQ(SendWeb({7, 8, 9}), int(dwId)) << "the document's packet is reused";
    EXPECT_EQ(Query(), "I7 I8 I9 C2 I500 C3 I60 C2");
}

TEST_F(WebTableTest, AShorterRecordKeepsItsFieldsAndAnEmptyOneDeletesThePacket)
{
    (void)SendWeb({1, 2, 3, 2, 500, 3, 60, 2});
    const DWORD dwId = g_eng.pfx.dwWebTablePacket;
    // The width kind 1 clears the width: the record gets shorter, the other fields stay.
    EXPECT_EQ(SendWeb({1, 2, 3, 1, 500}), int(dwId));
    EXPECT_EQ(getPrefixSize(m_pArea, dwId), LONG(Packet().size()));
    EXPECT_EQ(Query(), "I1 I2 I3 - - C3 I60 C2");

    WEBTABLEPROPS rec;
    WebTablePropsInit(&rec);
    // A freshly initialised record has no field set; writing it deletes the packet and zeroes the
    // global id, so no dead id stays behind.
    EXPECT_EQ(WebTablePropsWrite(&rec), 0u);
    EXPECT_EQ(g_eng.pfx.dwWebTablePacket, 0u);
    EXPECT_EQ(getPrefixType(m_pArea, dwId), 0) << "the packet is gone";
    EXPECT_EQ(SendWeb({}), 0) << "nothing to store";
    EXPECT_EQ(Query(), "- - - - - - - -");
}

TEST_F(WebTableTest, ReadingStopsAtAnUnknownTagOrAFieldCutShort)
{
    struct Row {
        const char* pszName;
        std::vector<BYTE> packet;
        const char* pszQuery;
        // Bytes left where reading stopped, the stopping tag included: 12 bytes less the 5 of tag
        // 1 leave 7. The closing zero counts too: 8 less 2 is 6.
        LONG lUnread;
    };
    const Row rows[] = {
        {"unknown tag", {1, 5, 0, 0, 0, 9, 2, 6, 0, 0, 0, 0}, "I5 - - - - - - -", 7},
        {"width cut short", {2, 4, 0, 0, 0, 4, 2, 1, 0}, "- I4 - - - - - -", 4},
        {"position without its byte", {3, 8, 0, 0, 0, 6}, "- - I8 - - - - -", 1},
        {"closing zero", {6, 1, 0, 1, 7, 0, 0, 0}, "- - - - - - - C1", 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        // The packet also becomes the document's, so the direct read and the query see the same
        // bytes.
        const DWORD dwId = StorePacket(r.packet);
        WEBTABLEPROPS rec;
        EXPECT_EQ(WebTablePropsRead(&rec, dwId), r.lUnread);
        EXPECT_EQ(Query(), r.pszQuery);
    }
}

}  // namespace
