// docload_test.cpp: the document loader on files written by the container writer: the header
// and directory checks, the keep rules of open mode, the state taken from packets, and the merge
// of retrieve mode through the id map.
#include "engine/doctest.h"
#include "engine/pfxbuild.h"

#include "core/charmap.h"
#include "core/cmdline.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "commands/docwriter.h"
#include "engine/docload.h"
#include "codes/styletree.h"
#include "engine/enghooks.h"
#include "engine/fontlists.h"
#include "engine/latenotices.h"
#include "support/latenotices.h"
#include "engine/hold.h"
#include "tools/proofhold.h"
#include "engine/scancontext.h"
#include "engine/deletion.h"
#include "engine/textrepair.h"
#include "engine/textstore.h"
#include "platform/win/heap.h"
#include "files/convopen.h"
#include "files/samename.h"
#include "files/docfiles.h"
#include "print/seams.h"
#include "sgml/seams.h"
#include "format/fonts/actualfont.h"
#include "platform/maker/axctlkit/axctlkit.h"
#include "platform/maker/oft/oft.h"
#include "tools/seams.h"
#include "engine/pfxidmap.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

using LBYTES = std::vector<BYTE>;

// One packet of a fixture file.
struct LOADPKT {
    // File creates the packet under exactly this id with forceNewPrefix, so the ids that children,
    // codes and font records name inside the data can be written as constants.
    DWORD dwId;
    BYTE bType;
    BYTE bFlags;
    LBYTES data;
    // File sets both counts after the data is written. The default of one use and no hidden use
    // suits most rows; a test about counts gives its own, such as 3 and 2 for packet 10 of the
    // open mode test.
    LONG cUses = 1;
    LONG cHidden = 0;
};

// A test builds a file with File or RawFile, runs Load on it and looks at g_eng and at the packet
// area through Packets and Data. One engine serves all rows of a test, so a test that loads a new
// file in a loop closes the old one and sets m_pFile to null, and state that a row checks is reset
// before its load.
class DocLoadTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // The loader works on the engine's own packet area, so the fixture needs the created
        // document and its area before a test can fill or replace them.
        ASSERT_NE(Create(), nullptr);
        ASSERT_NE(g_eng.pfx.pArea, nullptr);
    }
    // What the tests put on top of the base fixture goes first and the base fixture last, the
    // reverse of SetUp. The retrieving mark, the proofing seams and the late notices are global,
    // so they are put back here even when a failed ASSERT left a test half way.
    void TearDown() override
    {
        // Tests with a loop close the file themselves and set the pointer to null, so the file is
        // not closed twice. After an ASSERT that ended the test early the pointer is still set and
        // the file is closed here.
        if (m_pFile != nullptr)
            wclose(m_pFile);
        SysCharMapFree(m_pMap);
        PfxIdMapFree(&g_eng.pImportMap);
        g_eng.fRetrieving = 0;
        g_prfSeams = {};
        EngLateNoticesReset();
        DocTest::TearDown();
    }
    // A document file: the container header of the given minor version, then the packets.
    void File(const std::vector<LOADPKT>& packets, BYTE bMinor = 2)
    {
        // The fixture's packets are built in an area of their own, so making a file does not touch
        // the document's area. That matters in retrieve mode, where the load merges into what the
        // document already holds.
        PFXAREA* pSource = newPrefixArea();
        ASSERT_NE(pSource, nullptr);
        for (const LOADPKT& p : packets) {
            // The call must return the asked id. Another id would break the references written
            // into the packets' data, so the fixture stops at once.
            ASSERT_EQ(forceNewPrefix(pSource, p.dwId, p.bType, p.bFlags, 0), p.dwId);
            ASSERT_EQ(writePrefixData(pSource, p.dwId, 0, p.data.data(), LONG(p.data.size())), LONG(p.data.size()));
            ASSERT_EQ(setPrefixCount(pSource, p.dwId, p.cUses), 0);
            ASSERT_EQ(setHiddenPrefixCount(pSource, p.dwId, p.cHidden), 0);
        }
        m_pFile = wtopen(kWioRead | kWioWrite);
        ASSERT_NE(m_pFile, nullptr);
        // Of the header's numbers only the minor version varies between tests; it decides whether
        // packet-numbered entries are taken. The header goes in before savePrefix, which writes
        // the packets behind it.
        ASSERT_EQ(addQMCHeader(m_pFile, 1, 10, 2, bMinor), 0);
        ASSERT_EQ(savePrefix(pSource, m_pFile), 0);
        freePrefixArea(pSource);
    }
    // A file of raw bytes only.
    void RawFile(const LBYTES& bytes)
    {
        // No header is added here: the bytes are the whole file. The tests use it for files that
        // end too early, hold a foreign marker or were cut off after writing.
        m_pFile = wtopen(kWioRead | kWioWrite);
        ASSERT_NE(m_pFile, nullptr);
        ASSERT_EQ(wwrite(m_pFile, bytes.data(), DWORD(bytes.size())), LONG(bytes.size()));
    }
    int Load(DWORD dwFlags)
    {
        // The loader takes the flags by address, so it gets a copy; what it may write there does
        // not reach the row's flags. The map goes by address too, because the loader can free it
        // and set the pointer to null.
        DWORD dw = dwFlags;
        return EngLoadDocumentFile(m_pFile, &m_pMap, &dw);
    }
    // The ids of the current area, with their types.
    static std::set<std::pair<DWORD, int>> Packets()
    {
        std::set<std::pair<DWORD, int>> s;
        PFXAREA* pArea = g_eng.pfx.pArea;
        // Type 255 matches a packet of any type, and the third argument is the id to start from.
        // Going on from dwId + 1 visits the packets by rising id until 0 says that none is left.
        for (DWORD dwId = getPrefix(pArea, 255, 1); dwId != 0; dwId = getPrefix(pArea, 255, dwId + 1))
            s.insert({dwId, getPrefixType(pArea, dwId)});
        return s;
    }
    // An id without a packet gives an empty vector, as a packet of size 0 does. A test that has to
    // tell the two apart asks for the type as well. A short read is reported, but the test goes
    // on.
    static LBYTES Data(DWORD dwId)
    {
        const LONG lSize = getPrefixSize(g_eng.pfx.pArea, dwId);
        if (lSize < 0)
            return {};
        LBYTES v(static_cast<size_t>(lSize));
        EXPECT_EQ(readPrefixData(g_eng.pfx.pArea, dwId, 0, v.data(), lSize), lSize);
        return v;
    }

    WFILE* m_pFile = nullptr;
    // Handed to the loader by address and freed in TearDown. After a failed load it must be null,
    // which the tests of failing files check.
    CHARMAP* m_pMap = nullptr;
};

