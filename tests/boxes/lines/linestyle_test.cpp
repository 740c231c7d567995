// linestyle_test.cpp: line style packets read into records, the no-colour flag, the XML width,
// damaged packets, line references, the packet width and the plain-black test.
#include "engine/enginetest.h"

#include "boxes/lines/linestyle.h"
#include "engine/linestyles.h"
#include "engine/pfxcache.h"
#include "support/linestylepackets.h"

#include <optional>
#include <vector>

namespace {

// Stores line styles as prefix packets and reads them back through the box loader, checking
// fields, widths, flags and the black test. Each test starts from the two-line record built here,
// whose first line can be given a red value. The fixture compares the number of loaded styles
// before and after, so whatever a test loads it must also free. The damage test writes raw bytes
// into the prefix area instead of using the packet helper, because it needs packets that do not
// hold together.
LINESTYLEREC TwoLines(BYTE bRed)
{
    LINESTYLEREC r{};
    // The length counts bytes, not characters: three 16-bit characters make 6.
    r.nNameLength = 6;
    r.szName[0] = 'A';
    r.szName[1] = 'b';
    r.szName[2] = 'c';
    LINESEGMENT outer{}, inner{};
    outer.wWidth = 20;
    outer.wSpacing = 8;
    outer.bRed = bRed;
    inner.wWidth = 12;
    inner.bFlags = kLineSegUserDashes;
    inner.dashes = {30, 10, 5};
    r.segments = {outer, inner};
    // 20 + 8 + 12: the outer width, the spacing after it and the inner width.
    r.wTotal = 40;
    r.bStyle = 3;
    return r;
}

class LineStyleLoad : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_packets.emplace();
        // The baseline is read rather than taken as zero, so styles loaded before the test do not
        // count against it.
        m_cLoaded = BoxLineStylesLoaded();
    }
    void TearDown() override
    {
        EXPECT_EQ(BoxLineStylesLoaded(), m_cLoaded) << "every loaded style freed";
        m_packets.reset();
        EngineTest::TearDown();
    }
    std::optional<LineStylePackets> m_packets;
    long m_cLoaded = 0;
};

TEST_F(LineStyleLoad, APacketReadsIntoItsRecordWithItsLinesAndName)
{
    m_packets->Put(4, TwoLines(0));
    LINESTYLEREC* p = BoxLoadLineStyle(4);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nNameLength, 6);
    EXPECT_EQ(p->szName[1], 'b');
    EXPECT_EQ(p->bStyle, 3);
    EXPECT_EQ(p->wTotal, 40);
    ASSERT_EQ(p->segments.size(), 2u);
    EXPECT_EQ(p->segments[0].wWidth, 20);
    EXPECT_EQ(p->segments[0].wSpacing, 8);
    EXPECT_EQ(p->segments[1].dashes, (std::vector<WORD>{30, 10, 5}));
    EXPECT_EQ(p->bColourFlags, kLineStyleNoColour) << "no line has a colour of its own";
    EXPECT_EQ(BoxLineStyleSlot(p), 0);
    // Freed before p is used again, or the count in TearDown would come out one too high.
    BoxFreeLineStyle(p);

    m_packets->Put(5, TwoLines(1));
    p = BoxLoadLineStyle(5);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->bColourFlags, 0) << "a red of 1 is a colour";
    BoxFreeLineStyle(p);
    EXPECT_EQ(BoxLoadLineStyle(0), nullptr);
    EXPECT_EQ(BoxLoadLineStyle(9), nullptr) << "no such packet";
    EXPECT_EQ(BoxLineStyleSlot(nullptr), 0xFFFF);
}

TEST_F(LineStyleLoad, XmlDocumentsDrawEveryStyleFourWider)
{
    m_packets->Put(2, TwoLines(0));
    EXPECT_EQ(BoxLineStylePacketWidth(2), 40);
    g_eng.bXmlDocMode = 1;
    EXPECT_EQ(BoxLineStylePacketWidth(2), 44);
    LINESTYLEREC edit{};
    ASSERT_EQ(BoxLineStyleLoad(2, &edit), 0);
    EXPECT_EQ(edit.wTotal, 40) << "the edit keeps the stored width, so writing it back keeps it";
    // The mode is a global, so it is switched back before the check for style 0, which has no
    // width at all.
    g_eng.bXmlDocMode = 0;
    EXPECT_EQ(BoxLineStylePacketWidth(0), 0);
}

