// regions_test.cpp: region links: damaged region tables, the command that links a selection,
// pasted begin codes, the codes while formatting, removal and renaming.
#include "format/handlers/handlertest.h"

#include "core/qmexception.h"
#include "core/token.h"
#include "display/viewstate.h"
#include "support/docpages.h"
#include "engine/markers.h"
#include "files/docnamefixture.h"
#include "format/handlers/regions.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "engine/notices.h"
#include "platform/win/heap.h"
#include "platform/maker/wds/wds.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds region tables and region codes byte by byte, runs the region handlers on them, and checks
// what they leave in the text, the tables, the notices and the list of open regions. Most tests
// write a table as a packet, put codes naming that packet into the text, place the cursor on one
// of them and call a handler, then read the table again from the packet. The state lies in globals
// (g_eng, g_fmt, g_fmtStruct, g_dsp), so a step within a test builds on the one before. A table
// counts as the document's own through its packet flag, and its name is compared with the document
// name that SetUp sets.
const std::u16string kDocName = u"/docs/report.qm";

class Regions : public HandlerTest {
protected:
    // Gives each test an empty packet area of its own in place of the engine's. The loop drains
    // notices left from before, so that Notices() later returns just those the test caused.
    void SetUp() override
    {
        HandlerTest::SetUp();
        m_pSaved = g_eng.pfx.pArea;
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        g_eng.pfx.pArea = m_pArea;
        m_pDocName = std::make_unique<CTestDocName>();
        Name(kDocName);
        while (EngPopNotice(&m_wNotice, nullptr, 0, FALSE) != 0) {
        }
    }
    // The engine gets its saved area back before the private one is freed, so that g_eng never
    // points at freed memory. The base class is torn down last, the reverse of SetUp.
    void TearDown() override
    {
        m_pDocName.reset();
        g_eng.pfx.pArea = m_pSaved;
        freePrefixArea(m_pArea);
        HandlerTest::TearDown();
    }
    void Name(const std::u16string& name) { m_pDocName->Set(name); }
    // Lays out the entry offset at byte 0, the entry count at 2, the next id at 6 and the name
    // from 10, two bytes a character, low byte first, with a two-byte terminator. The offset and
    // count are taken as given and not computed, which lets a test write a header that contradicts
    // its contents.
    static BYTES Header(WORD wOffset, DWORD cEntries, DWORD dwNext, const std::u16string& name)
    {
        BYTES b(10, 0);
        WdsPutU16(b.data(), wOffset);
        WdsPutU32(b.data() + 2, cEntries);
        WdsPutU32(b.data() + 6, dwNext);
        for (char16_t ch : name) {
            b.push_back(BYTE(ch));
            b.push_back(BYTE(ch >> 8));
        }
        b.push_back(0);
        b.push_back(0);
        return b;
    }
    // Bytes not set here stay 0. The begin and end positions start at 0xFFFFFFFF, so a test can
    // tell a position the handler wrote from one never filled in.
    static BYTES Entry(DWORD dwId, BYTE bKind = kFmtRegionLinked, BYTE bType = kFmtRegionLinkOle, DWORD dwBegin = 0xFFFFFFFF)
    {
        BYTES b(kFmtRegionEntrySize, 0);
        WdsPutU32(b.data(), dwId);
        WdsPutU32(b.data() + 4, dwBegin);
        WdsPutU32(b.data() + 8, 0xFFFFFFFF);
        b[29] = bKind;
        b[30] = bType;
        return b;
    }
    // A table of the given entries under a name, this document's own (packet flag 8) or not.
    WORD Table(const std::vector<BYTES>& entries, const std::u16string& name = kDocName, BYTE bFlags = kFmtRegionTableOwn,
               DWORD dwNext = 10)
    {
        // The entries start right behind the name's terminator: 10 header bytes, 2 per character
        // and 2 for the terminator. The 15 characters of kDocName give 12 + 30 = 42.
        BYTES b = Header(WORD(12 + 2 * name.size()), DWORD(entries.size()), dwNext, name);
        for (const BYTES& e : entries)
            b.insert(b.end(), e.begin(), e.end());
        return Packet(b, bFlags);
    }
    WORD Packet(const BYTES& b, BYTE bFlags = kFmtRegionTableOwn)
    {
        // The id is cut to 16 bits on return because that is the width in which a region code
        // names its table.
        const DWORD id = newPrefix(m_pArea, kFmtRegionTableType, bFlags, LONG(b.size()));
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, b.data(), LONG(b.size())), LONG(b.size()));
        return WORD(id);
    }
    static BYTES Code(WORD wCode, WORD wTable, DWORD dwId, BYTE bType = kFmtRegionLinkOle)
    {
        // Four bytes of region id, an update byte that only a begin code fills, and the link type.
        // The linking test compares the command's output with this byte for byte, so a change of
        // layout here changes what that test demands.
        BYTES data(6, 0);
        WdsPutU32(data.data(), dwId);
        data[4] = wCode == kFmtCodeRegionBegin ? kFmtRegionUpdateAll : 0;
        data[5] = bType;
        VARCODEDEF def{BYTE(wCode), BYTE(wCode >> 8), BYTE(kVarFlagHasIds | 0x01)};
        def.pIds = &wTable;
        def.nIds = 1;
        def.pData = data.data();
        def.cbData = UINT(data.size());
        return EngVarCodeMake(def);
    }
    static FMTREGIONTABLE Read(WORD wTable)
    {
        FMTREGIONTABLE t;
        EXPECT_TRUE(FmtRegionTableRead(wTable, &t));
        return t;
    }
    // Reads the table afresh on each call, so it sees what the last handler wrote. A missing
    // region fails the test but does not stop it.
    static FMTREGIONENTRY EntryOf(WORD wTable, DWORD dwId)
    {
        FMTREGIONENTRY e{};
        EXPECT_GE(FmtRegionFind(Read(wTable), dwId, &e), 0) << "region " << dwId;
        return e;
    }
    // Empties the queue, so a second call returns only later notices. Each popped notice goes to
    // the front, which makes the list the reverse of the popping order.
    std::vector<WORD> Notices()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), w);
        return v;
    }
    PFXAREA* m_pSaved = nullptr;
    PFXAREA* m_pArea = nullptr;
    std::unique_ptr<CTestDocName> m_pDocName;
    WORD m_wNotice = 0;
};