TEST_F(DocLoadTest, DamagedFilesAreRefusedAndLeaveAnEmptyArea)
{
    // 28 zero bytes with the four signature bytes in front: enough to pass as a header, with
    // nothing behind it. The other fixtures are made from it by cutting it to 20 or 11 bytes, by
    // setting bytes 24 to 27, or by adding 64 bytes that form no directory.
    LBYTES header(28, 0);
    header[0] = 0xFF;
    header[1] = 'Q';
    header[2] = 'M';
    header[3] = 'C';
    LBYTES foreign = header;
    foreign[24] = 0xFD;
    foreign[25] = 0x45;
    foreign[26] = 0x4E;
    foreign[27] = 0x43;
    LBYTES garbled = header;
    garbled.insert(garbled.end(), 64, 0xEE);
    struct ROW {
        const char* name;
        LBYTES bytes;
        int nCode;
    };
    // The 11-byte row ends at offset 10, so the major version byte is there and the minor one at
    // offset 11 is not. Both cut headers give the short header code; the three whole ones fail
    // later and count as damaged.
    const ROW rows[] = {
        {"a header shorter than 28 bytes", LBYTES(header.begin(), header.begin() + 20), kEngLoadErrShortHeader},
        {"a header that ends before its version byte", LBYTES(header.begin(), header.begin() + 11),
         kEngLoadErrShortHeader},
        {"another protection scheme's marker", foreign, kEngLoadErrDamaged},
        {"a header of ours without a packet directory", header, kEngLoadErrDamaged},
        {"a directory that does not hold together", garbled, kEngLoadErrDamaged},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // A packet is put into the area before the load, so the empty area checked below is the
        // loader's work and not the state it started from. This also needs the area that the row
        // before left behind, hence the check that it is not null.
        ASSERT_NE(newPrefix(g_eng.pfx.pArea, 'x', 0, 4), 0u);
        RawFile(r.bytes);
        EXPECT_EQ(Load(0), r.nCode);
        ASSERT_NE(g_eng.pfx.pArea, nullptr);
        EXPECT_TRUE(Packets().empty()) << "the failed load leaves an empty area";
        EXPECT_EQ(m_pMap, nullptr) << "the caller's map is freed";
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

TEST_F(DocLoadTest, TheVersionBytesAreReadOrReportedMissingAndThePositionKept)
{
    // 11 bytes reach offsets 0 to 10: the major version at 10 can be read, the minor one at 11
    // cannot. One more byte, written further down, makes the second read succeed.
    LBYTES bytes(11, 0);
    bytes[10] = 1;   // a major version of 1: data, not the sign of a failed read
    RawFile(bytes);
    ASSERT_EQ(wseek(m_pFile, 4, 0), 4);
    // Both start at 0xEE so that a function which leaves its result alone shows. The failed read
    // has to store 0 and return false; the major version of 1 has to come back as 1 with true.
    BYTE bMajor = 0xEE;
    BYTE bMinor = 0xEE;
    EXPECT_TRUE(EngFileMajorVersion(m_pFile, &bMajor));
    EXPECT_EQ(bMajor, 1);
    EXPECT_FALSE(EngFileMinorVersion(m_pFile, &bMinor)) << "the file ends before byte 11";
    EXPECT_EQ(bMinor, 0);
    EXPECT_EQ(wtell(m_pFile), 4) << "the position is kept in every case";
    BYTE bMore = 3;
    // Origin 2 counts from the end, so the seek returns the length, 11, and the byte written next
    // lands at offset 11. The position then moves to 2, a place that neither read uses, to show
    // that it is put back.
    ASSERT_EQ(wseek(m_pFile, 0, 2), 11);
    ASSERT_EQ(wwrite(m_pFile, &bMore, 1), 1);
    ASSERT_EQ(wseek(m_pFile, 2, 0), 2);
    EXPECT_TRUE(EngFileMinorVersion(m_pFile, &bMinor));
    EXPECT_EQ(bMinor, 3);
    EXPECT_EQ(wtell(m_pFile), 2);
}

TEST_F(DocLoadTest, OpenModeKeepsPacketsByTypeAndFlags)
{
    // Ids 6 and 7 are both of type 84 and differ in flag 0x02: a plain open keeps 7 and drops 6.
    // Packet 10 has an ordinary type, a flag, three bytes and unequal counts, so that a loss of
    // any of these can be seen.
    const std::vector<LOADPKT> packets = {
        {1, 1, 0, {1}},   {2, 2, 0, LBYTES(15, 0)}, {3, 10, 0, {3}},  {4, 35, 0, {4}},
        {5, 83, 0, {5}},  {6, 84, 0, {6}},          {7, 84, 0x02, {7}}, {8, 117, 0, {8}},
        {9, 119, 0, {9}}, {10, 'x', 0x08, {1, 2, 3}, 3, 2},
    };
    struct ROW {
        const char* name;
        DWORD dwFlags;
        std::set<DWORD> kept;
    };
    // The keep-styled flag adds ids 5, 6 and 8 to a plain open. The template flag takes away 1, 2,
    // 7 and 9, and 7 comes back with keep-styled. On demand differs from a plain open in that it
    // drops 7. Id 3 is kept in no row, and id 4 is counted by its type below.
    const ROW rows[] = {
        {"plain", 0, {1, 2, 7, 9, 10}},
        {"styled packets kept", kEngLoadKeepStyled, {1, 2, 5, 6, 7, 8, 9, 10}},
        {"from a template", kEngLoadFromTemplate, {10}},
        {"from a template, styled packets kept", kEngLoadFromTemplate | kEngLoadKeepStyled, {5, 6, 7, 8, 10}},
        {"on demand", kEngLoadOnDemand, {1, 2, 9, 10}},
        {"on demand, styled packets kept", kEngLoadOnDemand | kEngLoadKeepStyled, {1, 2, 5, 6, 7, 8, 9, 10}},
        {"on demand from a template", kEngLoadOnDemand | kEngLoadFromTemplate, {10}},
    };
    // One file serves all the rows: each load replaces the area and reads the same packets again,
    // so the loader has to find its own place in the file whatever the load before left.
    File(packets);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(Load(r.dwFlags), 0);
        // The printer packet is the file's, or written anew when the file's stayed out.
        // The file names no initial font: the default one's packets are written.
        std::set<DWORD> ids;
        // Packets of these four types get ids that depend on what was kept, so they are counted by
        // type and left out of the id comparison. One each is right in every row, whether the
        // printer packet is the file's or a new one.
        std::map<int, int> written;
        for (const auto& [dwId, nType] : Packets()) {
            if (nType == 35 || nType == 37 || nType == 53 || nType == 85)
                ++written[nType];
            else
                ids.insert(dwId);
        }
        EXPECT_EQ(ids, r.kept);
        EXPECT_EQ(written, (std::map<int, int>{{35, 1}, {37, 1}, {53, 1}, {85, 1}}));
        EXPECT_EQ(getPrefixType(g_eng.pfx.pArea, 10), 'x');
        EXPECT_EQ(getPrefixFlags(g_eng.pfx.pArea, 10), 0x08);
        EXPECT_EQ(Data(10), (LBYTES{1, 2, 3}));
        // The counts are compared only for loads without the on-demand flag; the type, the flags
        // and the data must agree in both cases.
        if ((r.dwFlags & kEngLoadOnDemand) == 0) {
            EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, 10), 3);
            EXPECT_EQ(getHiddenPrefixCount(g_eng.pfx.pArea, 10), 2);
        }
    }
}

TEST_F(DocLoadTest, MapOnlyLoadTakesTypesSixThreeAndEighteenInThatOrder)
{
    // The ids run against the expected order on purpose. Type 6 stands at 7, type 3 at 4 and type
    // 18 at 2, yet they arrive as 1, 2 and 3: the load goes by type and numbers the packets anew.
    // Type 'x' stays out, and 35, 85, 37 and 53 follow as 4 to 7.
    File({{2, 18, 0x08, {18}}, {4, 3, 0, {3}}, {5, 'x', 0, {0}}, {7, 6, 0x01, {0, 0}}});
    ASSERT_EQ(Load(kEngLoadMapOnly), 0);
    EXPECT_EQ(Packets(), (std::set<std::pair<DWORD, int>>{{1, 6}, {2, 3}, {3, 18}, {4, 35}, {5, 85}, {6, 37}, {7, 53}}))
        << "and a printer packet and the default initial fonts' packets";
    EXPECT_EQ(getPrefixFlags(g_eng.pfx.pArea, 1), 0x01);
    EXPECT_EQ(Data(3), (LBYTES{18}));
}

