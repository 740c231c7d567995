// pfxhelpers_test.cpp: the first child of a packet by type and the purge of stale file-name
// links, on small prefix areas, damaged links included; the file-name holder's life.
#include "core/pfxhelpers.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/styles/fillstyle.h"
#include "codes/watchseams.h"
#include "core/errreport.h"
#include "core/filname.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "support/seamcalls.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Builds small prefix areas byte by byte and checks how packets are found, purged, refreshed and
// reported. The base fixture owns the area and catches error reports in m_report through the
// global pointer; its helpers write packets in the stored layout, so a test can also damage one on
// purpose. The derived fixture binds the same area to the packet cache for the refresh test and
// must let go of it before the base frees it. The holder test at the end needs no area and stands
// apart.
class PfxHelpers : public ::testing::Test {
public:
    void SetUp() override
    {
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        m_report = ERRORREPORT{};
        // The global points at a member, so a test can read class and code straight after a call.
        // TearDown has to clear it, since the member goes away with the fixture.
        g_pAppErrorReport = &m_report;
    }
    void TearDown() override
    {
        freePrefixArea(m_pArea);
        g_pAppErrorReport = nullptr;
    }
    // A packet with the given bytes.
    DWORD Packet(BYTE bType, BYTE bFlags, const std::vector<BYTE>& data)
    {
        const DWORD dwId = newPrefix(m_pArea, bType, bFlags, LONG(data.size()));
        EXPECT_NE(dwId, 0u);
        // An empty packet is a case of its own in these tests; it is created with length 0 and
        // nothing is written to it.
        if (!data.empty())
            writePrefixData(m_pArea, dwId, 0, data.data(), LONG(data.size()));
        return dwId;
    }
    // A file-name packet (type 'F') holding a zero-ended 16-bit name.
    DWORD NamePacket(const std::string& str)
    {
        // Low byte first and the high byte zero, so plain ASCII names are what this helper can
        // hold: /D becomes 2F 00 44 00, then two zero bytes.
        std::vector<BYTE> data;
        for (char c : str) {
            data.push_back(BYTE(c));
            data.push_back(0);
        }
        data.push_back(0);
        data.push_back(0);
        return Packet('F', 0, data);
    }
    // A link packet of kind 1 to dwLinked with the expected type and a 16-bit name; cbNameField
    // overrides the stored name length when not -1; refs puts a reference list first.
    DWORD LinkPacket(DWORD dwLinked, BYTE bExpected, const std::string& str, LONG cbNameField = -1,
                     int cRefs = -1, WORD wKind = 1)
    {
        std::vector<BYTE> data;
        // The list is a 16-bit count and then 4 bytes per entry, filled with a pattern because the
        // content is not looked at. With 2 references the link record starts at byte 2 + 2 * 4 =
        // 10.
        if (cRefs >= 0) {
            data.push_back(BYTE(cRefs));
            data.push_back(0);
            data.insert(data.end(), size_t(cRefs) * 4, 0xAA);
        }
        // Two bytes per character and two for the ending zero, so /x takes 6. The stored length
        // may be made to disagree with this while the real name stays as it is.
        const DWORD cbName = DWORD(str.size() * 2 + 2);
        const DWORD cbStored = cbNameField >= 0 ? DWORD(cbNameField) : cbName;
        // The fixed part is 10 bytes, low byte first: kind, id of the linked packet, expected
        // type, a zero, and the name length in 32 bits. Just 16 bits of the id are kept.
        const BYTE abHead[] = {BYTE(wKind), BYTE(wKind >> 8), BYTE(dwLinked), BYTE(dwLinked >> 8), bExpected, 0,
                               BYTE(cbStored), BYTE(cbStored >> 8), BYTE(cbStored >> 16), BYTE(cbStored >> 24)};
        data.insert(data.end(), std::begin(abHead), std::end(abHead));
        for (char c : str) {
            data.push_back(BYTE(c));
            data.push_back(0);
        }
        data.push_back(0);
        data.push_back(0);
        // Flag 0x01 announces the list in front. Without it the record is read from byte 0.
        return Packet(kPfxTypeNameLink, cRefs >= 0 ? 0x01 : 0, data);
    }
    PFXAREA* m_pArea = nullptr;
    ERRORREPORT m_report{};
};