TEST_F(Regions, DamagedTablesCountAsNoTable)
{
    const std::u16string name = u"ab";
    auto withSize = [](BYTES b, size_t cb) {
        b.resize(cb, 0);
        return b;
    };
    BYTES unterminated = Header(16, 0, 0, u"abc");   // the terminator lies at 16, past the offset
    // The name "ab" puts the entries at 12 + 2 * 2 = 16. The smallest possible offset is 12, for
    // an empty name, so 11 must fail. For the wrapping count, 0x08421085 times 31 bytes is
    // 4294967323, which is only 27 in 32 bits; a size check done in 32 bits would let it pass.
    struct Row {
        const char* name;
        BYTES bytes;
        bool bTable;
    } rows[] = {
        {"a sound table", Txt({Header(16, 1, 1, name), Entry(0)}), true},
        {"slack after the entries", withSize(Txt({Header(16, 1, 1, name), Entry(0)}), 80), true},
        {"entry offset below the header", Txt({Header(11, 0, 0, u""), Entry(0)}), false},
        {"entry offset beyond the packet", withSize(Header(200, 0, 0, name), 40), false},
        {"name not terminated before the offset", unterminated, false},
        {"one entry more than the packet holds", Txt({Header(16, 2, 2, name), Entry(0)}), false},
        {"a count that wraps", Txt({Header(16, 0x08421085, 2, name), Entry(0)}), false},
        {"shorter than a header", BYTES{12, 0, 0, 0}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // FmtRegionLocate takes no table and looks for one itself. The packet is therefore deleted
        // at the end of each turn, or a later row could be answered from an earlier row's sound
        // table.
        const WORD wTable = Packet(r.bytes);
        FMTREGIONTABLE t;
        EXPECT_EQ(FmtRegionTableRead(wTable, &t), r.bTable);
        MakeAt({Code(kFmtCodeRegionBegin, wTable, 0), Ch("x")});
        // The same damage must give the same verdict through all three ways in: the reader fails,
        // the begin code is ignored and the region is not found.
        EXPECT_EQ(FmtRegionBegin(/*replay=*/1, nullptr, nullptr), r.bTable ? ActMove : ActIgnore);
        WORD a, b, c, d;
        LONG l;
        EXPECT_EQ(FmtRegionLocate(0, &a, &b, &c, &d, &l), r.bTable ? 0 : 1);
        (void)deletePrefix(m_pArea, wTable);
    }
}

TEST_F(Regions, LinkingASelectionWritesTheTableAndBothCodes)
{
    MakeAt({Ch("abcdef")});
    LaidOutBefore();   // a line of an earlier layout: the codes written are replayed after
    (void)EngTextMoveForward(1);
    // The anchor is saved behind "a" and the cursor then moves three characters on, so the
    // selection covers "bcd".
    g_eng.doc.hSelAnchor = EngMarkSave();
    (void)EngTextMoveForward(3);
    g_eng.doc.wSelection = 1;
    CQMToken token(0x0384);
    ASSERT_EQ(token.SetParamCount(1), 1);
    (void)token.SetParamInteger(0, kFmtRegionLinkOle);
    EXPECT_EQ(CreateRegionLink(&token), 0);
    const WORD wTable = FmtRegionOwnTable();
    ASSERT_NE(wTable, 0);
    const FMTREGIONTABLE t = Read(wTable);
    EXPECT_EQ(t.wEntryOffset, 12 + 2 * kDocName.size());
    EXPECT_EQ(t.cEntries, 1u);
    EXPECT_EQ(t.dwNextId, 1u);
    EXPECT_EQ(std::u16string(t.name.begin(), t.name.end()), kDocName);
    EXPECT_EQ(t.cbPacket, LONG(t.wEntryOffset + kFmtRegionEntrySize));
    const BYTES begin = Code(kFmtCodeRegionBegin, wTable, 0);
    const BYTES end = Code(kFmtCodeRegionEnd, wTable, 0);
    EXPECT_EQ(Text(), Txt({Ch("a"), begin, Ch("bcd"), end, Ch("ef")}));
    const FMTREGIONENTRY e = EntryOf(wTable, 0);
    EXPECT_EQ(e.dwBegin, 1u);
    // Positions count the codes already inserted: "a" is 1 byte, then comes the begin code, then
    // "bcd" with 3, so the end code lies at 4 plus the begin code's length.
    EXPECT_EQ(e.dwEnd, 4u + begin.size());
    EXPECT_EQ(e.bKind, kFmtRegionLinked);
    EXPECT_EQ(e.bLinkType, kFmtRegionLinkOle);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "SelectOff went through the end of the command";
    VARCODEVIEW v{};
    ASSERT_TRUE(EngVarCodeParse(begin.data(), begin.size(), &v));
    EXPECT_EQ(v.bFlags, 0x81);
    EXPECT_EQ(v.nIds, 1u);
    EXPECT_EQ(v.cbData, 6u);
}

// A failed allocation at any step leaves either the whole link or nothing: never a code without
// its entry.
TEST_F(Regions, AFailedStepOfLinkingLeavesNoOrphanCodes)
{
    // An empty own table exists beforehand, so the first allocation to fail is the one that grows
    // it, and cEntries can be read before and after every turn.
    const WORD wTable = Table({});
    // Each turn fails one allocation later than the turn before. The loop stops at the first turn
    // that links, since by then the failing step no longer prevents the command from finishing.
    for (unsigned nth = 1; nth < 200; ++nth) {
        SCOPED_TRACE(nth);
        MakeAt({Ch("abcdef")});
        (void)EngTextMoveForward(1);
        g_eng.doc.hSelAnchor = EngMarkSave();
        (void)EngTextMoveForward(3);
        g_eng.doc.wSelection = 1;
        const DWORD cBefore = Read(wTable).cEntries;
        PlatHeapFailAt(nullptr, nth);
        try {
            (void)CreateRegionLink(nullptr);
        } catch (const CQuillmarkException&) {
            ADD_FAILURE() << "the command let an exception out";
        }
        // Failing must be switched off before the checks, which allocate memory themselves. The 6
        // below is the length of "abcdef" without codes.
        PlatHeapFailReset();
        const bool bLinked = Read(wTable).cEntries == cBefore + 1;
        EXPECT_EQ(Text().size() != 6, bLinked) << "codes in the text exactly when the entry was written";
        const std::vector<WORD> notices = Notices();
        EXPECT_EQ(notices.empty(), bLinked) << "a link that failed says why";
        if (nth == 1) {
            EXPECT_EQ(notices, std::vector<WORD>{kFmtNoticePacketWrite}) << "the table could not grow";
        }
        if (bLinked) {
            EXPECT_GT(nth, 1u) << "the first allocation's failure stops the link";
            break;
        }
    }
}

TEST_F(Regions, LinkingWithoutASelectionChangesNothing)
{
    MakeAt({Ch("abc")});
    g_eng.doc.wSelection = 0;
    // The command returns 0 here as it does on success; only the notice tells the two apart.
    EXPECT_EQ(CreateRegionLink(nullptr), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kFmtNoticeNoSelection});
    EXPECT_EQ(Text(), Ch("abc"));
    EXPECT_EQ(FmtRegionOwnTable(), 0);
}