TEST_F(DocLoadTest, LoadTakesTheValuesTheFileTimeAndDropsAnUnusedPacket123)
{
    struct ROW {
        const char* name;
        LBYTES values;
        DWORD dwFirst, dwSecond;
        LONG cUses123;
        bool bKept123;
    };
    // The values are two little-endian double words, so 1 0 0 0 2 0 0 0 reads as 1 and 2. Four
    // bytes are too short for the pair and give 0 and 0, not 1 and 0. Packet 123 goes when its
    // count is 1 and stays when it is 2.
    const ROW rows[] = {
        {"whole values, packet 123 with its one own use", {1, 0, 0, 0, 2, 0, 0, 0}, 1, 2, 1, false},
        {"short values, packet 123 used by a code", {1, 0, 0, 0}, 0, 0, 2, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        File({{3, 52, 0, r.values}, {4, 94, 0, {0x78, 0x56, 0x34, 0x12}}, {6, 123, 0x08, {0}, r.cUses123}});
        // 99 is in neither row, so the zeros expected of the short packet can only come from the
        // load.
        g_eng.pfx.adwFileValues[0] = g_eng.pfx.adwFileValues[1] = 99;
        ASSERT_EQ(Load(0), 0);
        EXPECT_EQ(g_eng.pfx.adwFileValues[0], r.dwFirst);
        EXPECT_EQ(g_eng.pfx.adwFileValues[1], r.dwSecond);
        EXPECT_EQ(g_eng.doc.dwFileTime, 0x12345678u);
        EXPECT_EQ(getPrefixType(g_eng.pfx.pArea, 6) != 0, r.bKept123);
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

// A text packet's data: optional child list, one piece of text.
LBYTES LoadTextPacket(std::vector<WORD> children, const LBYTES& text)
{
    // The child list is a count word followed by one word for each id, and it is left out
    // altogether when there are no children. Callers set packet flag 0x01 when they pass children
    // and 0x02 for the text.
    LBYTES v;
    if (!children.empty()) {
        v.push_back(BYTE(children.size()));
        v.push_back(0);
        for (WORD w : children) {
            v.push_back(BYTE(w));
            v.push_back(BYTE(w >> 8));
        }
    }
    // The piece's offset counts from the start of the packet: 10 without children, 14 with one
    // child, whose list takes 4 bytes. The ten header bytes are a piece count of 1, the offset and
    // the length. The length goes into one byte, so the text must stay under 256 bytes.
    const DWORD dwStart = DWORD(v.size() + 10);
    v.insert(v.end(), {1, 0, BYTE(dwStart), BYTE(dwStart >> 8), 0, 0, BYTE(text.size()), 0, 0, 0});
    v.insert(v.end(), text.begin(), text.end());
    return v;
}

// A 0xD4 code of a subgroup whose packet list holds the ids, with one data byte.
LBYTES LoadRefCode(BYTE bSub, std::vector<WORD> ids)
{
    return pfxbuild::RefCode(bSub, 0x80, std::move(ids));
}

TEST_F(DocLoadTest, RetrieveMergesThroughTheIdMapAndAdoptsTheMergedTexts)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    // The document already uses ids 5 and 6.
    ASSERT_EQ(forceNewPrefix(pArea, 5, 'd', 0, 1), 5u);
    ASSERT_EQ(forceNewPrefix(pArea, 6, 'd', 0, 1), 6u);
    // The code names 5 and 7 as the file numbers them. In the document 5 is a packet of type 'd',
    // so a code taken over unchanged would point at the wrong packet.
    const LBYTES text = LoadRefCode(30, {5, 7});
    File({{2, 2, 0x08, LBYTES(15, 0)},       // the settings stay out
          {5, 'y', 0x08, {0x55}},            // a use of its own: merged under a new id
          {6, 'z', 0x08 | 0x03, LoadTextPacket({7}, text)},
          {7, 'w', 0, {0x77}},               // used only by codes: comes with them
          {9, 'v', 0, {0x99}}});             // used by nothing merged: stays out
    ASSERT_EQ(Load(kEngLoadRetrieve), 0);
    EXPECT_EQ(g_eng.pImportMap, nullptr) << "freed with flag 0x02";
    const auto packets = Packets();
    // The new ids are not known beforehand, so the merged packets are found by type. That works
    // for y, z and w, of which there is one each; for 'd', of which there are two, the map keeps
    // the later id.
    std::map<int, DWORD> byType;
    for (const auto& [dwId, nType] : packets)
        byType[nType] = dwId;
    // The count is the font packet with its two records 37 and 53, the two packets of type 'd',
    // and y, z and w: 3 + 2 + 3 = 8. A ninth would mean that the unused v had come in.
    EXPECT_EQ(packets.size(), 8u) << "the document's initial fonts' three and its two, y, z and w";
    ASSERT_TRUE(byType.count('y') && byType.count('z') && byType.count('w'));
    EXPECT_FALSE(byType.count('v'));
    EXPECT_EQ(getPrefixType(pArea, 5), 'd') << "the document's packet stays";
    const DWORD idY = byType['y'];
    const DWORD idZ = byType['z'];
    const DWORD idW = byType['w'];
    EXPECT_NE(idY, 5u);
    // The text packet's child and its code's ids now name the merged packets.
    const LBYTES z = Data(idZ);
    ASSERT_GE(z.size(), 4u);
    EXPECT_EQ(z[2] | (z[3] << 8), int(idW));
    // The whole packet is built again from the new ids and compared, so the bytes around the ids,
    // the offset and the length must have survived as well.
    const LBYTES expected = LoadTextPacket({WORD(idW)}, LoadRefCode(30, {WORD(idY), WORD(idW)}));
    EXPECT_EQ(z, expected);
    // w: one use from the child list and one from the code.
    EXPECT_EQ(getPrefixCount(pArea, idW), 2);
    // The file gave y one use, kept by flag 0x08, and the code in z adds the second. W had no such
    // flag, so its two uses come from z alone, once as a child and once in the code.
    EXPECT_EQ(getPrefixCount(pArea, idY), 2) << "its own use and the code's";
}

TEST_F(DocLoadTest, RetrieveStopsAtADamagedTextAndKeepsWhatWasMerged)
{
    // Packet 4's text header claims a piece longer than the packet.
    LBYTES damaged = LoadTextPacket({}, {'a', 'b'});
    // Byte 6 is the low byte of the piece's length in a packet without children. It goes from 2 to
    // 200 while the packet is 12 bytes long. Packet 3 comes before it and so is merged by the time
    // the damage is met.
    damaged[6] = 200;
    File({{3, 'y', 0x08, {0x33}}, {4, 'z', 0x08 | 0x02, damaged}});
    EXPECT_EQ(Load(kEngLoadRetrieve), kEngLoadErrDamaged);
    EXPECT_EQ(g_eng.pImportMap, nullptr) << "the map is released as after a success";
    std::set<int> types;
    for (const auto& [dwId, nType] : Packets())
        types.insert(nType);
    EXPECT_TRUE(types.count('y')) << "what was merged stays";
}

// A font packet: the 24-byte header with its name length at 22, then the face and style names.
LBYTES LoadFontPacket(size_t cbHeader = kEngFontHeaderBytes)
{
    // Both names keep their closing null: 5 + 1 + 4 + 1 = 11 characters, so 22 bytes, and this 22
    // is what goes into the length field. The whole packet is then 24 + 22 = 46 bytes.
    const std::u16string names = std::u16string(u"Arial") + u'\0' + u"Bold" + u'\0';
    LBYTES v(cbHeader, 0);
    // A shorter header is the damaged fixture. It ends here, because the length field at 22 lies
    // outside a packet of 20 bytes.
    if (cbHeader < kEngFontHeaderBytes)
        return v;
    v[kEngFontNameLengthAt] = BYTE(2 * names.size());
    for (char16_t c : names) {
        v.push_back(BYTE(c));
        v.push_back(BYTE(c >> 8));
    }
    return v;
}

TEST_F(DocLoadTest, TheInitialFontComesFromPacket37OrTheDefaultIsSetUp)
{
    struct ROW {
        const char* name;
        LBYTES record;
        LBYTES font;
        BOOL fFailSetUp;
        int nCode;
        LBYTES recordAfter;      // empty: not looked at
        std::vector<DWORD> notices;
        bool bDefault;           // the default initial font was set up
    };
    // In the six-byte record the word at 2 names the font packet and the word at 4 is the size,
    // where 0 becomes 600, 0x0258, stored as 58 02. An unusable record or font packet gives notice
    // 3 and the default font, and the load succeeds; it fails where the default cannot be had
    // either.
    const ROW rows[] = {
        {"a size of 0 is written back as 600", {0, 0, 5, 0, 0, 0}, LoadFontPacket(), FALSE, 0, {0, 0, 5, 0, 0x58, 0x02}, {}, false},
        {"a record of another size", {0, 0, 5, 0, 0, 0, 0, 0}, LoadFontPacket(), FALSE, 0, {}, {3}, true},
        {"a font packet under 24 bytes", {0, 0, 5, 0, 0, 0}, LoadFontPacket(20), FALSE, 0, {}, {3}, true},
        {"no record, and the default cannot be set up", {}, LoadFontPacket(), TRUE, kEngLoadErrMemory, {}, {}, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<LOADPKT> packets = {{5, 85, 0, r.font}};
        if (!r.record.empty())
            packets.push_back({7, 37, 0, r.record});
        File(packets);
        // Without a font document no default font can be had.
        COFTDocument* pFontDoc = g_eng.fontSel.curFontDoc;
        // The font document is taken away for the load alone and put back before any ASSERT can
        // leave the test, because later rows and the teardown run on the same engine.
        if (r.fFailSetUp)
            g_eng.fontSel.curFontDoc = nullptr;
        EXPECT_EQ(Load(0), r.nCode);
        g_eng.fontSel.curFontDoc = pFontDoc;
        if (!r.recordAfter.empty()) {
            EXPECT_EQ(Data(7), r.recordAfter);
        }
        EXPECT_EQ(TakeLateNotices(), r.notices);
        // The default set-up writes a packet 37 naming the default font's packet; either way the
        // file's lack of a packet 53 gives the document the default second font.
        const DWORD id37 = getPrefix(g_eng.pfx.pArea, kEngInitialFontPacket, 0);
        // Packet 53 is there exactly when the load succeeded: no row's file has one, so it is the
        // default second font's, and a failed load leaves none.
        EXPECT_EQ(getPrefix(g_eng.pfx.pArea, kFntSecondFontPacket, 0) != 0, r.nCode == 0);
        if (r.nCode == 0) {
            const LBYTES ref = Data(id37);
            ASSERT_EQ(ref.size(), 6u);
            // The word at 2 is 5 when the record still names the file's font packet. After the
            // default was set up, the record names that font's packet, which has another id.
            EXPECT_EQ(ref[2] == 5 && ref[3] == 0, !r.bDefault) << "the file's font packet, or the default's";
            EXPECT_NE(g_eng.curFont.iEntry, 0xFFFF);
        }
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

TEST_F(DocLoadTest, TheSecondFontComesFromPacket53)
{
    // Both records name font packet 5, so the two selections must end at the same font entry. They
    // differ in the stored size: 600 in packet 37 and 0 in packet 53, which the load changes to
    // 600.
    File({{5, 85, 0, LoadFontPacket()}, {7, 37, 0, {1, 0, 5, 0, 0x58, 2}}, {8, 53, 0, {1, 0, 5, 0, 0, 0}}});
    ASSERT_EQ(Load(0), 0);
    EXPECT_EQ(Data(8), (LBYTES{1, 0, 5, 0, 0x58, 0x02})) << "kept, its size of 0 written back as 600";
    EXPECT_EQ(getPrefix(g_eng.pfx.pArea, kFntSecondFontPacket, 0), 8u);
    EXPECT_EQ(g_eng.curFont2.iEntry, g_eng.curFont.iEntry) << "the file's one font";
    EXPECT_EQ(g_eng.curFont2.wSize, 600);
    EXPECT_TRUE(TakeLateNotices().empty());
}

TEST_F(DocLoadTest, WithoutPacket53TheDefaultSecondFontTakesTheMainFontsSize)
{
    // Main font 480 (0x01E0): the default second font follows it and packet 53 says so; a file
    // with its own packet 53 keeps that font's size.
    struct ROW {
        const char* name;
        bool b53;
        WORD wSecond;
    };
    // The main size is 480, not the usual 600, so the second font's size tells where it came from:
    // 480 was taken from the main font, 600 from the file's packet 53. The fSecondSizeFromMain
    // mark has to agree.
    const ROW rows[] = {{"no packet 53", false, 480}, {"the file's packet 53", true, 600}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<LOADPKT> packets = {{5, 85, 0, LoadFontPacket()}, {7, 37, 0, {1, 0, 5, 0, 0xE0, 0x01}}};
        if (r.b53)
            packets.push_back({8, 53, 0, {1, 0, 5, 0, 0x58, 0x02}});
        File(packets);
        ASSERT_EQ(Load(0), 0);
        EXPECT_EQ(g_eng.curFont.wSize, 480);
        EXPECT_EQ(g_eng.doc.fSecondSizeFromMain, r.b53 ? 0 : 1);
        EXPECT_EQ(g_eng.curFont2.wSize, r.wSecond);
        const LBYTES ref = Data(getPrefix(g_eng.pfx.pArea, kFntSecondFontPacket, 0));
        ASSERT_EQ(ref.size(), 6u);
        // The size is read back from the packet too, since the selection in the engine and the
        // record in the area have to say the same. For 480 the bytes are E0 01.
        EXPECT_EQ(ref[4] | (ref[5] << 8), r.wSecond) << "packet 53 names the size taken";
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

std::vector<LONG> g_loadCompatSends;

int RecordCompatMode(CQMToken* pToken)
{
    // A token of the expected form, two parameters with 1 as the first, adds its mode to the list.
    // Any other form adds -1, so it shows up as a wrong entry instead of going unseen.
    if (pToken->m_cParams == 2 && pToken->ParamValue(0) == 1)
        g_loadCompatSends.push_back(pToken->ParamValue(1));
    else
        g_loadCompatSends.push_back(-1);
    return 0;
}

TEST_F(DocLoadTest, TheCompatibilityModeComesFromTheFlagSetOrTheSourceFormat)
{
    LBYTES settingsCompat(15, 0);
    // Bit 0x04 of byte 14 is enough to make an option set without packet 127 or 77; the row that
    // uses it expects the set to hold bit 0.
    settingsCompat[14] = 0x04;
    struct ROW {
        const char* name;
        std::vector<LOADPKT> packets;
        int nSourceFormat;
        BOOL fTemplate;
        LONG lMode;
        DWORD dwOwn;             // the document's own options after a mode 324
    };
    // A set equal to a preset sends that preset's mode, 321 or 322, and leaves the document's own
    // options 0. A set equal to none sends 324, and the options stay with the document, as 0x10
    // for packet 77. Without a set, the source format and the template mark choose the mode, and
    // 325 is what remains.
    const ROW rows[] = {
        {"packet 127 equal to preset 1", {{3, 127, 8, {0x21, 0, 0, 0}}}, 0, FALSE, 322, 0},
        {"packet 127 of no options is preset 0", {{3, 127, 8, {0, 0, 0, 0}}}, 0, FALSE, 321, 0},
        {"packet 77 alone makes the set", {{3, 77, 0, {1, 0, 0, 0}}}, 0, FALSE, 324, 0x10},
        {"settings bit 0x04 makes the set with bit 0", {{3, 2, 0, settingsCompat}}, 0, FALSE, 324, 0x01},
        {"no set, source format 150", {}, 150, FALSE, 323, 0},
        {"no set, source format 3", {}, 3, FALSE, 322, 0},
        {"no set, source format 4, no default template", {}, 4, FALSE, 321, 0},
        {"no set, a template file", {}, 0, TRUE, 321, 0},
        {"no set, any other source", {}, 0, FALSE, 325, 0},
    };
    // The handler stands in for the receiver of this token as long as the test runs, so the mode
    // is recorded instead of carried out.
    CTokTestHandler handler(0x8670, RecordCompatMode);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        File(r.packets);
        // The marks an open leaves on the record: the format converted from, the template mark.
        m_pFile->wSourceFormat = WORD(r.nSourceFormat);
        // The marks belong to the file record, and File makes a new record for each row, so they
        // are set after File and before Load.
        FilSetTemplateFile(m_pFile, r.fTemplate);
        g_loadCompatSends.clear();
        // Options left from the row before would hide a load that stores none, so both the options
        // and the recorded sends start empty.
        g_eng.doc.dwCompatOptions = 0;
        ASSERT_EQ(Load(0), 0);
        EXPECT_EQ(g_loadCompatSends, (std::vector<LONG>{r.lMode}));
        EXPECT_EQ(g_eng.doc.dwCompatOptions, r.dwOwn);
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

TEST_F(DocLoadTest, SettingsByte14PutsTheControlsInOrOutOfDesignMode)
{
    ASSERT_NE(g_eng.pfx.pControls, nullptr);
    // Bit 0x20 of settings byte 14 works the other way round: set, it takes the controls out of
    // design mode; clear, it puts them in. Running both values on one engine makes the mark change
    // between the loads.
    for (BYTE bSettings : {BYTE(0x20), BYTE(0x00)}) {
        SCOPED_TRACE(bSettings);
        LBYTES settings(15, 0);
        settings[14] = bSettings;
        File({{3, 2, 0, settings}});
        ASSERT_EQ(Load(0), 0);
        EXPECT_EQ(g_eng.pfx.pControls->m_fDesignMode, bSettings == 0 ? TRUE : FALSE);
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

TEST_F(DocLoadTest, AsYouGoProofingIsNeededUnlessTheFileOrTheStateSaysOtherwise)
{
    struct ROW {
        const char* name;
        bool bFileTime;
        DWORD dwPending;
        DWORD dwFlags;
        LONG lNeeded;
    };
    // The first row has nothing that speaks against proofing, so it is needed. Each other row adds
    // one reason, the file time, pending work or the template flag, and each alone is enough to
    // make the value 0.
    const ROW rows[] = {
        {"a file without its time", false, 0, 0, 1},
        {"a file of major version 2 with its time", true, 0, 0, 0},
        {"proofing has work pending", false, 1, 0, 0},
        {"a document from a template", false, 0, kEngLoadFromTemplate, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<LOADPKT> packets = {{4, 29, 0, {1}}};
        if (r.bFileTime)
            packets.push_back({5, 94, 0, {1, 0, 0, 0}});
        File(packets);
        g_prfSeams.dwPendingWork = r.dwPending;
        EngSeamCallsClear();
        ASSERT_EQ(Load(r.dwFlags), 0);
        const auto& calls = EngSeamCalls();
        // The loader reports its decision through a seam call, so the test looks the call up by
        // name. The list was cleared just before the load, and a missing call fails here before
        // its value is read.
        const auto it = std::find_if(calls.begin(), calls.end(),
                                     [](const auto& c) { return std::string(c.pszName) == "PrfSetAsYouGoNeeded"; });
        ASSERT_NE(it, calls.end());
        EXPECT_EQ(it->lValue, r.lNeeded);
        // Packet 4, of type 29, has to follow the decision: it is deleted when proofing is needed
        // and kept when it is not.
        EXPECT_EQ(getPrefixType(g_eng.pfx.pArea, 4) != 0, r.lNeeded == 0) << "the proofing packet goes when proofing is needed";
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

TEST_F(DocLoadTest, AFileInsertedUnderTheInsertionFlagsKeepsItsProofingState)
{
    // A pasted object's file is loaded with bit 0x0001 of the proofing hold's insertion flags
    // set: its proofing packet stays although proofing is needed; without the flag it goes.
    for (const bool bFlagged : {true, false}) {
        SCOPED_TRACE(bFlagged ? "flagged" : "not flagged");
        // The file has no file time packet and no work is pending, so proofing is needed in both
        // passes and the flag alone decides what happens to packet 4.
        File({{4, 29, 0, {1}}});
        g_prfSeams.dwPendingWork = 0;
        ENGHOLD* pHold = PrfHoldRecord();
        // The hold is pushed before its flag is set, and the flag is cleared before the pop, so
        // the load runs inside the hold. The use count of 0 checked at the end shows that push and
        // pop were balanced.
        EngNestPushB(pHold, kEngHoldArgAll);
        if (bFlagged)
            EngNestFlagsSet(pHold, kEngNestObjectFile);
        ASSERT_EQ(Load(0), 0);
        (void)EngNestFlagsClear(pHold, kEngNestObjectFile);
        EngNestPopB(pHold, kEngHoldArgAll);
        EXPECT_EQ(getPrefixType(g_eng.pfx.pArea, 4) != 0, bFlagged);
        EXPECT_EQ(pHold->wInUse, 0);
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

TEST_F(DocLoadTest, RetrieveTakesTheInitialFontRecordThroughTheFontList)
{
    struct ROW {
        const char* name;
        LBYTES record;
        LBYTES font;
        bool bTaken;
    };
    const ROW rows[] = {
        {"a whole record of size 0", {3, 0, 5, 0, 0, 0}, LoadFontPacket(), true},
        {"a record of another size", {3, 0, 5, 0, 0, 0, 0}, LoadFontPacket(), false},
        {"a font packet under 24 bytes", {3, 0, 5, 0, 0, 0}, LoadFontPacket(20), false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        PFXAREA* pArea = g_eng.pfx.pArea;
        // Every record 37 of the document is deleted first. A retrieve merges into the area it
        // finds, so a record left by the set-up or by the row before would be taken for the
        // file's.
        for (DWORD dwId = getPrefix(pArea, 37, 1); dwId != 0; dwId = getPrefix(pArea, 37, dwId + 1))
            ASSERT_EQ(deleteSinglePrefix(pArea, dwId), 0);
        File({{5, 85, 0, r.font}, {7, 37, 0, r.record}});
        ASSERT_EQ(Load(kEngLoadRetrieve), 0);
        const DWORD dwRecord = getPrefix(pArea, 37, 1);
        // A record that is not taken gives notice 3 and leaves the document without a record 37:
        // unlike an open, the retrieve sets up no default font in its place.
        EXPECT_EQ(TakeLateNotices(), r.bTaken ? std::vector<DWORD>{} : std::vector<DWORD>{3});
        ASSERT_EQ(dwRecord != 0, r.bTaken);
        if (r.bTaken) {
            EXPECT_EQ(getPrefixFlags(pArea, dwRecord), 9);
            const LBYTES rec = Data(dwRecord);
            ASSERT_EQ(rec.size(), 6u);
            // The file's record named font packet 5; the merged one has to name the font's packet
            // in this document, with one use for that reference. The first word, 3, comes over
            // unchanged, and the size of 0 becomes 600.
            const DWORD dwFont = DWORD(rec[2] | (rec[3] << 8));
            EXPECT_EQ(getPrefixType(pArea, dwFont), 85) << "the record names the document's font packet";
            EXPECT_EQ(getPrefixCount(pArea, dwFont), 1);
            EXPECT_EQ(rec[0], 3);
            EXPECT_EQ(rec[4] | (rec[5] << 8), 600);
        }
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

TEST_F(DocLoadTest, PacketNumberedEntriesLoadOnlyFromALaterLayout)
{
    // One entry before the cursor: step number 7, two brackets, kind 0x11.
    const LBYTES table{1, 0, 0, 0, 7, 0, 2, 0, 0x11, 0};
    // The same table is loaded under both minor versions. Under 0 the entry is not taken and the
    // serial stays 0; under 2 its step number 7 becomes the serial. The serial is reset in each
    // pass so that a 7 cannot be left over.
    for (BYTE bMinor : {BYTE(0), BYTE(2)}) {
        SCOPED_TRACE(bMinor);
        g_eng.doc.wSerial = 0;
        File({{3, 119, 0, table}}, bMinor);
        ASSERT_EQ(Load(0), 0);
        EXPECT_EQ(g_eng.doc.wSerial, bMinor == 0 ? 0 : 7);
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

// The macro-project packets the open handed on, through the engine's hook.
std::vector<DWORD> s_docLoadProjectIds;
int DocLoadRecordProject(DWORD dwId)
{
    // The recorder keeps the id and then answers with a value other than 0, which lets the test
    // show that such an answer does not end the open.
    s_docLoadProjectIds.push_back(dwId);
    return 1;   // nothing loaded: the open goes on all the same
}

}  // namespace

TEST_F(DocLoadTest, TheWalkHandsPacketsToTheirOwnersAndTakesTheirSettings)
{
    // One file with a packet of each walked kind; the owners' set-ups and checks are recorded.
    LBYTES settings109{1, 0, 9, 0};   // one child, then 17 bytes
    for (BYTE b = 0; b < 17; ++b)
        settings109.push_back(BYTE(0x40 + b));
    File({{3, 16, 0, {0x34, 0x12}}, {4, 9, 0, {1, 0, 0x80, 0}}, {5, 17, 0, {'a', 0}}, {6, 103, 0, {1}},
          {7, 3, 0, {1}}, {8, 86, 0, {4, 0}}, {9, 109, 0x01, settings109}, {10, 77, 0, {0x78, 0x56, 0x34, 0x12}},
          {11, 50, 0, {'f', 0, '.', 0, 'f', 0, 'r', 0, 'm', 0, 0, 0}}, {12, 61, 0, {1}}, {13, 93, 0, {1}}});
    g_eng.doc.fPacket3 = 0;
    EngSeamCallsClear();
    s_docLoadProjectIds.clear();
    // The hook is replaced for this one load and put back before the result is checked, so a
    // failing ASSERT cannot leave the recorder in place for other tests.
    const auto pfnSavedProject = g_engHooks.pfnLoadProjectPacket;
    g_engHooks.pfnLoadProjectPacket = DocLoadRecordProject;
    const int nLoad = Load(0);
    g_engHooks.pfnLoadProjectPacket = pfnSavedProject;
    ASSERT_EQ(nLoad, 0) << "a macro project that loads nothing does not end the open";
    EXPECT_EQ(s_docLoadProjectIds, std::vector<DWORD>{12});
    EXPECT_EQ(getPrefixType(g_eng.pfx.pArea, 12), 61) << "the packet stays in the area";
    EXPECT_EQ(g_eng.pfx.wCounter, 0x1234);
    EXPECT_EQ(g_eng.doc.fPacket3, 1);
    EXPECT_EQ(g_eng.doc.bFileSettings86, 4);
    EXPECT_EQ(g_eng.doc.abFileSettings[0], 0x42) << "bytes 2 to 16 behind the child list";
    EXPECT_EQ(g_eng.doc.abFileSettings[14], 0x50);
    EXPECT_EQ(g_eng.pfx.dwValue77, 0x12345678u);
    // Bit 0x01 stands for the tree companion and bit 0x02 for a file without a file time packet;
    // this file has the first and lacks the second, so both bits are set.
    EXPECT_EQ(g_eng.doc.bLoadState & 0x03, 0x03) << "a tree companion without a file time";
    const std::string calls = Calls({"RefAcceptImportedPacket", "FmtAcceptImportedPacket", "EdtAcceptImportedNames"});
    // The recorded arguments carry the packet id in the low word. 8388612 is 0x00800004: packet 4
    // with 0x0080, the second word of its data. 6750214 is 0x00670006: packet 6 with its type,
    // 103. The middle call has packet 5's id alone.
    for (const char* psz : {"RefAcceptImportedPacket(8388612)", "FmtAcceptImportedPacket(5)",
                            "EdtAcceptImportedNames(6750214)"})
        EXPECT_NE(calls.find(psz), std::string::npos) << psz << " in " << calls;
    char szForm[32] = {};
    ASSERT_NE(FilCheckedNameA(), nullptr) << "the merge form's name is kept";
    ASSERT_GT(WioQMFNameToAnsi(FilCheckedNameA(), szForm, sizeof szForm), 0);
    EXPECT_STREQ(szForm, "f.frm");

    // Without set-ups (0x8000) the checks stay out; an owner's code ends the load.
    wclose(m_pFile);
    m_pFile = nullptr;
    File({{4, 9, 0, {1, 0, 0, 0}}, {5, 17, 0, {'a', 0}}, {11, 51, 0, {1}}});
    // A merge packet without a readable file name is a packet that cannot be read.
    EngSeamCallsClear();
    // The load has to fail at packet 11, and the flag has to keep the owners' checks from being
    // called for the packets before it. So the test looks for the error code and for the absence
    // of any AcceptImported call.
    EXPECT_EQ(Load(kEngLoadNoSetUp), kEngLoadErrMemory);
    const std::string quiet = Calls();
    EXPECT_EQ(quiet.find("AcceptImported"), std::string::npos) << quiet;
    EXPECT_EQ(getPrefix(g_eng.pfx.pArea, 255, 1), 0u) << "the failed load leaves an empty area";
}

TEST_F(DocLoadTest, AnSgmlDocumentWithoutPacket53GetsItsReferenceCodesUpgraded)
{
    const auto concat = [](std::initializer_list<LBYTES> parts) {
        LBYTES v;
        for (const LBYTES& p : parts)
            v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    // The code of subgroup 26 stands outside the F1 pair and that of 27 between its start, F1 00,
    // and its end, F1 01. The upgrade turns 26 into 78 and 27 into 79 and leaves 24 alone, so the
    // text keeps its length and its other bytes.
    const LBYTES text = concat({LoadRefCode(26, {5}), {0xF1, 0x00, 1, 0, 0xF1}, LoadRefCode(27, {5}),
                                {0xF1, 0x01, 1, 0, 0xF1}, LoadRefCode(24, {5})});
    const LBYTES upgraded = concat({LoadRefCode(78, {5}), {0xF1, 0x00, 1, 0, 0xF1}, LoadRefCode(79, {5}),
                                    {0xF1, 0x01, 1, 0, 0xF1}, LoadRefCode(24, {5})});
    struct ROW {
        const char* name;
        BOOL fSgml;
        bool bHas53;
        bool bUpgraded;
    };
    const ROW rows[] = {
        {"an SGML document without packet 53", TRUE, false, true},
        {"one with packet 53", TRUE, true, false},
        {"a document of another kind", FALSE, false, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Packet 5 starts with three uses, one for each code that names it. After the upgrade it
        // has four and one hidden use: the code outside the pair added an ordinary one, the code
        // inside a hidden one.
        std::vector<LOADPKT> packets{{5, 'x', 0, {1}, 3}, {20, 'z', 0x02, LoadTextPacket({}, text)}};
        if (r.bHas53)
            packets.push_back({30, 53, 0, {1, 0, 5, 0, 0, 0}});
        File(packets);
        g_sgcSeams.fSgmlDocument = r.fSgml;
        g_eng.pfx.bEditContext = 0;
        ASSERT_EQ(Load(0), 0);
        // The seam is put back right after the load, before the checks, so the next row starts
        // from its defaults.
        g_sgcSeams = SGCSEAMS{};
        EXPECT_EQ(Data(20), LoadTextPacket({}, r.bUpgraded ? upgraded : text));
        EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, 5), r.bUpgraded ? 4 : 3) << "one use for the code outside";
        EXPECT_EQ(getHiddenPrefixCount(g_eng.pfx.pArea, 5), r.bUpgraded ? 1 : 0) << "a hidden one inside";
        EXPECT_EQ((g_eng.pfx.bEditContext & 0x01) != 0, r.bUpgraded);
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

TEST_F(DocLoadTest, RetrieveRowsForSettingsTableNamesAndTheStyleTree)
{
    struct ROW {
        const char* name;
        std::vector<LOADPKT> file;
        DWORD dwFlags;
        BOOL fEngineRetrieve;
        BYTE bLoadState;
        int nMergedType;      // a type that must (or must not) arrive
        bool bArrives;
        bool bTreeMerged;
    };
    // For type 104 under flag 0x01, packet 86 of the same file decides: 2 keeps 104 out and 1 lets
    // it in, though 86 itself is not merged. The style tree rows have the same file and differ in
    // bit 0x01 of the load state, without which the tree is not merged.
    const ROW rows[] = {
        {"86 stays out of a retrieve", {{4, 86, 0x08, {1, 0}}}, kEngLoadRetrieve, FALSE, 0, 86, false, false},
        {"89 comes in through the engine's retrieve", {{4, 89, 0x08, {1, 0}}}, 0, TRUE, 0, 89, true, false},
        {"104 comes in without flag 0x01", {{4, 104, 0, {1}}}, kEngLoadRetrieve, FALSE, 0, 104, true, false},
        {"104 stays out with 0x01 where packet 86 reads 2", {{3, 86, 0, {2, 0}}, {4, 104, 0, {1}}},
         kEngLoadRetrieve | kEngLoadNoMerge, FALSE, 0, 104, false, false},
        {"104 comes in with 0x01 where packet 86 reads 1", {{3, 86, 0, {1, 0}}, {4, 104, 0, {1}}},
         kEngLoadRetrieve | kEngLoadNoMerge, FALSE, 0, 104, true, false},
        {"a style tree is merged and goes again", {{4, 92, 0x08, {0, 0, 0, 0, 0, 26, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0xD6, 0, 0, 0}}}, kEngLoadRetrieve, FALSE, 0x01, 92, false, true},
        {"without the tree companion it stays out", {{4, 92, 0x08, {0, 0, 0, 0, 0, 26, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0xD6, 0, 0, 0}}}, kEngLoadRetrieve, FALSE, 0, 92, false, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        File(r.file);
        // The row for type 89 passes no flags at all: the engine's own retrieving mark is what
        // makes that load a retrieve.
        g_eng.fRetrieving = r.fEngineRetrieve;
        g_eng.doc.bLoadState = r.bLoadState;
        g_eng.doc.dwFileTime = 0;
        // The document keeps a style tree: a merged file tree brings its node.
        g_styTree = STYTREESTATE{};
        g_styTree.bFlags = kStyTreeTracking;
        // The tree in place is freed before a new one without nodes is put there, so a root found
        // after the load must have come from the file. The tree is freed again at the end of the
        // row and the pointer cleared.
        StyTreeFree(g_eng.pfx.pStyleTree);
        g_eng.pfx.pStyleTree = StyTreeCreate();
        EngSeamCallsClear();
        ASSERT_EQ(Load(r.dwFlags), 0);
        g_eng.fRetrieving = 0;
        bool bFound = false;
        for (const auto& [dwId, nType] : Packets())
            bFound = bFound || nType == r.nMergedType;
        EXPECT_EQ(bFound, r.bArrives);
        ASSERT_NE(g_eng.pfx.pStyleTree, nullptr);
        EXPECT_EQ(g_eng.pfx.pStyleTree->pRoot != nullptr, r.bTreeMerged);
        StyTreeFree(g_eng.pfx.pStyleTree);
        g_eng.pfx.pStyleTree = nullptr;
        g_styTree = STYTREESTATE{};
        EXPECT_NE(g_eng.doc.bLoadState & 0x02, 0) << "no file time was found";
        // With the retrieve flag the load frees the map itself. The row that retrieves by the
        // engine's mark does not pass that flag, so a map it leaves is released here before the
        // next row.
        PfxIdMapFree(&g_eng.pImportMap);
        // The area is kept from row to row, so a merged packet has to go again: the 104 that
        // arrives in the third row would otherwise be found in the fourth, where it must stay out.
        // The loop runs over a copy of the ids, so deleting does not disturb it.
        for (const auto& [dwId, nType] : Packets()) {
            if (nType == r.nMergedType)
                (void)deleteSinglePrefix(g_eng.pfx.pArea, dwId);
        }
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

TEST_F(DocLoadTest, TheViewsScanContextsAreOpenedAgainOrNoticed)
{
    VIEWSTATE* pScreen = g_eng.doc.pScreenView;
    VIEWSTATE* pPrinter = g_eng.doc.pPrinterView;
    ASSERT_NE(pScreen, nullptr);
    ASSERT_NE(pPrinter, nullptr);
    File({{4, 'x', 0x08, {1}}});
    // The first load shows that both views get a context over the area the load made. This also
    // gives the second half something to lose: the null pointers checked there cannot be left from
    // the start.
    ASSERT_EQ(Load(0), 0);
    ASSERT_NE(pScreen->pScan, nullptr);
    ASSERT_NE(pPrinter->pScan, nullptr);
    EXPECT_EQ(pScreen->pScan->context.pArea, g_eng.pfx.pArea) << "opened over the new area";
    wclose(m_pFile);
    m_pFile = nullptr;

    // Contexts the formatter cannot prepare: notice 1 for each, the load goes on.
    File({{4, 'x', 0x08, {1}}});
    // The count is taken before the load, so the two notices, one for the screen view and one for
    // the printer view, are measured as a difference.
    const WORD cBefore = g_eng.cNotices;
    g_fmtDocSeams.fFailScanPrepare = TRUE;
    EXPECT_EQ(Load(0), 0);
    g_fmtDocSeams.fFailScanPrepare = FALSE;
    EXPECT_EQ(pScreen->pScan, nullptr) << "nothing half made stays";
    EXPECT_EQ(pPrinter->pScan, nullptr);
    EXPECT_EQ(g_eng.cNotices, cBefore + 2);
}

TEST_F(DocLoadTest, TheDefaultTemplateGivesPacket127AndUnderTheSwitchItsInitialFont)
{
    for (const bool bSwitch : {true, false}) {
        SCOPED_TRACE(bSwitch ? "with the initial-font switch" : "without it");
        LBYTES options(40, 0);
        options[0] = 0x0F;   // a set equal to no preset: the document keeps it as its own
        File({{3, 127, 0, options}, {5, 85, 0, LoadFontPacket()}, {7, 37, 9, {1, 0, 5, 0, 0x58, 2}}});
        g_eng.doc.dwCompatOptions = 0;
        // The switch is global, so it is set for this load and cleared straight after, before any
        // check.
        g_appSwitches[kSwitchDtf].fSet = bSwitch ? TRUE : FALSE;
        ASSERT_EQ(Load(kEngLoadMapOnly | kEngLoadDefaultTemplate), 0);
        g_appSwitches[kSwitchDtf].fSet = FALSE;
        PFXAREA* pArea = g_eng.pfx.pArea;
        EXPECT_EQ(g_eng.doc.dwCompatOptions, 0x0Fu) << "packet 127 comes from the file";
        EXPECT_NE(getPrefix(pArea, 35, 1), 0u) << "the printer packet is written";
        // With the switch, record 37 and its font keep the file's ids 7 and 5, unlike the packets
        // of a map-only load, which are numbered anew; the record can therefore stay as it is.
        // Without it neither id holds a packet of that type.
        EXPECT_EQ(getPrefixType(pArea, 7) == 37, bSwitch) << "the record under its own id";
        EXPECT_EQ(getPrefixType(pArea, 5) == 85, bSwitch) << "with the font packet it names";
        if (bSwitch) {
            EXPECT_EQ(Data(7), (LBYTES{1, 0, 5, 0, 0x58, 2}));
        }
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

TEST_F(DocLoadTest, AMultiByteMapGivesWayToTheBuiltInOneAndAFailedLoadCleansUp)
{
    // Packet 6: the kind at 2, the table's offset at 5, then 128 16-bit characters.
    LBYTES map(8 + 256, 0);
    map[2] = kCharMapKindJapanese;
    map[5] = 8;
    // The 128 entries are two bytes each, low byte first, and fill the 256 bytes behind offset 8.
    // The values run from 0x30 to 0x6F and start again after 64 entries.
    for (size_t i = 0; i < 128; ++i)
        map[8 + 2 * i] = BYTE(0x30 + (i % 64));
    // A text packet of one piece holding the double-byte character 01 41, which reads as 'A'.
    const LBYTES text{1, 0, 10, 0, 0, 0, 2, 0, 0, 0, 0x01, 0x41};
    File({{4, 6, 0, map}, {5, 'T', 0x02, text}});
    EngSeamCallsClear();
    ASSERT_EQ(Load(0), 0);
    // The comparison needs a second built-in map. The test made it and frees it, while the
    // document's map stays with the engine.
    CHARMAP* pBuiltIn = SysCharMapNewDefault();
    ASSERT_NE(pBuiltIn, nullptr);
    EXPECT_EQ(SysCharMapEqual(g_eng.doc.pDocCharMap, pBuiltIn), 1) << "the built-in map replaces it";
    SysCharMapFree(pBuiltIn);
    LBYTES converted(11, 0);
    // The text shrinks from two bytes to one, so the packet goes from 12 bytes to 11 and its
    // length field from 2 to 1; the offset of 10 stays. The size is asserted first because the
    // read below fills a buffer of 11 bytes.
    ASSERT_EQ(getPrefixSize(g_eng.pfx.pArea, 5), 11) << "and the area's texts follow";
    ASSERT_EQ(readPrefixData(g_eng.pfx.pArea, 5, 0, converted.data(), 11), 11);
    EXPECT_EQ(converted, (LBYTES{1, 0, 10, 0, 0, 0, 1, 0, 0, 0, 0x41}));
    wclose(m_pFile);
    m_pFile = nullptr;

    // A failed load frees the temporary block and, with flag 0x100, resets the editing layer.
    RawFile(LBYTES(10, 0));
    EngSeamCallsClear();
    // The block comes from the engine's heap, as the loader frees it there. It is made after the
    // successful load, so the null pointer below is the failed load's work.
    g_eng.pTempBlock = HeapAlloc(EngHeap(), 0, 16);
    ASSERT_NE(g_eng.pTempBlock, nullptr);
    EXPECT_EQ(Load(kEngLoadResetEdit), kEngLoadErrShortHeader);
    EXPECT_EQ(m_pMap, nullptr);
    EXPECT_EQ(g_eng.pTempBlock, nullptr) << "the temporary block was freed";
    const std::string calls = Calls();
    EXPECT_NE(calls.find("EdtResetAfterLoad"), std::string::npos) << calls;
}

TEST_F(DocLoadTest, ThePrinterPacketNamesTheDocumentsPrinterInBothModes)
{
    // Two bytes stand before the name, which follows as 16-bit characters without a closing null,
    // so the end of the packet ends the name. The document keeps it as a narrow string.
    LBYTES printer{0x00, 0x98};
    for (char c : std::string("LaserOne")) {
        printer.push_back(BYTE(c));
        printer.push_back(0);
    }
    for (const DWORD dwMode : {DWORD(0), kEngLoadRetrieve}) {
        SCOPED_TRACE(dwMode == 0 ? "open" : "retrieve");
        File({{4, 35, 0, printer}});
        g_prnSeams.fCheckPrinterAtLoad = TRUE;
        // The name is emptied for each mode; otherwise the retrieve would pass with the name that
        // the open had stored.
        g_eng.doc.szPrinterName[0] = 0;
        ASSERT_EQ(Load(dwMode), 0);
        g_prnSeams.fCheckPrinterAtLoad = FALSE;
        EXPECT_STREQ(g_eng.doc.szPrinterName, "LaserOne");
        const auto packets = Packets();
        EXPECT_EQ(std::count_if(packets.begin(), packets.end(), [](const auto& p) { return p.second == 35; }), 1)
            << "one printer packet: a retrieved one is not merged";
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

TEST_F(DocLoadTest, TheFirstStyleNamedA1IsTheBaseStyleInBothModes)
{
    LBYTES plain(36, 0);
    plain[32] = 'B';
    LBYTES base(36, 0);
    base[32] = 0xA1;
    LBYTES second = base;
    second[28] = 1;   // another style of the same name, later
    // The plain style comes first, so taking the first style of any name would give 4 instead of
    // 5. Packets 5 and 6 share the name byte 0xA1 at offset 32 and differ at 28, which tells them
    // apart once a retrieve has given them new ids.
    File({{4, '0', 0x08, plain}, {5, '0', 0x08, base}, {6, '0', 0x08, second}});
    g_eng.pfx.wBaseStyle = 99;
    ASSERT_EQ(Load(0), 0);
    EXPECT_EQ(g_eng.pfx.wBaseStyle, 5);
    g_eng.pfx.wBaseStyle = 0;
    ASSERT_EQ(Load(kEngLoadRetrieve), 0);
    ASSERT_NE(g_eng.pfx.wBaseStyle, 0);
    LBYTES got = Data(g_eng.pfx.wBaseStyle);
    ASSERT_GE(got.size(), 36u);
    EXPECT_EQ(got[32], 0xA1);
    EXPECT_EQ(got[28], 0) << "the first of them";
}

namespace {

// Packet 2's options byte and redline character, and packet 109's settings behind a child list
// of any length, are read where the writer writes them: open, save and open again give the
// same packets and the same state; the web flags between them are the web state word's.
TEST_F(DocLoadTest, SettingsOfPackets2And109SurviveASaveAndAReopen)
{
    // The child list takes 2 + 2n bytes, so the web flags and the options move with n. For n = 3
    // the flags stand at 8 and the 15 options at 10 to 24; a reader or writer with a fixed offset
    // could be right for one n at most.
    for (WORD n : {WORD(1), WORD(2), WORD(3)}) {
        SCOPED_TRACE(n);
        // Baseline placement on, redline method "left margin", redline character '#'.
        LBYTES settings = {0x05, 0x00, 0x23, 0x00};
        // Byte 14 stays 0, because the load acts on bits of it such as 0x04, for the option set,
        // and 0x20, for the controls; the other bytes are filled with distinct values to show a
        // shift.
        for (BYTE b = 4; b < 15; ++b)
            settings.push_back(b == 14 ? 0x00 : BYTE(0x40 + b));
        LBYTES web = {BYTE(n), 0};
        for (WORD i = 0; i < n; ++i)
            web.insert(web.end(), {0, 0});
        web.insert(web.end(), {0x11, 0x22});
        LBYTES options;
        for (BYTE b = 0; b < 15; ++b)
            options.push_back(BYTE(0xA0 + b));
        web.insert(web.end(), options.begin(), options.end());
        File({{1, 2, 8, settings}, {2, 109, 9, web}});
        ASSERT_EQ(Load(0), 0);
        EXPECT_EQ(g_eng.doc.bRedlineFlags, 0x05);
        EXPECT_EQ(g_eng.doc.wRedlineChar, u'#');
        EXPECT_EQ(LBYTES(g_eng.doc.abFileSettings, g_eng.doc.abFileSettings + 15), options);

        // The second save writes what the first reopening brought in, so a change that one round
        // makes to the packets would show or grow in the next.
        for (int iSave = 0; iSave < 2; ++iSave) {
            SCOPED_TRACE(iSave);
            g_eng.doc.bModified = 0;
            // The web flags the writer puts after the child list are the web state word's low half.
            g_eng.doc.bDocMode = 0x00002211;
            WFILE* pOut = wtopen(kWioRead | kWioWrite);
            ASSERT_NE(pOut, nullptr);
            ASSERT_EQ(addQMCHeader(pOut, 1, 10, 2, 2), 0);
            ASSERT_EQ(EdtWriteDocumentBody(pOut, FALSE), 0);
            wclose(m_pFile);
            m_pFile = pOut;
            // The state is wiped between the save and the load. Without this the checks below
            // would pass on the values left from the first load.
            g_eng.doc.bRedlineFlags = 0;
            g_eng.doc.wRedlineChar = 0;
            std::fill(std::begin(g_eng.doc.abFileSettings), std::end(g_eng.doc.abFileSettings), BYTE(0));
            ASSERT_EQ(Load(0), 0);
            // The packets are looked up by type, as the test relies on their content and not on
            // the ids that the writer gives them.
            const DWORD dw2 = getPrefix(g_eng.pfx.pArea, 2, 1);
            const DWORD dw109 = getPrefix(g_eng.pfx.pArea, 109, 1);
            ASSERT_NE(dw2, 0u);
            ASSERT_NE(dw109, 0u);
            EXPECT_EQ(Data(dw2), settings);
            EXPECT_EQ(Data(dw109), web) << "the child list, the web flags and the settings in place";
            EXPECT_EQ(g_eng.doc.bRedlineFlags, 0x05);
            EXPECT_EQ(g_eng.doc.wRedlineChar, u'#');
            EXPECT_EQ(LBYTES(g_eng.doc.abFileSettings, g_eng.doc.abFileSettings + 15), options);
        }
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

}  // namespace

namespace {

// A document whose file was cut off inside its last code opens with that code taken out and
// the notice that the file is damaged; a whole document opens with its text as written.
TEST_F(DocLoadTest, ATextCutOffInsideACodeOpensWithoutTheCodeAndANotice)
{
    struct ROW {
        const char* name;
        LBYTES text;      // what the writer writes
        // The text is the last thing in the written file, so bytes cut from the file's end are
        // bytes of the text. With 1 byte cut, the code F2 03 F2 loses its closing F2.
        size_t cbCut;     // bytes cut off the file's end
        LBYTES opened;    // the text that opens
        bool bNotice;
    } rows[] = {
        {"whole", {'a', ' ', 'b', 0xF2, 0x03, 0xF2}, 0, {'a', ' ', 'b', 0xF2, 0x03, 0xF2}, false},
        {"an attribute code without its closing byte", {'a', ' ', 'b', 0xF2, 0x03, 0xF2}, 1, {'a', ' ', 'b'}, true},
        {"a size word of 64 past the end",
         {'a', ' ', 'b', 0xD4, 0x1D, 0x40, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 15, {'a', ' ', 'b'}, true},
        {"a group smaller than any", {'a', 0xD4, 0x1D, 0x02, 0x00, 'b'}, 0, {'a', 0x1D, 0x02, 0x00, 'b'}, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The engine's own writer makes the file from text in the store, so the file is well
        // formed up to the cut. It is then read back whole, shortened and put into a new file.
        EngInsertBytes(row.text.data(), DWORD(row.text.size()), 0);
        WFILE* pOut = wtopen(kWioRead | kWioWrite);
        ASSERT_NE(pOut, nullptr);
        ASSERT_EQ(addQMCHeader(pOut, 1, 10, 2, 2), 0);
        ASSERT_EQ(EdtWriteDocumentBody(pOut, FALSE), 0);
        const LONG lSize = wfsize(pOut);
        LBYTES bytes(static_cast<size_t>(lSize));
        ASSERT_EQ(wseek(pOut, 0, 0), 0);
        ASSERT_EQ(wread(pOut, bytes.data(), DWORD(lSize)), lSize);
        wclose(pOut);
        bytes.resize(bytes.size() - row.cbCut);
        // The text just written is taken out of the store again and the notices are cleared, so
        // that what is found after the load comes from the file.
        EngDeleteBytesChunked(EngTextCursorDistance());
        ClearNotices();

        RawFile(bytes);
        ASSERT_EQ(Load(0), 0);
        // Load brings in the packets; the document's text is read by this second call, which must
        // follow it. Damage in the text is no error here: the call returns 0 and leaves a notice.
        ASSERT_EQ(EngLoadDocumentText(m_pFile), 0);
        EXPECT_EQ(EngTextCursorOffset(), 0u);
        EXPECT_EQ(EngTextLength(), row.opened.size());
        LBYTES text(EngTextLength());
        DWORD cb = DWORD(text.size());
        (void)EngTextMoveForwardLong(LONG(cb));
        // The copy takes the bytes before the cursor, so the cursor is first moved forward over
        // the whole text and afterwards back by the same length.
        EngTextCopyBefore(text.data(), 0, &cb);
        EngTextMoveBackLong(LONG(cb));
        EXPECT_EQ(text, row.opened);
        EXPECT_EQ(NoticeCodes(), row.bNotice ? std::vector<WORD>{kEngNoticeTextDamaged} : std::vector<WORD>{});
        // The store is emptied for the next row, which inserts its own text and compares the whole
        // length.
        EngDeleteBytesChunked(EngTextCursorDistance());
        wclose(m_pFile);
        m_pFile = nullptr;
    }
}

}  // namespace