TEST_F(PfxHelpers, TheFirstChildOfATypeIsFound)
{
    const DWORD dwA = Packet('A', 0, {});
    const DWORD dwB1 = Packet('B', 0, {});
    const DWORD dwB2 = Packet('B', 0, {});
    // The child list is a 16-bit count followed by 16-bit ids. The high bytes are written as 0, so
    // the ids must stay below 256, which they do in a fresh area with a handful of packets.
    const DWORD dwParent = Packet('P', 0x01, {3, 0, BYTE(dwA), 0, BYTE(dwB1), 0, BYTE(dwB2), 0});
    // Looks like a list with one B child, but flag 0x01 is missing, so the bytes must not be read
    // as children.
    const DWORD dwNoList = Packet('P', 0, {1, 0, BYTE(dwB1), 0});
    struct ROW {
        const char* name;
        DWORD dwPrefix;
        BYTE bType;
        DWORD dwAnswer;
    } rows[] = {
        {"the first B", dwParent, 'B', dwB1},
        {"the A", dwParent, 'A', dwA},
        {"no C", dwParent, 'C', 0},
        {"prefix 0", 0, 'B', 0},
        {"no child list", dwNoList, 'B', 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FrmSetChildFlags(m_pArea, row.dwPrefix, row.bType), row.dwAnswer);
    }
    // Finding no child, being given prefix 0 and having no list are ordinary answers of 0, unlike
    // the damaged lists in the next test.
    EXPECT_EQ(m_report.dwClass, 0u) << "nothing reported";
}