TEST_F(Regions, APastedBeginCodeIsAdoptedOnlyFromItsOwnDocument)
{
    // The rows share this table and their order matters: the second row adds region 7 to it, so
    // the rows after it run against a table with two entries.
    const WORD wOwn = Table({Entry(4)}, kDocName, kFmtRegionTableOwn, 5);
    struct Row {
        const char* name;
        std::u16string from;
        DWORD dwId;
        BYTE bType;
        int iAction;
    } rows[] = {
        {"from another document", u"/docs/other.qm", 7, kFmtRegionLinkOle, ActDelete},
        {"back into its own document", kDocName, 7, kFmtRegionLinkOle, ActMove},
        {"an id the own table holds", kDocName, 4, kFmtRegionLinkOle, ActDelete},
        {"a pubnet link is passed over", u"/docs/other.qm", 9, kFmtRegionLinkPubnet, ActMove},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Flag 0 keeps this table from counting as the document's own, even in the rows where it
        // bears the document's name.
        const WORD wForeign = Table({Entry(r.dwId)}, r.from, 0);
        MakeAt({Code(kFmtCodeRegionBegin, wForeign, r.dwId, r.bType), Ch("x")});
        EXPECT_EQ(FmtRegionBegin(/*replay=*/0, nullptr, nullptr), r.iAction);
        if (r.iAction != ActMove || r.bType == kFmtRegionLinkPubnet) {
            // The fixture's static Code hides the base class's function of the same name, hence
            // the qualification.
            EXPECT_EQ(FmtGetWord(HandlerTest::Code().pIds), wForeign) << "the code is left as it was";
            continue;
        }
        EXPECT_EQ(FmtGetWord(HandlerTest::Code().pIds), wOwn) << "the code names the own table";
        EXPECT_EQ(getPrefixType(m_pArea, wForeign), 0) << "the foreign table was released";
        const FMTREGIONTABLE t = Read(wOwn);
        EXPECT_EQ(t.cEntries, 2u);
        // The own table's next id was 5; adopting region 7 raises it to 7 + 1 = 8, so that a new
        // region can't be given an id in use.
        EXPECT_EQ(t.dwNextId, 8u) << "the next id is kept above the adopted one";
        EXPECT_EQ(EntryOf(wOwn, 7).dwBegin, 0u);
    }
}