// Every field that runs past the packet makes it unreadable: nothing loads, the width is 0 and
// the style is not plain black.
TEST_F(LineStyleLoad, FieldsRunningPastThePacketMakeItUnreadable)
{
    const LINESTYLEREC rec = TwoLines(0);
    // The whole packet is 53 bytes: 22 up to the first entry, 13 for the plain line and 18 for the
    // dashed one, which has a size word, 10 fixed bytes and three lengths of 2 bytes.
    const std::vector<BYTE> whole = EngLineStyleBuildPacket(&rec, 0);
    // The first line's entry starts 16 + L (6) into the packet; its dash count 11 bytes later.
    const size_t iFirstLine = 16 + 6;
    // 22 + 13 steps over the plain first entry to the second at 35, and that entry's dash count
    // lies 11 bytes in, at 46.
    const size_t iDashCount = iFirstLine + 2 + 11 + 2 + 9;
    struct ROW {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<ROW> rows;
    auto cut = [&](size_t cb) { return std::vector<BYTE>(whole.begin(), whole.begin() + std::ptrdiff_t(cb)); };
    rows.push_back({"cut inside the name", cut(12)});
    // Keeps bytes 0 to 20, so the line count at 21 is the first byte lost.
    rows.push_back({"cut before the line count", cut(iFirstLine - 1)});
    rows.push_back({"cut inside the second line", cut(whole.size() - 2)});
    std::vector<BYTE> b = whole;
    b[8] = 0x70;   // a name length far past the end
    rows.push_back({"name length past the end", b});
    // Starting again from the whole packet leaves each row with a single fault, so no row can fail
    // for another's reason.
    b = whole;
    b[iFirstLine - 1] = 9;   // nine lines where two are stored
    rows.push_back({"line count past the end", b});
    b = whole;
    b[iDashCount] = 40;   // forty dashes where three are stored
    rows.push_back({"dash count past the entry", b});
    b = whole;
    b[0] = 0x40;   // a child-id list longer than the packet
    rows.push_back({"child-id count past the end", b});
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PFXAREA* pArea = PfxBoundArea();
        (void)forceNewPrefix(pArea, 7, kPfxTypeLineStyle, kLineStyleFlags, 0);
        ASSERT_EQ(writePrefixData(pArea, 7, 0, row.bytes.data(), LONG(row.bytes.size())), LONG(row.bytes.size()));
        // Every row reuses packet 7, so the size is set to this row's length; a cut row proves
        // nothing unless the packet ends at the cut.
        ASSERT_EQ(setPrefixSize(pArea, 7, LONG(row.bytes.size())), 0);
        // The refresh comes after both the write and the resize, so that the loads below see this
        // row's bytes and not the previous row's.
        PfxCacheRefresh(7);
        EXPECT_EQ(BoxLoadLineStyle(7), nullptr);
        EXPECT_EQ(BoxLineStylePacketWidth(7), 0);
        EXPECT_EQ(BoxLineStyleIsPlainBlack(7), 0);
        // This form fills a record of the caller's and answers 1 on failure, 0 on success.
        LINESTYLEREC edit{};
        EXPECT_EQ(BoxLineStyleLoad(7, &edit), 1);
        EXPECT_TRUE(edit.segments.empty()) << "the edit record is left empty";
    }
}

TEST_F(LineStyleLoad, PlainBlackNeedsEveryLineBlackAtFullShade)
{
    struct ROW {
        const char* name;
        BYTE bRed, bShade;
        int want;
    };
    const ROW rows[] = {
        {"black at 100", 0, 100, 1},
        {"red", 200, 100, 0},
        {"black shaded to grey", 0, 50, 0},
    };
    // A new id for each row keeps one row's packet from being read for the next.
    WORD wId = 10;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LINESTYLEREC r = TwoLines(0);
        // Only the second line is changed, so a test that stopped after the first line would be
        // caught.
        r.segments[1].bRed = row.bRed;
        r.segments[1].bShading = row.bShade;
        m_packets->Put(wId, r);
        EXPECT_EQ(BoxLineStyleIsPlainBlack(wId), row.want);
        ++wId;
    }
    EXPECT_EQ(BoxLineStyleIsPlainBlack(0), 1) << "no style draws nothing coloured";
    EXPECT_EQ(BoxLineStyleIsPlainBlack(99), 0) << "a missing packet";
}

TEST_F(LineStyleLoad, ReferencesCarryTheNoColourFlag)
{
    m_packets->Put(3, TwoLines(0));
    m_packets->Put(6, TwoLines(9));
    // One reference goes through all the loads. Loading 6 over 3 has to free style 3, or the count
    // in TearDown would find it still loaded.
    LINEREF ref{};
    ASSERT_NE(BoxLineRefLoad(&ref, 3), nullptr);
    EXPECT_EQ(ref.wId, 3);
    EXPECT_EQ(ref.bFlags, kLineRefNoColour);
    ASSERT_NE(BoxLineRefLoad(&ref, 6), nullptr) << "the old style is freed";
    EXPECT_EQ(ref.bFlags, 0);
    // Id 0 empties the reference, so style 6 is let go here and the free at the end meets a
    // reference that holds nothing.
    EXPECT_EQ(BoxLineRefLoad(&ref, 0), nullptr);
    EXPECT_EQ(ref.pStyle, nullptr);
    EXPECT_EQ(BoxLineRefLoad(nullptr, 3), nullptr);
    BoxLineRefFree(&ref);
}

TEST_F(LineStyleLoad, InUseWhenABorderStyleNamesIt)
{
    m_packets->Put(3, TwoLines(0));
    EXPECT_FALSE(BoxLineStyleInUse(3));
    PFXAREA* pArea = PfxBoundArea();
    const DWORD dwBorder = newPrefix(pArea, 'D', 9, 0);
    // Two words, low byte first: 1 and 3. Style 3 existed before but counts as in use only once
    // these bytes are written; 4 is in neither word.
    const BYTE ids[] = {1, 0, 3, 0};
    ASSERT_EQ(writePrefixData(pArea, dwBorder, 0, ids, 4), 4);
    EXPECT_TRUE(BoxLineStyleInUse(3));
    EXPECT_FALSE(BoxLineStyleInUse(4));
}

}  // namespace
