// fontstamp_test.cpp: the default font packet and style that a new template is given.
#include "engine/doctest.h"

#include "engine/fontlists.h"
#include "engine/fontstamp.h"
#include "engine/namedpackets.h"
#include "engine/refreshstyles.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

// Checks that stamping the default font onto the current document can be repeated without adding
// anything, and that any other document is refused. The fixture reads shared engine state
// directly: the first record of the first font list, and a count of the font area's packets of one
// type. Both tests take their readings before the stamp and compare them afterwards, so a document
// has to be created and selected first.
class FontStamp : public DocTest {
protected:
    static FONTENTRY* DefaultEntry() { return static_cast<FONTENTRY*>(DAMlock(g_eng.pfx.fonts.apLists[0], 0)); }
    static DWORD PacketsOfType(BYTE bType)
    {
        DWORD c = 0;
        const BYTE abTypes[] = {bType};
        // The search takes the lowest id to look at and returns 0 when nothing is left, so it goes
        // on from one past the last hit. With matches at 3 and 7 it starts at 1, 4 and 8.
        for (DWORD id = getPrefixList(g_eng.pfx.fonts.pArea, abTypes, 1, 1); id != 0;
             id = getPrefixList(g_eng.pfx.fonts.pArea, abTypes, 1, id + 1))
            ++c;
        return c;
    }
};

TEST_F(FontStamp, TheNewDocumentsDefaultFontKeepsItsPacketAndGetsItsStyleOnce)
{
    DOCSTATE* h = Create();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(EngSelectDocument(h), &g_eng.doc);
    ASSERT_NE(DefaultEntry(), nullptr);
    // The initial font's set-up gave the default entry its packet, the one packet 37 names.
    const WORD wPacket = DefaultEntry()->wPacketId;
    // Without this check the later comparisons with wPacket would also hold for an entry that has
    // no packet.
    ASSERT_NE(wPacket, 0);
    BYTE ab[kEngInitialFontBytes] = {};
    ASSERT_EQ(readPrefixData(g_eng.pfx.fonts.pArea, getPrefix(g_eng.pfx.fonts.pArea, kEngInitialFontPacket, 0), 0,
                             ab, kEngInitialFontBytes),
              kEngInitialFontBytes);
    ENGFONTREF ref{};
    EngFontRefCopy(&ref, ab);
    EXPECT_EQ(ref.wPacketId, wPacket);
    const DWORD cFonts = g_eng.pfx.fonts.apLists[0]->cRecords;
    const DWORD cPackets = PacketsOfType(kEngFontPacketType);

    // The second pass starts with the first one's results in place, so a stamp that adds instead
    // of finding raises a count here.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "stamped" : "stamped again");
        EXPECT_EQ(EngStampDefaultFontPacket(h), kEngStampDone);
        EXPECT_EQ(DefaultEntry()->wPacketId, wPacket);
        EXPECT_EQ(getPrefixType(g_eng.pfx.fonts.pArea, wPacket), kEngFontPacketType);
        EXPECT_EQ(PacketsOfType(kEngFontPacketType), cPackets) << "the font's packet is not written twice";
        EXPECT_EQ(g_eng.pfx.fonts.apLists[0]->cRecords, cFonts) << "no second entry for the same font";
    }
    const WORD wStyle = EngSystemStyleId(kEngDefaultFontStyle);
    EXPECT_NE(wStyle, 0) << "the default font style is there";
    EXPECT_EQ(EngStampDefaultFontPacket(h), kEngStampDone);
    EXPECT_EQ(EngSystemStyleId(kEngDefaultFontStyle), wStyle);
}

TEST_F(FontStamp, ADocumentThatIsNotCurrentIsLeftAlone)
{
    DOCSTATE* a = Create();
    ASSERT_NE(a, nullptr);
    DOCSTATE* b = Create();
    ASSERT_NE(b, nullptr);
    // Selecting b is what makes a no longer current, although it is still a live document.
    ASSERT_EQ(EngSelectDocument(b), &g_eng.doc);
    const DWORD cPackets = PacketsOfType(kEngFontPacketType);
    const WORD wStyle = EngSystemStyleId(kEngDefaultFontStyle);
    EXPECT_EQ(EngStampDefaultFontPacket(a), kEngStampNotCurrent);
    EXPECT_EQ(EngStampDefaultFontPacket(nullptr), kEngStampNotCurrent);
    EXPECT_EQ(PacketsOfType(kEngFontPacketType), cPackets);
    EXPECT_EQ(EngSystemStyleId(kEngDefaultFontStyle), wStyle) << "no style made";
}

}  // namespace