TEST_F(Regions, FormattingKeepsTheEntryAndTheOpenRegionsCurrent)
{
    const WORD wTable = Table({Entry(3), Entry(5, 0)});
    const BYTES begin = Code(kFmtCodeRegionBegin, wTable, 3);
    const BYTES end = Code(kFmtCodeRegionEnd, wTable, 3);
    // This is an initializer_list whose elements live as long as the variable does, so MakeAt and
    // At can use it repeatedly.
    const auto parts = {Ch("ab"), begin, Ch("cd"), end};
    MakeAt(parts, 1);
    g_fmt.cLines = 2;
    g_fmt.vPos = 300;
    g_eng.curFont.wSize = 720;
    // The entry's font size was 0 and becomes 720, which causes the one ObjRegionChanged call. The
    // same call repeated below finds equal values and must neither report again nor open the
    // region twice.
    EXPECT_EQ(FmtRegionBegin(/*replay=*/1, nullptr, nullptr), ActMove);
    FMTREGIONENTRY e = EntryOf(wTable, 3);
    EXPECT_EQ(e.dwBegin, 2u);
    EXPECT_EQ(e.wBeginLine, 2);
    EXPECT_EQ(e.wBeginV, 300);
    EXPECT_EQ(e.wFontSize, 720);
    EXPECT_EQ(SeamCount("ObjRegionChanged"), 1) << "the font size changed";
    EXPECT_EQ(g_fmtStruct.cOpenRegions, 1u);
    EXPECT_EQ(FmtRegionBegin(/*replay=*/1, nullptr, nullptr), ActMove);
    EXPECT_EQ(SeamCount("ObjRegionChanged"), 1) << "nothing changed the second time";
    EXPECT_EQ(g_fmtStruct.cOpenRegions, 1u) << "a region is open once";

    MakeAt(parts, 3);
    g_fmt.cLines = 4;
    g_fmt.vPos = 500;
    g_fmt.lineAscent = 150;
    g_fmt.lineDescent = 50;
    EXPECT_EQ(FmtRegionEnd(/*replay=*/1, nullptr, nullptr), ActMove);
    e = EntryOf(wTable, 3);
    EXPECT_EQ(e.dwEnd, At(parts, 3));
    EXPECT_EQ(e.wEndLine, 4);
    // The bottom is the line's position plus its ascent and descent: 500 + 150 + 50 = 700.
    EXPECT_EQ(e.wEndBottom, 700);
    EXPECT_EQ(g_fmtStruct.cOpenRegions, 0u);
    FmtRegionEndBack();
    EXPECT_EQ(g_fmtStruct.cOpenRegions, 1u) << "stepping back over the end opens the region again";
    EXPECT_EQ(g_fmtStruct.openRegions.size(), 1u) << "in the free slot";
    MakeAt(parts, 1);
    FmtRegionBeginBack();
    EXPECT_EQ(g_fmtStruct.cOpenRegions, 0u);
    // Stepping back over the begin closes the region but leaves the position stored in its entry.
    EXPECT_EQ(EntryOf(wTable, 3).dwBegin, 2u);
}

