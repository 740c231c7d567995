// fontstamp_test.cpp: the default font packet and style that a new template is given.
#include "engine/doctest.h"

#include "engine/fontlists.h"
#include "engine/fontstamp.h"
#include "engine/namedpackets.h"
#include "engine/refreshstyles.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

class FontStamp : public DocTest {
protected:
    static FONTENTRY* DefaultEntry() { return static_cast<FONTENTRY*>(DAMlock(g_eng.pfx.fonts.apLists[0], 0)); }
    static DWORD PacketsOfType(BYTE bType)
    {
        DWORD c = 0;
        const BYTE abTypes[] = {bType};
        for (DWORD id = getPrefixList(g_eng.pfx.fonts.pArea, abTypes, 1, 1); id != 0;
             id = getPrefixList(g_eng.pfx.fonts.pArea, abTypes, 1, id + 1))
            ++c;
        return c;
    }
};

TEST_F(FontStamp, TheNewDocumentGetsTheDefaultFontsPacketAndStyleOnce)
{
    DOCSTATE* h = Create();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(EngSelectDocument(h), &g_eng.doc);
    ASSERT_NE(DefaultEntry(), nullptr);
    ASSERT_EQ(DefaultEntry()->wPacketId, 0) << "the default entry starts without a packet";
    const DWORD cFonts = g_eng.pfx.fonts.apLists[0]->cRecords;
    const DWORD cPackets = PacketsOfType(kEngFontPacketType);

    EXPECT_EQ(EngStampDefaultFontPacket(h), kEngStampDone);
    const WORD wPacket = DefaultEntry()->wPacketId;
    ASSERT_NE(wPacket, 0);
    EXPECT_EQ(getPrefixType(g_eng.pfx.fonts.pArea, wPacket), kEngFontPacketType);
    EXPECT_EQ(PacketsOfType(kEngFontPacketType), cPackets + 1);
    // The packet holds the default entry's font.
    const LONG cb = getPrefixSize(g_eng.pfx.fonts.pArea, wPacket);
    ASSERT_GT(cb, 0);
    std::vector<BYTE> bytes(static_cast<size_t>(cb));
    ASSERT_EQ(readPrefixData(g_eng.pfx.fonts.pArea, wPacket, 0, bytes.data(), cb), cb);
    FONTENTRY decoded{};
    ASSERT_EQ(EngFontEntryFromPacket(&decoded, bytes.data(), cb), 0);
    EXPECT_TRUE(EngFontEntriesMatch(*DefaultEntry(), decoded));
    const WORD wStyle = EngSystemStyleId(kEngDefaultFontStyle);
    EXPECT_NE(wStyle, 0) << "the default font style is there";
    EXPECT_EQ(g_eng.pfx.fonts.apLists[0]->cRecords, cFonts) << "no second entry for the same font";

    // Stamped again: the same packet and style, nothing written.
    EXPECT_EQ(EngStampDefaultFontPacket(h), kEngStampDone);
    EXPECT_EQ(DefaultEntry()->wPacketId, wPacket);
    EXPECT_EQ(PacketsOfType(kEngFontPacketType), cPackets + 1);
    EXPECT_EQ(EngSystemStyleId(kEngDefaultFontStyle), wStyle);
}

TEST_F(FontStamp, ADocumentThatIsNotCurrentIsLeftAlone)
{
    DOCSTATE* a = Create();
    ASSERT_NE(a, nullptr);
    DOCSTATE* b = Create();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(EngSelectDocument(b), &g_eng.doc);
    const DWORD cPackets = PacketsOfType(kEngFontPacketType);
    EXPECT_EQ(EngStampDefaultFontPacket(a), kEngStampNotCurrent);
    EXPECT_EQ(EngStampDefaultFontPacket(nullptr), kEngStampNotCurrent);
    EXPECT_EQ(DefaultEntry()->wPacketId, 0);
    EXPECT_EQ(PacketsOfType(kEngFontPacketType), cPackets);
}

}  // namespace