TEST_F(PfxHelpers, AChildListThatCannotBeReadIsReported)
{
    struct ROW {
        const char* name;
        // A count takes 2 bytes, so the first two rows cannot even supply that. The third promises
        // 3 ids, which needs 2 + 3 * 2 = 8 bytes, and holds 6.
        std::vector<BYTE> list;
    } rows[] = {
        {"no count", {}},
        {"half a count", {2}},
        {"a count past the list", {3, 0, 9, 0, 9, 0}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, or the report of the row before would hide one that reports
        // nothing.
        m_report = ERRORREPORT{};
        const DWORD dwParent = Packet('P', 0x01, row.list);
        EXPECT_EQ(FrmSetChildFlags(m_pArea, dwParent, 'B'), 0u);
        EXPECT_EQ(m_report.dwClass, DWORD(kErrClassStartup));
        EXPECT_EQ(m_report.dwCode, DWORD(kIdsErrChildList));
    }
}

TEST_F(PfxHelpers, StaleLinksAreDeletedAndGoodOnesKept)
{
    const DWORD dwName = NamePacket("/Docs/Report.qmd");
    struct ROW {
        const char* name;
        // A function and not a ready id, so that a link is created when its row runs and the purge
        // meets one link at a time. It calls the helpers through PfxHelpers&, which works from a
        // derived test class because they are public.
        std::function<DWORD(PfxHelpers&)> make;
        // A link goes when its linked packet is missing, has another type than the link expects,
        // or holds another name, case aside. Damaged records and other kinds stay, even where the
        // name would not match.
        bool bDeleted;
    } rows[] = {
        {"the same name in another case", [&](PfxHelpers& t) { return t.LinkPacket(dwName, 'F', "/docs/REPORT.qmd"); },
         false},
        {"another name", [&](PfxHelpers& t) { return t.LinkPacket(dwName, 'F', "/docs/other.qmd"); }, true},
        {"another type than expected", [&](PfxHelpers& t) { return t.LinkPacket(dwName, 'G', "/Docs/Report.qmd"); },
         true},
        {"a missing linked packet", [&](PfxHelpers& t) { return t.LinkPacket(200, 'F', "/Docs/Report.qmd"); }, true},
        {"after a reference list", [&](PfxHelpers& t) { return t.LinkPacket(dwName, 'F', "/x", -1, 2); }, true},
        {"another kind is kept", [&](PfxHelpers& t) { return t.LinkPacket(dwName, 'G', "/x", -1, -1, 2); }, false},
        {"a name longer than its packet is left alone",
         [&](PfxHelpers& t) { return t.LinkPacket(dwName, 'F', "/x", 200); }, false},
        {"a name over 256 bytes is left alone", [&](PfxHelpers& t) { return t.LinkPacket(dwName, 'F', "/x", 258); },
         false},
        {"a reference list past the packet is left alone",
         [&](PfxHelpers& t) {
             // The count of 40 would need 2 + 40 * 4 = 162 bytes, and the packet has 4, so no link
             // record can be located.
             return t.Packet(kPfxTypeNameLink, 0x01, {40, 0, 1, 0});
         },
         false},
        {"no kind at all", [&](PfxHelpers& t) { return t.Packet(kPfxTypeNameLink, 0, {1}); }, false},
        {"a link record cut short", [&](PfxHelpers& t) { return t.Packet(kPfxTypeNameLink, 0, {1, 0, 1, 0, 'F'}); },
         false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const DWORD dwLink = row.make(*this);
        EngPurgeStaleNameLinks(m_pArea);
        // Type 0 is how a packet that no longer exists shows itself.
        EXPECT_EQ(getPrefixType(m_pArea, dwLink) == 0, row.bDeleted);
        EXPECT_EQ(getPrefixType(m_pArea, dwName), 'F') << "the linked packet stays";
        // Takes away a link that survived, so the next purge does not see it. It also runs for
        // links the purge has already removed.
        deletePrefix(m_pArea, dwLink);
    }
}

// A watched-packet fixture: the area bound for the packet cache.
class WatchedPackets : public PfxHelpers {
protected:
    void SetUp() override
    {
        // The base comes first, because the area it creates is what gets bound here. The seams and
        // the call log are reset so that the test starts with no recorded calls.
        PfxHelpers::SetUp();
        g_eng.pfx.context.pArea = m_pArea;
        PfxBindCacheReaders(m_pArea);
        g_styWatchSeams = STYWATCHSEAMS{};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // The readers and the context are released before the base frees the area; the other way
        // round they would point at freed memory.
        PfxBindCacheReaders(nullptr);
        g_eng.pfx.context.pArea = nullptr;
        g_styWatchSeams = STYWATCHSEAMS{};
        PfxHelpers::TearDown();
    }
    // A style packet ("0") with its decoded flags at 27.
    DWORD StylePacket(BYTE bFlags)
    {
        std::vector<BYTE> data(34, 0);
        data[26] = 2;
        data[27] = bFlags;
        return Packet('0', 0, data);
    }
    // A box-like packet with no children and its decoded flags at 7.
    DWORD BoxPacket(BYTE bType, BYTE bFlags)
    {
        std::vector<BYTE> data(12, 0);
        data[7] = bFlags;
        return Packet(bType, 0, data);
    }
};

TEST_F(WatchedPackets, EachWatchedKindIsRefreshedTouchedOrBuiltAgain)
{
    // Every watched packet carries the mark bit 0x01; a touch takes it away.
    const DWORD dwFontRefresh = StylePacket(0x07);
    const DWORD dwFontTouch = StylePacket(0x05);
    const DWORD dwUnwatched = StylePacket(0x03);     // not watched: left alone
    const DWORD dwLineBuiltIn = BoxPacket('B', 0x05);
    const DWORD dwLineNamed = BoxPacket('B', 0x05);
    const DWORD dwContent = BoxPacket('C', 0x05);
    const DWORD dwAttrs = BoxPacket('D', 0x05);
    const DWORD dwTable = BoxPacket('i', 0x05);
    const DWORD dwA = BoxPacket('A', 0x05);
    BoxPacket('Z', 0x04);                            // not a named-packet type: left alone
    // The seam supplies the number a packet's name stands for. For the two line styles it decides
    // the outcome: 0 builds the style in again, 2 leads to a mere touch.
    g_styWatchSeams.namedValues = {{dwLineBuiltIn, 0}, {dwLineNamed, 2}, {dwContent, 0}, {dwAttrs, -1},
                                   {dwTable, 0}, {dwA, 0}};
    FilRefreshWatchedPackets();
    std::vector<std::pair<std::string, LONG>> calls;
    for (const SEAMCALL& c : EngSeamCalls())
        calls.emplace_back(c.pszName, c.lValue);
    const std::vector<std::pair<std::string, LONG>> expected = {
        {"StyRefreshFontPacket", LONG(dwFontRefresh)},
        {"EngLineStyleMakeBuiltIn", LONG(dwLineBuiltIn)},
    };
    // The whole log is compared, in order, so an extra call for a touched or unwatched packet
    // fails here too.
    EXPECT_EQ(calls, expected);
    // The fill and border style packets are written again as the predefined styles their names
    // number (0 both), keeping the flag byte with the mark.
    FILLEDIT fill{};
    // Loading hands over a style that the test has to free, as it does with the border data below.
    ASSERT_EQ(BoxLoadFillStyle(&fill, WORD(dwContent)), 0);
    EXPECT_EQ(fill.pStyle->abFore[3], 10) << "predefined fill 0";
    BoxFreeFillStyle(fill.pStyle);
    BORDERDATA* pBorder = BoxReadBorderStyle(WORD(dwAttrs));
    ASSERT_NE(pBorder, nullptr);
    EXPECT_EQ(pBorder->bLineMask, 0);
    EXPECT_EQ(pBorder->awOutside[kBdTop], 200) << "numbered style 0";
    BoxFreeBorderData(pBorder);
    struct ROW { const char* name; DWORD id; LONG at; BYTE flags; };
    const ROW rows[] = {
        {"refreshed style keeps its mark", dwFontRefresh, 27, 0x07},
        {"touched style", dwFontTouch, 27, 0x04},
        {"unwatched style", dwUnwatched, 27, 0x03},
        {"built line style keeps its mark", dwLineBuiltIn, 7, 0x05},
        {"touched line style", dwLineNamed, 7, 0x04},
        {"touched box attribute style", dwA, 7, 0x04},
        {"built fill style keeps its mark", dwContent, 7, 0x05},
        {"an unreadable table style is not rewritten", dwTable, 7, 0x05},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BYTE b = 0;
        ASSERT_EQ(readPrefixData(m_pArea, r.id, r.at, &b, 1), 1);
        EXPECT_EQ(b, r.flags);
    }
}

TEST(FilName, TheHolderLeavesABorrowedTextAndRecordToTheirOwner)
{
    FILNAMEHOLDER holder;
    FilNameConstruct(&holder);
    ASSERT_NE(holder.pName, nullptr);
    EXPECT_EQ(holder.pName->wForm, kQmfnAnsi);
    EXPECT_EQ(holder.pName->pValue, nullptr);
    EXPECT_EQ(holder.wValue1, 0);
    FilNameDestroy(&holder);
    EXPECT_EQ(holder.pName, nullptr);

    // A text given to the setter is borrowed: the holder points at it and leaves it be.
    char szText[] = "/a/b.qmd";
    // The same holder is filled again after being destroyed, so destroying must leave it fit for
    // reuse. The text is a local array, which the holder must not try to free.
    FilNameInitForm(&holder, kQmfnAnsi, szText);
    ASSERT_NE(holder.pName, nullptr);
    EXPECT_EQ(holder.pName->pValue, static_cast<void*>(szText));
    EXPECT_FALSE(holder.fOwnsText);
    FilNameDestroy(&holder);
    EXPECT_STREQ(szText, "/a/b.qmd");

    // A borrowed record is left to its owner, its text with it.
    QMFNAME other{kQmfnAnsi, const_cast<char*>("/x"), nullptr};
    // Record and text both belong to the test. Destroying may just drop the pointer, so pName
    // becomes null while the record still leads to its text.
    holder = FILNAMEHOLDER{&other, 0, 0, FALSE, TRUE, nullptr};
    FilNameDestroy(&holder);
    EXPECT_STREQ(static_cast<const char*>(other.pValue), "/x");
    EXPECT_EQ(holder.pName, nullptr);
}

} // namespace