TEST_F(Regions, OpenRegionSlotsAreReusedBeforeTheyGrow)
{
    const WORD wTable = Table({Entry(1), Entry(2), Entry(3)});
    const auto parts = {Code(kFmtCodeRegionBegin, wTable, 1), Code(kFmtCodeRegionBegin, wTable, 2),
                        Code(kFmtCodeRegionEnd, wTable, 1), Code(kFmtCodeRegionBegin, wTable, 3)};
    // Begin 1 and begin 2 take slots 0 and 1, end 1 frees slot 0, and begin 3 fills it. The list
    // thus stays at two slots, and its order is not the order in which regions were opened.
    for (size_t i = 0; i < 4; ++i) {
        MakeAt(parts, i);
        if (i == 2)
            EXPECT_EQ(FmtRegionEnd(1, nullptr, nullptr), ActMove);
        else
            EXPECT_EQ(FmtRegionBegin(1, nullptr, nullptr), ActMove);
    }
    EXPECT_EQ(g_fmtStruct.cOpenRegions, 2u);
    EXPECT_EQ(g_fmtStruct.openRegions.size(), 2u);
    EXPECT_EQ(g_fmtStruct.openRegions[0].dwId, 3u) << "region 3 took region 1's slot";
}

TEST_F(Regions, RemovingTheOnlyRegionEmptiesTheTable)
{
    const WORD wTable = Table({Entry(1)});
    EXPECT_EQ(FmtRegionRemove(1), 0);
    EXPECT_EQ(Read(wTable).cEntries, 0u);
    // The packet itself shrinks to header and name, 12 + 30 = 42 bytes; the entry is not just left
    // out of the count.
    EXPECT_EQ(getPrefixSize(m_pArea, wTable), LONG(12 + 2 * kDocName.size()));
    WORD a, b, c, d;
    LONG l;
    EXPECT_EQ(FmtRegionLocate(1, &a, &b, &c, &d, &l), 1) << "a removed region is not found";
    EXPECT_EQ(FmtRegionRemove(1), 1);
}

TEST_F(Regions, RemovingAnEntryMovesTheLastIntoItsPlace)
{
    const WORD wTable = Table({Entry(1), Entry(2), Entry(3)});
    // Entries 1, 2, 3 become 3, 2. An index held across a removal may name another region
    // afterwards, so regions have to be found by id.
    EXPECT_EQ(FmtRegionRemove(1), 0);
    const FMTREGIONTABLE t = Read(wTable);
    ASSERT_EQ(t.cEntries, 2u);
    FMTREGIONENTRY e{};
    ASSERT_TRUE(FmtRegionEntryRead(t, 0, &e));
    EXPECT_EQ(e.dwId, 3u);
    ASSERT_TRUE(FmtRegionEntryRead(t, 1, &e));
    EXPECT_EQ(e.dwId, 2u);
}

TEST_F(Regions, RenamingToALongNameMovesTheEntriesBehindIt)
{
    std::vector<BYTES> entries;
    // An entry has at least 31 bytes, as Entry() writes byte 30, so 1200 of them take 37200 or
    // more. With the new offset of 12 + 40000 = 40012 the packet passes 65535 bytes, while the
    // offset still fits its 16 bits.
    for (DWORD i = 0; i < 1200; ++i)
        entries.push_back(Entry(i));
    const WORD wTable = Table(entries);
    const std::u16string longName(20000, u'n');
    EXPECT_EQ(FmtRegionTableRename(reinterpret_cast<const WCHAR16*>(longName.c_str())), 0);
    const FMTREGIONTABLE t = Read(wTable);
    EXPECT_EQ(t.wEntryOffset, 12 + 2 * longName.size());
    EXPECT_EQ(std::u16string(t.name.begin(), t.name.end()), longName);
    ASSERT_EQ(t.cEntries, 1200u);
    EXPECT_EQ(EntryOf(wTable, 1199).bKind, kFmtRegionLinked) << "no entry was lost";
    FMTREGIONENTRY e{};
    // Read by index as well as by id: the move must also keep the entries in order.
    ASSERT_TRUE(FmtRegionEntryRead(t, 1199, &e));
    EXPECT_EQ(e.dwId, 1199u);
}

} // namespace

namespace {

// The page bottom a located region gives is the height of the page of the document's page list
// that holds the region's first line, in the view's measure; 0 when no page holds it.
TEST_F(Regions, ALocatedRegionGivesTheBottomOfThePageOfItsFirstLine)
{
    // Two pages of three lines each, 1000 and 2000 high in the normal view, 5000 and 6000 in
    // page view.
    DocPageList pages;
    for (WORD i = 0; i < 2; ++i) {
        DSPPAGE* p = pages.Add();
        p->firstLine = 3u * i;
        p->lineCount = 3;
        p->pageHeightNormal = WORD(1000 * (i + 1));
        p->pageHeightPage = WORD(5000 + 1000 * i);
    }
    VIEWSTATE view{};
    const struct {
        const char* name;
        WORD wLine;
        WORD wViewMode;
        LONG lBottom;
    } rows[] = {
        {"the first page's last line", 2, kVwViewDraft, 1000},
        {"the second page's first line", 3, kVwViewDraft, 2000},
        {"in page view", 4, kVwViewPage, 6000},
        {"a line no page holds", 9, kVwViewDraft, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        BYTES entry = Entry(1, kFmtRegionLinked, kFmtRegionLinkOle, /*dwBegin=*/0);
        // Bytes 12 and 13 hold the region's first line, from which the page is looked up. They are
        // set before Table() copies the entry into the packet.
        WdsPutU16(entry.data() + 12, r.wLine);
        const WORD wTable = Table({entry});
        view.wViewMode = r.wViewMode;
        g_dsp.pView = &view;
        WORD a = 0, b = 0, c = 0, d = 0;
        // Starting at -1 shows that the 0 expected for a line on no page was really written. The
        // call still returns 0 then, because the region itself was found.
        LONG l = -1;
        EXPECT_EQ(FmtRegionLocate(1, &a, &b, &c, &d, &l), 0);
        EXPECT_EQ(a, r.wLine);
        EXPECT_EQ(l, r.lBottom);
        // The view is a local variable, so the global pointer to it must not outlast the test.
        g_dsp.pView = nullptr;
        (void)deletePrefix(m_pArea, wTable);
    }
}

}  // namespace
