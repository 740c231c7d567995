// pfximport_test.cpp: the import's id map, the search of a file's name records, replacing a
// packet by a file packet and the last step of an import.
#include "engine/enginetest.h"

#include "core/charmap.h"
#include "engine/adoption.h"
#include "engine/engstate.h"
#include "engine/pfxbuild.h"
#include "engine/pfxcache.h"
#include "engine/readers.h"
#include "codes/styletree.h"
#include "commands/importseams.h"
#include "engine/docslots.h"
#include "engine/fontlists.h"
#include "engine/namedpackets.h"
#include "engine/templatemarks.h"
#include "format/importseams.h"
#include "objects/importseams.h"
#include "objects/macseams.h"
#include "reference/importseams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"

#include "engine/pfxcontext.h"
#include "engine/notices.h"
#include "engine/pfxidmap.h"
#include "engine/pfximport.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <string>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

// Puts the low byte first, so 0x1234 is stored as 34 12. The packet builders below depend on this
// order for their ids, lengths and characters.
void AppendWord(BYTES& v, WORD w)
{
    v.push_back(BYTE(w));
    v.push_back(BYTE(w >> 8));
}

// A type-63 record naming one packet of type bType: optional reference list, kind 1, the id,
// the type, the name's byte length (cbClaim when given) and the name.
BYTES NameRecord(BYTE bType, const std::string& name, bool bRefs = false, DWORD cbClaim = 0)
{
    BYTES v;
    // The list puts six bytes in front of the record, so its kind word moves from byte 0 to byte
    // 6. The caller must also set kPfxFlagChildList on the packet, because nothing in these bytes
    // says that a list is there.
    if (bRefs) {
        AppendWord(v, 1);
        AppendWord(v, 9);
        AppendWord(v, 48);
    }
    AppendWord(v, kPfxNameRecordOne);
    AppendWord(v, 9);
    AppendWord(v, bType);
    // The length counts bytes, two for each character, so "Heading" claims 14. A cbClaim changes
    // this field alone: "Long" with a claim of 300 still carries 8 bytes of name.
    const DWORD cb = cbClaim != 0 ? cbClaim : DWORD(2 * name.size());
    AppendWord(v, WORD(cb));
    AppendWord(v, WORD(cb >> 16));
    for (char c : name)
        AppendWord(v, BYTE(c));
    return v;
}

// Widens each char without any conversion, so it suits ASCII names only. A char above 127 could be
// negative and would widen to a wrong character.
std::u16string U(const char* psz)
{
    std::u16string s;
    for (; *psz != 0; ++psz)
        s.push_back(char16_t(*psz));
    return s;
}

// Works with two areas. A test fills m_pSource, and Save turns it into the file that is imported,
// while m_pArea is the document that receives the packets. The import calls take no target area,
// so the binding made in SetUp has to name m_pArea before the first of them.
class PfxImportTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_pSource = newPrefixArea();
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pSource, nullptr);
        ASSERT_NE(m_pArea, nullptr);
        PfxBindCacheReaders(m_pArea);
        // Drops the seam calls recorded so far, so that a test which looks through the list sees
        // its own calls.
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // The map may already be null here, either because no table was made or because a failed
        // growth freed it, so the free has to accept that.
        PfxIdMapFree(&m_pMap);
        // The readers are unbound before the areas are freed. In the other order they would stay
        // bound to an area that no longer exists.
        PfxBindCacheReaders(nullptr);
        if (m_pFile != nullptr)
            wclose(m_pFile);
        freePrefixArea(m_pSource);
        freePrefixArea(m_pArea);
        EngineTest::TearDown();
    }
    // Makes a packet under exactly the id the test names, which lets the tests write ids into
    // child lists and codes beforehand. The new packet starts with one use, and the counts
    // expected below include it. A failed ASSERT leaves this helper but not the test that called
    // it.
    static void Put(PFXAREA* pArea, DWORD dwId, BYTE bType, BYTE bFlags, const BYTES& data)
    {
        ASSERT_EQ(forceNewPrefix(pArea, dwId, bType, bFlags, 0), dwId);
        ASSERT_EQ(writePrefixData(pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
    }
    // The source area saved into a temporary file.
    void Save()
    {
        // Writes the source area as it stands, so the tests put their source packets in before
        // calling this. An earlier file is not closed here, so a second Save in one test needs
        // Fresh before it.
        m_pFile = wtopen(kWioRead | kWioWrite);
        ASSERT_NE(m_pFile, nullptr);
        ASSERT_EQ(savePrefix(m_pSource, m_pFile), 0);
    }
    // Returns the whole packet, sized by what the area reports. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
    static BYTES Data(PFXAREA* pArea, DWORD dwId)
    {
        BYTES v(size_t(getPrefixSize(pArea, dwId)));
        EXPECT_EQ(readPrefixData(pArea, dwId, 0, v.data(), LONG(v.size())), LONG(v.size()));
        return v;
    }

    PFXAREA* m_pSource = nullptr;
    PFXAREA* m_pArea = nullptr;
    WFILE* m_pFile = nullptr;
    PFXIDMAP* m_pMap = nullptr;
};

TEST_F(PfxImportTest, IdMapGrowsByEightAndFindsTheFirstEntry)
{
    WORD wTo = 0;
    EXPECT_EQ(PfxIdMapLookup(nullptr, 1, &wTo), 0) << "no table";
    // A null table is how an earlier failure shows itself to later adds. The add answers 1 and
    // makes no new table.
    EXPECT_EQ(PfxIdMapAdd(&m_pMap, 1, 2, 0), 1) << "a table that is gone takes nothing";
    EXPECT_TRUE(NoticeCodes().empty()) << "and queues no second notice";
    m_pMap = EngSmallTableAlloc(kPfxIdMapGrowth);
    // The first eight adds fill the table and the ninth makes it grow by another eight places,
    // which gives the capacity of 16 checked below.
    for (WORD i = 1; i <= 9; ++i)
        ASSERT_EQ(PfxIdMapAdd(&m_pMap, i, WORD(100 + i), 0), 0);
    // Id 3 is already mapped to 103. The add neither refuses nor overwrites it but appends a tenth
    // entry, and the lookup goes on finding the older one.
    ASSERT_EQ(PfxIdMapAdd(&m_pMap, 3, 999, 0), 0);
    EXPECT_EQ(m_pMap->wCapacity, 16);
    EXPECT_EQ(m_pMap->wUsed, 10);
    EXPECT_EQ(PfxIdMapLookup(m_pMap, 3, &wTo), 1);
    EXPECT_EQ(wTo, 103) << "the first entry of an id";
    // Ten entries are used, but they hold ids 1 to 9 with 3 twice, so id 10 has no translation.
    EXPECT_EQ(PfxIdMapLookup(m_pMap, 10, &wTo), 0);
}

TEST_F(PfxImportTest, ClearMapFlagsClearsBitOneOfEveryEntry)
{
    EngClearMapFlags();   // no table: nothing
    // EngClearMapFlags takes no argument and works on the map in g_eng, so this test fills that
    // one and not m_pMap.
    g_eng.pImportMap = EngSmallTableAlloc(kPfxIdMapGrowth);
    ASSERT_EQ(PfxIdMapAdd(&g_eng.pImportMap, 1, 2, 0x0009), 0);
    ASSERT_EQ(PfxIdMapAdd(&g_eng.pImportMap, 3, 4, 0x0101), 0);
    EngClearMapFlags();
    // 0x0009 is 0x0008 with 0x0001, and 0x0101 is 0x0100 with 0x0001. Only the lowest bit goes,
    // and the other flag of each entry stays.
    EXPECT_EQ(PfxIdMapEntries(g_eng.pImportMap)[0].wFlags, 0x0008);
    EXPECT_EQ(PfxIdMapEntries(g_eng.pImportMap)[1].wFlags, 0x0100);
    // TearDown frees m_pMap alone, so the map held by g_eng has to be freed here.
    PfxIdMapFree(&g_eng.pImportMap);
}

TEST_F(PfxImportTest, IdMapThatCannotGrowIsFreedWithANotice)
{
    m_pMap = EngSmallTableAlloc(kPfxIdMapGrowth);
    // Fills the table to its last place, so that the next add cannot succeed without an
    // allocation.
    for (WORD i = 1; i <= kPfxIdMapGrowth; ++i)
        ASSERT_EQ(PfxIdMapAdd(&m_pMap, i, i, 0), 0);
    // Armed after the table is full, so the first allocation to fail is the growth itself.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(PfxIdMapAdd(&m_pMap, 20, 20, 0), 1);
    PlatHeapFailReset();
    EXPECT_EQ(m_pMap, nullptr);
    // The heap works again by now, so this failure comes from the null pointer the first one left.
    // An import can therefore go on calling the add after a failure and gets the same answer.
    EXPECT_EQ(PfxIdMapAdd(&m_pMap, 21, 21, 0), 1) << "every later add fails";
    EXPECT_EQ(m_pMap, nullptr);
    EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{1})) << "the notice is queued once";
}

TEST_F(PfxImportTest, FindsANameRecordByNameInAnyCase)
{
    Put(m_pSource, 2, kPfxTypeNameRecord, 0, NameRecord(48, "Heading"));
    // The flag has to go with bRefs, since it tells the search to step over the list before it
    // reads the record.
    Put(m_pSource, 4, kPfxTypeNameRecord, kPfxFlagChildList, NameRecord(48, "BODY", /*bRefs=*/true));
    // The claim of 300 bytes is over the limit of 256. The name itself is short and equal to the
    // one searched for, so it is the length field that rules the record out.
    Put(m_pSource, 5, kPfxTypeNameRecord, 0, NameRecord(48, "Long", false, 300));
    Put(m_pSource, 6, kPfxTypeNameRecord, 0, NameRecord(49, "Body"));
    // The data is a good name record, but the packet's own type is 48 and not 63, so the search
    // has to pass it by.
    Put(m_pSource, 7, 48, 0, NameRecord(48, "Other"));
    Save();
    struct ROW {
        const char* name;
        BYTE bType;
        DWORD dwFrom;
        const char* pszName;
        WORD wOut;
    };
    const ROW rows[] = {
        {"after a reference list, another case", 48, 1, "body", 4},
        {"by the named packet's type", 49, 1, "BoDy", 6},
        {"from an id past it: again from the start", 48, 5, "heading", 2},
        {"a prefix of the name is not the name", 48, 1, "Head", 0},
        {"a name longer than 256 bytes is refused", 48, 1, "Long", 0},
        {"only type-63 packets", 48, 1, "Other", 0},
    };
    // In the first row the search starts at id 1, passes "Heading" at 2 and stops at "BODY" at 4.
    // In the third it starts at 5, finds nothing up to the end, goes round to the beginning and
    // meets id 2.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::u16string name = U(r.pszName);
        EXPECT_EQ(PfxFindFileNamedPacket(m_pFile, r.bType, r.dwFrom, reinterpret_cast<LPCWSTR16>(name.c_str())),
                  r.wOut);
    }
}

TEST_F(PfxImportTest, ReplaceLoadsTheFilePacketIntoTheExistingOne)
{
    // The existing packet 5 lists child 3; the file's packet 2 holds new data.
    Put(m_pArea, 3, 'x', 0, {1, 2});
    // The data begins with a count of 1 and the id 3, followed by three bytes of content.
    // Replacing the packet must therefore also give back the use that this list holds on packet 3.
    Put(m_pArea, 5, 'A', kPfxFlagChildList, {1, 0, 3, 0, 'o', 'l', 'd'});
    // Brings packet 3 to two uses, one from its making and one for the list of packet 5. When the
    // list is replaced one remains, so the packet itself survives.
    ASSERT_EQ(incrementPrefixCount(m_pArea, 3), 0);
    // The file's packet lists its child 4, which comes in with the first replacement only.
    Put(m_pSource, 2, 'A', 0x08 | kPfxFlagChildList, {1, 0, 4, 0, 'n', 'e', 'w'});
    // Id 4 is free in the document, so the copied child keeps its number and the list of the
    // replaced packet still reads 4.
    Put(m_pSource, 4, 'x', 0, {9});
    Save();
    m_pMap = EngSmallTableAlloc(kPfxIdMapGrowth);
    struct ROW {
        const char* name;
        bool bLink;
        BOOL fHide;
        BYTE bType;
        int nFlags;
        LONG cHidden;
    };
    const ROW rows[] = {
        {"plain", false, FALSE, 'A', 0x08 | kPfxFlagChildList, 0},
        {"hidden link", true, TRUE, kPfxTypeLink, kPfxLinkFlags, 1},
    };
    // Both rows share one map and one document. The second finds 2 already mapped to 5, so it
    // changes the type, the flags and the hidden count, while the data and both children's counts
    // stay as the first row left them.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const WORD wId = r.bLink ? PfxImportReplaceLink(m_pFile, 2, 0, &m_pMap, 0, r.fHide, 5)
                                 : PfxImportReplace(m_pFile, 2, 0, &m_pMap, 0, r.fHide, 5);
        EXPECT_EQ(wId, 5);
        EXPECT_EQ(Data(m_pArea, 5), (BYTES{1, 0, 4, 0, 'n', 'e', 'w'}));
        EXPECT_EQ(getPrefixType(m_pArea, 5), r.bType);
        EXPECT_EQ(getPrefixFlags(m_pArea, 5), r.nFlags);
        EXPECT_EQ(getHiddenPrefixCount(m_pArea, 5), r.cHidden);
        // Checked in both rows: a count of 0 after the second would mean that the old list's use
        // had been given back twice.
        EXPECT_EQ(getPrefixCount(m_pArea, 3), 1) << "the child lost the use the list held";
        WORD wTo = 0;
        EXPECT_EQ(PfxIdMapLookup(m_pMap, 2, &wTo), 1);
        EXPECT_EQ(wTo, 5);
    }
    // The contents came in once, with the first mapping: the child was copied once.
    EXPECT_EQ(Data(m_pArea, 4), (BYTES{9}));
    // The copied child has the one use of the list in packet 5. The second replacement adds none.
    EXPECT_EQ(getPrefixCount(m_pArea, 4), 1);
}

TEST_F(PfxImportTest, ReplaceWithoutAnExistingIdImportsAsNewAndFailuresAnswerZero)
{
    Put(m_pSource, 2, 'A', 0, {'n'});
    Save();
    EXPECT_EQ(PfxImportReplace(m_pFile, 2, 0, &m_pMap, 0, FALSE, 0), 0) << "the import's table is gone";
    m_pMap = EngSmallTableAlloc(kPfxIdMapGrowth);
    // An existing id of 0 asks for a new packet. Id 2 is free in the document, so the copy takes
    // the file's own number.
    EXPECT_EQ(PfxImportReplace(m_pFile, 2, 0, &m_pMap, 0, FALSE, 0), 2);
    EXPECT_EQ(Data(m_pArea, 2), (BYTES{'n'}));
    // File packet 2 is in the map by now, yet the call still answers 0, since the packet to be
    // replaced has to exist first.
    EXPECT_EQ(PfxImportReplace(m_pFile, 2, 0, &m_pMap, 0, FALSE, 9), 0) << "no packet 9 to replace";
    Put(m_pArea, 9, 'A', 0, {'o'});
    EXPECT_EQ(PfxImportReplace(m_pFile, 7, 0, &m_pMap, 0, FALSE, 9), 0) << "no file packet 7";
}

// ---- The import of file packets by type ----------------------------------------------------

class PfxTypeImportTest : public PfxImportTest {
protected:
    // Gives every test of this class a map to start with, because an import without one answers 0.
    void SetUp() override
    {
        PfxImportTest::SetUp();
        m_pMap = EngSmallTableAlloc(kPfxIdMapGrowth);
        PlatMsgBoxReset();
    }
    void TearDown() override
    {
        PlatMsgBoxReset();
        // These seams and states are globals that outlive the test, so each is put back here. A
        // refusal switch or a playing macro left on would change the tests that follow.
        g_objSeams.wMacState = 0;
        g_refImportSeams = REFIMPORTSEAMS{};
        g_fmtImportSeams = FMTIMPORTSEAMS{};
        g_edtImportSeams = EDTIMPORTSEAMS{};
        g_objImportSeams = OBJIMPORTSEAMS{};
        g_styTree = STYTREESTATE{};
        PfxImportTest::TearDown();
    }
    // Empty areas, a new file and a new map, the stand-ins' switches back to their defaults.
    void Fresh()
    {
        // The order matters: the file is closed and the readers are unbound before the areas go,
        // and the readers are bound again once the new document area exists.
        PfxIdMapFree(&m_pMap);
        if (m_pFile != nullptr)
            wclose(m_pFile);
        // Cleared at once, because a failed ASSERT further down leaves this function early and
        // TearDown would otherwise close the same file a second time.
        m_pFile = nullptr;
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pSource);
        freePrefixArea(m_pArea);
        m_pSource = newPrefixArea();
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pSource, nullptr);
        ASSERT_NE(m_pArea, nullptr);
        PfxBindCacheReaders(m_pArea);
        m_pMap = EngSmallTableAlloc(kPfxIdMapGrowth);
        // Only the object seam is reset here, so a test must set wImported after calling Fresh.
        // The table of rules sets the three refusal switches itself for each row.
        g_objImportSeams = OBJIMPORTSEAMS{};
    }
    // The options go in by pointer because an import writes bits back into them, and the next
    // import of the same run reads those. Counting mode 0 adds a use for the code that names the
    // packet.
    WORD Import(WORD wFileId, DWORD* pdwOptions, BOOL fHidden = FALSE, int nCountMode = 0)
    {
        return PfxImportFilePacket(m_pFile, wFileId, nCountMode, &m_pMap, pdwOptions, fHidden);
    }
    // Reads the word at byte 28 of a style, low byte first. It holds the third argument given to
    // Style, so the tests can tell by 0x1111, 0x2222 or 0x0ABC whose contents a style has.
    static WORD HeaderWord(PFXAREA* pArea, DWORD dwId)
    {
        BYTE ab[2] = {0, 0};
        EXPECT_EQ(readPrefixData(pArea, dwId, 28, ab, 2), 2);
        return WORD(ab[0] | (ab[1] << 8));
    }
};

TEST_F(PfxTypeImportTest, ASameNamedStyleIsReplacedOrKeptByTheOneQuestion)
{
    struct ROW {
        const char* name;
        DWORD dwOptions;
        BYTE bDocFlags;       // the document style's record flags (0x80: hidden)
        int nAnswer;          // the button pressed; 0 when no box is expected
        WORD wMacState;
        UINT uText;           // the box's text number
        WORD wHeader;         // the document style's header word afterwards
        DWORD dwSaid;         // the options' bits afterwards
    };
    const ROW rows[] = {
        {"asked once, Yes replaces twice", kPfxImportAsk, 0, IDYES, 0, 3984, 0x2222,
         kPfxImportSaidReplace | kPfxImportReplacedStyle},
        {"asked once, No keeps twice", kPfxImportAsk, 0, IDNO, 0, 3984, 0x0ABC, kPfxImportSaidKeep},
        {"a hidden style is asked about with its own text", kPfxImportAsk, 0x80, IDYES, 0, 3985, 0x2222,
         kPfxImportSaidReplace | kPfxImportReplacedStyle},
        {"without the ask bit the document's style stays", 0, 0, 0, 0, 0, 0x0ABC, 0},
        {"a playing macro replaces without a box", kPfxImportAsk, 0, 0, kMacPlaying, 0, 0x2222,
         kPfxImportSaidReplace | kPfxImportReplacedStyle},
    };
    using pfxbuild::Style;
    // Two file styles share a name and differ in their header word. The second import therefore
    // meets the same conflict as the first, which shows whether the answer was remembered.
    Put(m_pSource, 3, '0', 0, Style(2, 0, 0x1111, u"Body"));
    Put(m_pSource, 4, '0', 0, Style(2, 0, 0x2222, u"Body"));
    Save();
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        PlatMsgBoxReset();
        (void)deleteSinglePrefix(m_pArea, 7);
        // The name differs from the file's "Body" in case, so the rows also show that styles match
        // without regard to it.
        Put(m_pArea, 7, '0', 0, Style(2, r.bDocFlags, 0x0ABC, u"body"));
        // The packet was deleted and made again directly in the area, so its cache record has to
        // be read anew before an import compares names.
        PfxCacheRefresh(7);
        g_objSeams.wMacState = r.wMacState;
        if (r.nAnswer != 0)
            PlatMsgBoxQueueAnswer(r.nAnswer);
        // A copy for each row, shared by its two imports. The first stores the answer as bits and
        // the second acts on them without a box.
        DWORD dwOptions = r.dwOptions;
        EXPECT_EQ(Import(3, &dwOptions), 7) << "a replacement keeps the document id";
        EXPECT_EQ(Import(4, &dwOptions), 7);
        EXPECT_EQ(PlatMsgBoxCount(), r.nAnswer != 0 ? 1u : 0u) << "one question per import";
        if (r.nAnswer != 0) {
            EXPECT_EQ(PlatMsgBoxRecords(1)[0].strText, WresLoadText(kWresModuleLanguage, r.uText));
        }
        // With Yes, the first import writes 0x1111 and the second 0x2222, so the last value proves
        // that both replaced the style. With No, 0x0ABC is still there.
        EXPECT_EQ(HeaderWord(m_pArea, 7), r.wHeader);
        EXPECT_EQ(dwOptions & ~r.dwOptions, r.dwSaid);
        // One use from the making of the packet and one from each of the two imports give 3,
        // whether the style was replaced or kept.
        EXPECT_EQ(getPrefixCount(m_pArea, 7), 3) << "each import adds the code's use";
        EXPECT_EQ(getPrefixType(m_pArea, 3), 0) << "nothing was copied";
        // A new map for the next row, so that the translations of 3 and 4 to 7 do not carry over
        // and the question comes up again.
        PfxIdMapFree(&m_pMap);
        m_pMap = EngSmallTableAlloc(kPfxIdMapGrowth);
    }
}

// A box or table style with a child list of no ids and a name (length word at 8, name from 10).
BYTES ImpNamedBox(const char* pszName)
{
    // Ten zero bytes already hold an empty child list in the first word. "Grid" sets byte 8 to 8
    // and makes a packet of 18 bytes. Only the low length byte is written, so a name may have at
    // most 127 characters.
    BYTES v(10, 0);
    const size_t cb = 2 * std::string(pszName).size();
    v[8] = BYTE(cb);
    for (const char* p = pszName; *p != 0; ++p)
        AppendWord(v, BYTE(*p));
    return v;
}

TEST_F(PfxTypeImportTest, SharedKeptReusedAndCopiedPacketsCountTheirUses)
{
    Put(m_pArea, 12, 'x', 0, {1});
    Put(m_pArea, 3, 'i', kPfxFlagChildList, ImpNamedBox("Grid"));
    Put(m_pArea, 5, 'd', 0, {5});
    Put(m_pArea, 20, 'E', 0, {2});
    // Differs from the file's packet 12 in type and data on purpose, or rather its neighbours do:
    // an import that compared contents instead of following the options would answer differently.
    Put(m_pSource, 12, 'q', 0, {9});
    Put(m_pSource, 8, 'i', kPfxFlagChildList, ImpNamedBox("Grid"));
    Put(m_pSource, 9, 'i', kPfxFlagChildList, ImpNamedBox("grid"));
    Put(m_pSource, 5, 'x', 0, {7});
    Put(m_pSource, 6, 'y', 0x08, {6});
    Put(m_pSource, 10, 'E', 0, {3});
    Put(m_pSource, 11, 13, 0, {4});
    Save();

    // With shared ids the number alone decides. File packet 12 has another type and other data
    // than the document's, and still nothing is copied or compared.
    DWORD dwShared = kPfxImportSharedIds;
    EXPECT_EQ(Import(12, &dwShared), 12) << "a shared id is only counted";
    EXPECT_EQ(getPrefixCount(m_pArea, 12), 2);
    EXPECT_EQ(Data(m_pArea, 12), (BYTES{1}));

    DWORD dwAsk = kPfxImportAsk;
    EXPECT_EQ(Import(8, &dwAsk), 3) << "a table style of the same name is reused";
    EXPECT_EQ(PlatMsgBoxCount(), 0u) << "without a question";
    EXPECT_EQ(getPrefixCount(m_pArea, 3), 2);
    const WORD wOther = Import(9, &dwAsk);
    EXPECT_NE(wOther, 3) << "names compare with their case";
    EXPECT_EQ(getPrefixType(m_pArea, wOther), 'i');

    DWORD dwNone = 0;
    const WORD wNew = Import(5, &dwNone);
    EXPECT_NE(wNew, 0);
    EXPECT_NE(wNew, 5) << "id 5 is taken in the document";
    EXPECT_EQ(Data(m_pArea, wNew), (BYTES{7}));
    // The map already translates 5, so the call answers from it and only adds a use. Without that
    // entry a second copy would be made for the second reference.
    EXPECT_EQ(PfxImportOrCount(m_pFile, 5, &m_pMap, &dwNone, FALSE), wNew) << "met again";
    EXPECT_EQ(getPrefixCount(m_pArea, wNew), 2) << "one use more, nothing copied";
    EXPECT_EQ(PfxTranslatePacketId(m_pFile, 5, &m_pMap, &dwNone, TRUE, 0), wNew);
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, wNew), 1) << "inside hidden text the use is hidden";
    // Id 0 stands for no packet and is passed through as 0, so a code with an empty reference does
    // not count as a failure.
    EXPECT_EQ(PfxTranslatePacketId(m_pFile, 0, &m_pMap, &dwNone, FALSE, 0), 0);

    // Two uses are kept apart here. The use of the code is hidden because the text is hidden,
    // while the packet's own use, which flag 0x08 asks for, is always a visible one.
    const WORD wOwn = Import(6, &dwNone, TRUE);
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, wOwn), 1) << "the code's use, hidden";
    EXPECT_EQ(getPrefixCount(m_pArea, wOwn), 1) << "the packet's own use (flag 0x08)";

    // The two 'E' packets hold different data, 3 in the file and 2 in the document, so the type
    // alone decides. The count of 20 stays at the one it was made with.
    EXPECT_EQ(Import(10, &dwNone, FALSE, 1), 20) << "the document's first 'E' is reused";
    EXPECT_EQ(getPrefixCount(m_pArea, 20), 1) << "counting mode 1 adds nothing";
    DWORD dwKeep = kPfxImportKeepIds;
    EXPECT_EQ(Import(11, &dwKeep), 11) << "type 13 keeps its file id";
}

TEST_F(PfxTypeImportTest, AnImportWhoseTableIsGoneCopiesNothing)
{
    Put(m_pSource, 4, 'x', 0, {1});
    Save();
    PfxIdMapFree(&m_pMap);
    DWORD dwNone = 0;
    EXPECT_EQ(Import(4, &dwNone), 0);
    EXPECT_EQ(getPrefixType(m_pArea, 4), 0);
    // A table that cannot grow: the copy is given back.
    m_pMap = EngSmallTableAlloc(0);
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(Import(4, &dwNone), 0);
    PlatHeapFailReset();
    EXPECT_EQ(m_pMap, nullptr);
    // The packet cannot be recorded, so no later reference could find it. The import therefore
    // deletes its copy as well as answering 0.
    EXPECT_EQ(getPrefixType(m_pArea, 4), 0) << "no packet is left that no code holds";
}

// ---- Adoption of a copied packet's text ---------------------------------------------------

// A text packet's data: one piece.
BYTES ImpOnePiece(const BYTES& text)
{
    // The head takes ten bytes and the text begins right after it. The length is written as a
    // single byte, so a text must stay below 256 bytes.
    BYTES v{1, 0, 10, 0, 0, 0, BYTE(text.size()), 0, 0, 0};
    v.insert(v.end(), text.begin(), text.end());
    return v;
}

using pfxbuild::Cat;
using pfxbuild::RefCode;

TEST_F(PfxTypeImportTest, RemappingClearsSerialsTranslatesIdsAndRewritesKinds)
{
    Put(m_pArea, 9, 'w', 0, {0});
    // The text below names packet 7 of the file. This entry sends each such reference to packet 9
    // of the document.
    ASSERT_EQ(PfxIdMapAdd(&m_pMap, 7, 9, 0), 0);
    // The two middle bytes are the serial, 0x1234 here and 0x4321 in the closing bracket. Both
    // must be 0 afterwards, while the bytes that open and close the bracket stay.
    const BYTES open{0xF1, 0x00, 0x34, 0x12, 0xF1};
    const BYTES close{0xF1, 0x01, 0x21, 0x43, 0xF1};
    const BYTES text = Cat({{'a'}, RefCode(26, 0x80, {7}), open, RefCode(24, 0x86, {7}), close, RefCode(27, 0x00, {}), RefCode(30, 0x80, {7})});
    struct ROW {
        const char* name;
        DWORD dwOptions;
        BYTE bKind26, bKind24, bKind27;
    };
    // The rewrite touches the low bits of the kind and leaves 0x80 alone: 0x80 and 0x86 become
    // 0x87, and 0x00 becomes 0x07. Subgroup 30 is not among the listed ones, so its 0x80 stays in
    // every row.
    const ROW rows[] = {
        {"ids only", 0, 0x80, 0x86, 0x00},
        {"kinds 0 and 6 of the listed subgroups become 7", kEngRemapKindRewrite, 0x87, 0x87, 0x07},
        {"kind 6 stays under 0x1000", kEngRemapKindRewrite | kEngRemapKind6Keep, 0x87, 0x86, 0x07},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        (void)deleteSinglePrefix(m_pArea, 4);
        Put(m_pArea, 4, 'z', kPfxFlagText, ImpOnePiece(text));
        // The counts of packet 9 are set back for each row, to one visible use and no hidden one.
        // Otherwise the uses added by the row before would be counted again.
        ASSERT_EQ(setPrefixCount(m_pArea, 9, 1), 0);
        ASSERT_EQ(setHiddenPrefixCount(m_pArea, 9, 0), 0);
        DWORD dwOptions = r.dwOptions;
        // The returned length equals the one passed in, because ids, serials and kinds are
        // overwritten in place and no byte is added or removed.
        EXPECT_EQ(EngRemapTextReferences(nullptr, DWORD(text.size()), &dwOptions, 4, &m_pMap, nullptr), text.size());
        const BYTES expected = Cat({{'a'}, RefCode(26, r.bKind26, {9}), {0xF1, 0x00, 0, 0, 0xF1}, RefCode(24, r.bKind24, {9}),
                                    {0xF1, 0x01, 0, 0, 0xF1}, RefCode(27, r.bKind27, {}), RefCode(30, 0x80, {9})});
        EXPECT_EQ(Data(m_pArea, 4), ImpOnePiece(expected));
        // The codes of subgroups 26 and 30 stand outside the brackets, so 1 + 2 gives 3. The code
        // of subgroup 24 lies between them and adds the hidden use.
        EXPECT_EQ(getPrefixCount(m_pArea, 9), 3) << "the two codes outside the brackets";
        EXPECT_EQ(getHiddenPrefixCount(m_pArea, 9), 1) << "the code inside them";
    }
}

TEST_F(PfxTypeImportTest, AdoptionConvertsCharactersBetweenMaps)
{
    CHARMAP* pDoc = SysCharMapNewDefault();
    CHARMAP* pFile = SysCharMapNewDefault();
    ASSERT_NE(pDoc, nullptr);
    ASSERT_NE(pFile, nullptr);
    pFile->awForward['A'] = 0x00E9;   // a character the document's map lacks
    // The context is shared by the whole engine, so its map is kept here and put back after the
    // two imports. That happens before the ASSERT, which could otherwise leave the test with the
    // context still pointing at pDoc.
    const CHARMAP* pSaved = g_eng.pfx.context.pCharMap;
    g_eng.pfx.context.pCharMap = pDoc;
    Put(m_pSource, 4, 'z', 0x08 | kPfxFlagText, ImpOnePiece(Cat({{'A', ' ', 'B'}, RefCode(30, 0x00, {})})));
    Put(m_pSource, 5, 'n', 0x08, {1});
    Save();
    DWORD dwNone = 0;
    const WORD wId = PfxImportFilePacket(m_pFile, 4, 0, &m_pMap, &dwNone, FALSE, pFile);
    const WORD wPlain = PfxImportFilePacket(m_pFile, 5, 0, &m_pMap, &dwNone, FALSE, pFile);
    g_eng.pfx.context.pCharMap = pSaved;
    ASSERT_NE(wId, 0);
    // 'A' turns into the four-byte form F0 E9 00 F0, since 0x00E9 has no single byte in the
    // document's map. The text grows by three bytes, and the length in the piece's head must grow
    // with it. The space, the 'B' and the code stay as they were.
    EXPECT_EQ(Data(m_pArea, wId), ImpOnePiece(Cat({{0xF0, 0xE9, 0x00, 0xF0, ' ', 'B'}, RefCode(30, 0x00, {})})));
    EXPECT_EQ(Data(m_pArea, wPlain), (BYTES{1})) << "a packet without text is left alone";
    SysCharMapFree(pDoc);
    SysCharMapFree(pFile);
}

TEST_F(PfxTypeImportTest, CountingTextReferencesAddsUsesAndHiddenUsesInsideBrackets)
{
    Put(m_pArea, 8, 'w', 0, {0});
    Put(m_pArea, 9, 'w', 0, {0});
    // 8 outside, 9 and 8 inside an opened bracket, then 9 after it closed and after a bracket of
    // kind 2, which opens nothing; a code without a list refers to nothing.
    const BYTES text = Cat({RefCode(30, 0x80, {8}), {0xF1, 0x00, 1, 0, 0xF1}, RefCode(30, 0x80, {9, 8}),
                            {0xF1, 0x01, 1, 0, 0xF1}, {0xF1, 0x02, 1, 0, 0xF1}, RefCode(30, 0x80, {9}),
                            RefCode(27, 0x00, {})});
    // The packet is made straight in the document, so none of its references has been counted yet.
    // Packets 8 and 9 each have just the use they were made with.
    Put(m_pArea, 4, 'z', kPfxFlagText, ImpOnePiece(text));
    PfxCountTextPacketRefs(4);
    // For packet 8, its first use and the code before the bracket give 2, and the code inside
    // gives the hidden one. Packet 9 gets its visible use from the last code, which shows that the
    // kind 2 bracket did not hide it.
    EXPECT_EQ(getPrefixCount(m_pArea, 8), 2);
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, 8), 1);
    EXPECT_EQ(getPrefixCount(m_pArea, 9), 2);
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, 9), 1);
    EXPECT_EQ(Data(m_pArea, 4), ImpOnePiece(text)) << "counting changes no byte";
    PfxCountTextPacketRefs(8);   // no text: nothing
    EXPECT_EQ(getPrefixCount(m_pArea, 8), 2);
}

TEST_F(PfxImportTest, AfterImportUsesMatchWhatRefersToThePackets)
{
    // 4 'A': one use, named by 7's child list. 6: nothing refers to it. 7: its own use only.
    // 8: two visible and one hidden reference in text packet 5, one use. 9: one reference,
    // three uses. 12: nothing refers to it; its child list names 13, which has two uses.
    struct ROW {
        const char* name;
        WORD wTextId;        // the current text: 0 the main one, else a packet's
        bool bDropped;       // 6 and 12 are given up
    };
    // Packets can be given up only when every reference to them could be seen. With a packet's
    // text current that is not so, and 6 and 12 stay although no reference to them was found.
    const ROW rows[] = {
        {"every text readable", 0, true},
        {"a packet's text is current", 99, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Removes what the row before left, including the uses it corrected, so that each row
        // starts from the same counts.
        for (DWORD id : {4u, 5u, 6u, 7u, 8u, 9u, 12u, 13u})
            (void)deleteSinglePrefix(m_pArea, id);
        EngSeamCallsClear();
        Put(m_pArea, 4, 'A', 0, {0});
        Put(m_pArea, 6, 'B', 0, {0});
        Put(m_pArea, 7, 'z', 0x08 | kPfxFlagChildList, {1, 0, 4, 0});
        Put(m_pArea, 8, 'z', 0, {0});
        Put(m_pArea, 9, 'z', 0, {0});
        ASSERT_EQ(setPrefixCount(m_pArea, 9, 3), 0);
        Put(m_pArea, 12, 'C', kPfxFlagChildList, {1, 0, 13, 0});
        Put(m_pArea, 13, 'z', 0, {0});
        // One of the two uses belongs to the list of packet 12 and the other to nobody in this
        // document. Dropping 12 takes the first and must leave the second.
        ASSERT_EQ(setPrefixCount(m_pArea, 13, 2), 0);
        const BYTES text = Cat({RefCode(30, 0x80, {8, 9}), {0xF1, 0x00, 1, 0, 0xF1}, RefCode(30, 0x80, {8}),
                                   {0xF1, 0x01, 1, 0, 0xF1}, RefCode(30, 0x80, {8})});
        Put(m_pArea, 5, 'z', kPfxFlagText, ImpOnePiece(text));
        m_pMap = EngSmallTableAlloc(kPfxIdMapGrowth);
        WORD wFrom = 1;
        // The file ids are just counted up from 1, as the targets are what matters. Target 8 is
        // listed twice, and its uses must still be corrected once, not once for each entry.
        for (WORD wTo : {4, 6, 7, 8, 9, 12, 13, 8})
            ASSERT_EQ(PfxIdMapAdd(&m_pMap, wFrom++, wTo, 0), 0);
        g_eng.doc.wTextId = r.wTextId;
        EngAfterImportFixUses(&m_pMap);
        // The current text is set back at once, so that the checks and the next row do not run
        // with it.
        g_eng.doc.wTextId = 0;
        EXPECT_EQ(m_pMap, nullptr);
        EXPECT_EQ(getPrefixCount(m_pArea, 4), 1);
        EXPECT_EQ(getPrefixCount(m_pArea, 7), 1) << "its own use";
        // Packet 8 was made with one use, and two visible codes name it, one before the bracket
        // and one after. One use is therefore missing and gets added.
        EXPECT_EQ(getPrefixCount(m_pArea, 8), 2) << "the missing visible use";
        EXPECT_EQ(getHiddenPrefixCount(m_pArea, 8), 1) << "the missing hidden use";
        // Packet 9 has three uses and one reference. The correction adds what is missing but takes
        // nothing away from a packet that is referred to.
        EXPECT_EQ(getPrefixCount(m_pArea, 9), 3) << "uses beyond the references stay";
        EXPECT_EQ(getPrefixType(m_pArea, 6) == 0, r.bDropped);
        EXPECT_EQ(getPrefixType(m_pArea, 12) == 0, r.bDropped);
        EXPECT_EQ(getPrefixCount(m_pArea, 13), r.bDropped ? 1 : 2) << "the dropped list's use goes with it";
        // The imported box style packet (a single byte) does not read whole: its notice is queued.
        WORD wNotice = 0;
        BYTE abText[4] = {};
        // Taking the notice out also empties the queue for the next row, where the same notice is
        // due again.
        ASSERT_EQ(EngPopNotice(&wNotice, abText, sizeof abText, FALSE), 1);
        EXPECT_EQ(wNotice, 3);
    }
}

}  // namespace

// ---- The per-type rules ----------------------------------------------------------------------

namespace {

// 16-bit characters of an ASCII text, low byte first, with a terminator when asked.
BYTES ImpText(const char* psz, bool bTerminate = false)
{
    // A terminator adds two bytes: "Ink" gives 6 bytes without it and 8 with it. The packets that
    // store a length use the first form, those read up to a zero the second.
    BYTES v;
    for (; *psz != 0; ++psz)
        AppendWord(v, BYTE(*psz));
    if (bTerminate)
        AppendWord(v, 0);
    return v;
}

// A named object (type 11) of kind 1: the kind byte, ten bytes, the name from 11.
BYTES ImpNamedObject(const char* pszName)
{
    BYTES v(11, 0);
    v[0] = 1;
    const BYTES name = ImpText(pszName, true);
    v.insert(v.end(), name.begin(), name.end());
    return v;
}

// An "I" packet: a 16-byte head with the name's byte length at 10 (cbClaim when given), the name.
BYTES ImpLink(const char* pszName, WORD cbClaim = 0)
{
    BYTES v(16, 0);
    const BYTES name = ImpText(pszName);
    // The claim replaces the length and leaves the name as it is. "amp" with a claim of 200 gives
    // a packet of 22 bytes whose name would run far past its end.
    const WORD cb = cbClaim != 0 ? cbClaim : WORD(name.size());
    v[10] = BYTE(cb);
    v[11] = BYTE(cb >> 8);
    v.insert(v.end(), name.begin(), name.end());
    return v;
}

// A "P" packet without a child list: four bytes, then its entity name.
BYTES ImpNamedP(const char* pszName)
{
    BYTES v(4, 0);
    const BYTES name = ImpText(pszName, true);
    v.insert(v.end(), name.begin(), name.end());
    return v;
}

// A "Q" packet: no child ids, one indexed block holding the element's name.
BYTES ImpElement(const char* pszName)
{
    const BYTES name = ImpText(pszName);
    // The head is twelve bytes long: no child ids, one block, the block's start at 12 and its
    // length. "para" sets the length to 8 and makes 20 bytes. One byte holds the length, so names
    // must stay short.
    BYTES v{0, 0, 1, 0, 12, 0, 0, 0, BYTE(name.size()), 0, 0, 0};
    v.insert(v.end(), name.begin(), name.end());
    return v;
}

struct IMPPACKET {
    DWORD dwId;
    BYTE bType;
    BYTE bFlags;
    BYTES data;
};

// This value must never be an id used in the rows, since it stands for an id that is not known
// beforehand.
constexpr WORD kImpNew = 0xFFFF;   // the answer is a new packet of the file packet's type

// Compares the text of the names, not the pointers, so a literal here matches the same name
// recorded elsewhere. The list has to be cleared before the import, or a call from the setup would
// count.
bool ImpSeamCalled(const char* pszName)
{
    for (const SEAMCALL& c : EngSeamCalls()) {
        if (std::string(c.pszName) == pszName)
            return true;
    }
    return false;
}

}  // namespace

TEST_F(PfxTypeImportTest, EachTypeFollowsItsOwnRule)
{
    // Single bits, so that one row could make several checks refuse together. The loop spreads
    // them over the three seams.
    enum : BYTE { kRefuseRef = 1, kRefuseFmt = 2, kRefuseEdt = 4 };
    struct ROW {
        const char* name;
        std::vector<IMPPACKET> file;
        std::vector<IMPPACKET> doc;
        WORD wImport;
        DWORD dwOptions;
        BOOL fHidden;
        BYTE bRefuse;              // the checks that refuse
        WORD wObject;              // the id the embedded objects bring in
        bool bTree;                // a style tree in use
        WORD wExpect;              // a document id, kImpNew or 0
        const char* pszCalled;     // a check that must run; null for none
        const char* pszNotCalled;  // a check that must not
    };
    const BYTES sub{1, 0, 0, 0, 'a', 'b'};
    const ROW rows[] = {
        {"7: copied, and its name record comes along", {{9, 7, 0, ImpText("pic.bmp", true)}, {20, 63, 0, NameRecord(7, "PIC.BMP")}},
         {{9, 'x', 0, {1}}}, 9, 0, FALSE, 0, 0, false, kImpNew, nullptr, nullptr},
        {"64: a name record of another type stays behind", {{9, 64, 0, ImpText("pic.bmp", true)}, {20, 63, 0, NameRecord(7, "pic.bmp")}},
         {}, 9, 0, FALSE, 0, 0, false, kImpNew, nullptr, nullptr},
        {"9: an equal sub-file is still copied, untested", {{4, 9, 0x08, sub}}, {{4, 9, 0x08, sub}}, 4, 0, FALSE, kRefuseRef, 0, false,
         kImpNew, nullptr, "RefAcceptImportedPacket"},
        {"9: a copy the reference tools refuse answers 0", {{4, 9, 0, {1, 0, 0, 0, 'a'}}}, {{4, 9, 0, {1, 0, 0, 0, 'b'}}}, 4, 0, FALSE,
         kRefuseRef, 0, false, 0, "RefAcceptImportedPacket", nullptr},
        {"9: byte 2 with bit 0x80 is not tested", {{4, 9, 0, {1, 0, 0x80, 0, 'a'}}}, {}, 4, 0, FALSE, kRefuseRef, 0, false, kImpNew,
         nullptr, "RefAcceptImportedPacket"},
        {"9: hidden text is not tested", {{4, 9, 0, {1, 0, 0, 0, 'a'}}}, {}, 4, 0, TRUE, kRefuseRef, 0, false, kImpNew, nullptr,
         "RefAcceptImportedPacket"},
        {"11: same kind and name are reused", {{3, 11, 0, ImpNamedObject("Ink")}}, {{8, 11, 0, ImpNamedObject("Ink")}}, 3, 0, FALSE, 0, 0,
         false, 8, nullptr, nullptr},
        {"11: another name is copied", {{3, 11, 0, ImpNamedObject("Inq")}}, {{8, 11, 0, ImpNamedObject("Ink")}}, 3, 0, FALSE, 0, 0, false,
         kImpNew, nullptr, nullptr},
        {"11: option 0x40 copies unchecked", {{3, 11, 0, ImpNamedObject("Ink")}}, {{8, 11, 0, ImpNamedObject("Ink")}}, 3, kPfxImportAsk,
         FALSE, 0, 0, false, kImpNew, nullptr, nullptr},
        {"15: the reference tools' equal packet is reused", {{3, 15, 0, {1, 2, 3}}}, {{6, 15, 0, {1, 2, 3}}}, 3, 0, FALSE, 0, 0, false, 6,
         "RefFindEqualPacket", nullptr},
        {"17: a copy the formatter refuses answers 0", {{3, 17, 0, {'a', 0}}}, {{3, 17, 0, {'b', 0}}}, 3, 0, FALSE, kRefuseFmt, 0, false, 0,
         "FmtAcceptImportedPacket", nullptr},
        {"17: a source without checks is not tested", {{3, 17, 0, {'a', 0}}}, {}, 3, kPfxImportNoChecks, FALSE, kRefuseFmt, 0, false,
         kImpNew, nullptr, "FmtAcceptImportedPacket"},
        {"73: an I of the entity name is reused", {{3, 'I', 9, ImpLink("amp")}}, {{5, 'I', 9, ImpLink("amp")}}, 3, 0, FALSE, 0, 0, false, 5,
         nullptr, nullptr},
        {"73: a name past the packet answers 0", {{3, 'I', 9, ImpLink("amp", 200)}}, {}, 3, 0, FALSE, 0, 0, false, 0, nullptr, nullptr},
        {"75: a K finds an I of its name", {{3, 'K', 0, ImpText("lt")}}, {{7, 'I', 9, ImpLink("lt")}}, 3, 0, FALSE, 0, 0, false, 7, nullptr,
         nullptr},
        {"75: a K of another name is copied", {{3, 'K', 0, ImpText("gt")}}, {{7, 'K', 0, ImpText("lt")}}, 3, 0, FALSE, 0, 0, false,
         kImpNew, nullptr, nullptr},
        {"80: a P by its entity name", {{3, 'P', 0, ImpNamedP("sec")}}, {{4, 'P', 0, ImpNamedP("sec")}}, 3, 0, FALSE, 0, 0, false, 4,
         nullptr, nullptr},
        {"81: a Q by its element's name", {{3, 'Q', 0, ImpElement("para")}}, {{6, 'Q', 0, ImpElement("para")}}, 3, 0, FALSE, 0, 0, false, 6,
         nullptr, nullptr},
        {"81: another element is copied", {{3, 'Q', 0, ImpElement("list")}}, {{6, 'Q', 0, ImpElement("para")}}, 3, 0, FALSE, 0, 0, false,
         kImpNew, nullptr, nullptr},
        {"91: a name packet is copied with the tree on", {{3, 91, 0, {1}}}, {}, 3, 0, FALSE, 0, 0, true, kImpNew, nullptr, nullptr},
        {"91: option 0x8000 keeps the tree out of it", {{3, 91, 0, {1}}}, {}, 3, kPfxImportNoChecks, FALSE, 0, 0, true, kImpNew, nullptr,
         nullptr},
        {"102: a name packet the tables refuse answers 0", {{3, 'f', 0, {1}}}, {}, 3, 0, FALSE, kRefuseEdt, 0, false, 0,
         "EdtAcceptImportedNames", nullptr},
        {"104: hidden text is not checked", {{3, 'h', 0, {1}}}, {}, 3, 0, TRUE, kRefuseEdt, 0, false, kImpNew, nullptr,
         "EdtAcceptImportedNames"},
        {"112: the object's own packet", {{3, 'p', 0x08, {1}}}, {{30, 'p', 0, {1}}}, 3, 0, TRUE, 0, 30, false, 30,
         "ObjImportObjectPacket", nullptr},
        {"112: no object brought in gives a copy", {{3, 'p', 0, {1}}}, {}, 3, 0, FALSE, 0, 0, false, kImpNew, "ObjImportObjectPacket",
         nullptr},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets empty areas, since the same low ids come back in almost every row and a
        // leftover packet could be reused or could push a copy to another id.
        Fresh();
        for (const IMPPACKET& p : r.file)
            Put(m_pSource, p.dwId, p.bType, p.bFlags, p.data);
        for (const IMPPACKET& p : r.doc)
            Put(m_pArea, p.dwId, p.bType, p.bFlags, p.data);
        Save();
        g_refImportSeams.fRefuse = (r.bRefuse & kRefuseRef) != 0 ? TRUE : FALSE;
        g_fmtImportSeams.fRefuse = (r.bRefuse & kRefuseFmt) != 0 ? TRUE : FALSE;
        g_edtImportSeams.fRefuse = (r.bRefuse & kRefuseEdt) != 0 ? TRUE : FALSE;
        g_objImportSeams.wImported = r.wObject;
        g_styTree.bFlags = r.bTree ? kStyTreeTracking : 0;
        // The flag alone is not enough: with tracking on, the import needs a tree to work with, so
        // one is made for the row.
        if (r.bTree)
            g_eng.pfx.pStyleTree = StyTreeCreate();
        EngSeamCallsClear();
        DWORD dwOptions = r.dwOptions;
        const WORD wAnswer = Import(r.wImport, &dwOptions, r.fHidden);
        // The first file packet of a row is the one being imported. Others, such as the name
        // record, are there to be found on the way, so new rows must keep this order.
        const BYTE bType = r.file[0].bType;
        WORD wMapped = 0;
        const bool bMapped = PfxIdMapLookup(m_pMap, r.wImport, &wMapped) != 0;
        if (r.wExpect == 0) {
            EXPECT_EQ(wAnswer, 0);
            EXPECT_FALSE(bMapped) << "a refused packet leaves no translation";
            // Counts the document's packets of the imported type. The document packets of the
            // refused rows all have that type, so the number must equal what the row put in. One
            // more would be the refused copy.
            DWORD cLeft = 0;
            for (DWORD dw = getPrefix(m_pArea, bType, 1); dw != 0; dw = getPrefix(m_pArea, bType, dw + 1))
                ++cLeft;
            EXPECT_EQ(cLeft, r.doc.size()) << "nor a packet";
        } else if (r.wExpect == kImpNew) {
            EXPECT_NE(wAnswer, 0);
            // Id and type alone could be those of a packet that was there before, so each of the
            // row's document packets is ruled out first.
            for (const IMPPACKET& p : r.doc) {
                EXPECT_NE(wAnswer, p.dwId) << "a copy, not the document's packet";
            }
            EXPECT_EQ(getPrefixType(m_pArea, wAnswer), bType);
            // The data must match byte for byte, so the rows that end in a copy use packets
            // without any id that would be rewritten.
            EXPECT_EQ(Data(m_pArea, wAnswer), r.file[0].data);
            EXPECT_TRUE(bMapped && wMapped == wAnswer);
        } else {
            EXPECT_EQ(wAnswer, r.wExpect);
            EXPECT_TRUE(bMapped && wMapped == wAnswer);
        }
        if (r.pszCalled != nullptr) {
            EXPECT_TRUE(ImpSeamCalled(r.pszCalled)) << r.pszCalled;
        }
        if (r.pszNotCalled != nullptr) {
            EXPECT_FALSE(ImpSeamCalled(r.pszNotCalled)) << r.pszNotCalled;
        }
        // Fresh knows nothing of the style tree, so it is freed here and the pointer cleared
        // before the next row.
        if (r.bTree) {
            StyTreeFree(g_eng.pfx.pStyleTree);
            g_eng.pfx.pStyleTree = nullptr;
        }
    }
}

TEST_F(PfxTypeImportTest, TheRulesThatChangeWhatTheyKeepOrCopy)
{
    // A file-name packet's name record is copied with it and points at the copy.
    Put(m_pSource, 9, 7, 0, ImpText("pic.bmp", true));
    Put(m_pSource, 20, 63, 0, NameRecord(7, "PIC.BMP"));
    // Takes id 9 in the document, so the copied file name must get another number. Its name record
    // then has to be rewritten, as the 9 it carries from the file would name this packet.
    Put(m_pArea, 9, 'x', 0, {1});
    Save();
    // Used by all four parts of the test, so bits set by an import stay in it. The check for the
    // replaced entity looks at its own bit and not at the whole value.
    DWORD dwNone = 0;
    const WORD wPicture = Import(9, &dwNone);
    const DWORD dwRecord = getPrefix(m_pArea, 63, 1);
    ASSERT_NE(dwRecord, 0u);
    EXPECT_EQ(Data(m_pArea, dwRecord)[2], wPicture) << "its reference word names the copy";

    // An equal sub-file's copy loses its own-use flag.
    Fresh();
    const BYTES sub{1, 0, 0, 0, 'a', 'b'};
    Put(m_pSource, 4, 9, 0x08, sub);
    Put(m_pArea, 4, 9, 0x08, sub);
    Save();
    const WORD wSub = Import(4, &dwNone);
    // The file packet and the document packet both carry 0x08, so the flag must have been taken
    // off the copy on purpose.
    EXPECT_EQ(getPrefixFlags(m_pArea, wSub) & 0x08, 0);

    // An "I" whose entity is a document "K" replaces it and becomes an "I" under the "K"'s id.
    Fresh();
    Put(m_pSource, 3, 'I', 9, ImpLink("amp"));
    // The name is equal but the type is not. Flags 0x08 also differ from the 9 of the file's
    // packet, so the check below can tell that the flags came from the file.
    Put(m_pArea, 5, 'K', 0x08, ImpText("amp"));
    Save();
    const WORD wLink = Import(3, &dwNone);
    EXPECT_EQ(wLink, 5);
    EXPECT_EQ(getPrefixType(m_pArea, 5), 'I');
    EXPECT_EQ(getPrefixFlags(m_pArea, 5), 9);
    EXPECT_EQ(Data(m_pArea, 5), ImpLink("amp"));
    EXPECT_NE(dwNone & kPfxImportReplacedEntity, 0u);
    // The packet had one use before, and the replacement does not reset it. The import adds the
    // second for the code that names the entity.
    EXPECT_EQ(getPrefixCount(m_pArea, 5), 2) << "the replacement gets the code's use";

    // An object brought in: hidden for hidden text, its own use from the file flags, recorded.
    Fresh();
    Put(m_pSource, 3, 'p', 0x08, {1});
    Put(m_pArea, 30, 'p', 0, {1});
    Save();
    // Set after Fresh, which clears this seam. It makes the object import answer with packet 30,
    // which already stands in the document.
    g_objImportSeams.wImported = 30;
    EXPECT_EQ(Import(3, &dwNone, TRUE), 30);
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, 30), 1);
    EXPECT_EQ(getPrefixCount(m_pArea, 30), 1) << "its use became hidden, and it gained its own";
}

TEST_F(PfxTypeImportTest, AFontPacketGoesThroughTheFontList)
{
    // The list is tied to m_pArea, so it has to be made after the fixture's SetUp and freed before
    // its TearDown.
    ASSERT_EQ(EngFontListsCreate(&g_eng.pfx.fonts, m_pArea), 1);
    // Builds a font packet as a zeroed header followed by the face name. The stored length
    // includes the terminator, so "Arial" gives 12.
    const auto font = [](const char* pszFace) {
        BYTES v(kEngFontHeaderBytes, 0);
        const BYTES names = ImpText(pszFace, true);
        v[kEngFontNameLengthAt] = BYTE(names.size());
        v.insert(v.end(), names.begin(), names.end());
        return v;
    };
    FONTENTRY listed{};
    const BYTES arial = font("Arial");
    ASSERT_EQ(EngFontEntryFromPacket(&listed, arial.data(), LONG(arial.size())), 0);
    WORD iEntry = 0;
    // Adding the entry makes its packet in the document and puts the id into listed.wPacketId,
    // which the checks below compare against.
    ASSERT_EQ(EngFontPacketGetOrAdd(&listed, &iEntry, g_eng.pfx.fonts.apLists[0], m_pArea), 1);
    Put(m_pSource, 4, 'U', 0, arial);
    Put(m_pSource, 5, 'U', 0, font("Courier"));
    // Two bytes are less than a font header, so no entry can be read from them and the import
    // answers 0.
    Put(m_pSource, 6, 'U', 0, {1, 2});
    Save();
    DWORD dwNone = 0;
    EXPECT_EQ(Import(4, &dwNone, TRUE), listed.wPacketId) << "the listed font's packet";
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, listed.wPacketId), 1) << "with a hidden use";
    const WORD wNew = Import(5, &dwNone);
    EXPECT_NE(wNew, 0);
    EXPECT_NE(wNew, listed.wPacketId);
    EXPECT_EQ(getPrefixType(m_pArea, wNew), 'U');
    EXPECT_EQ(getPrefixCount(m_pArea, wNew), 1) << "a new font packet's first use is the code's";
    WORD wMapped = 0;
    EXPECT_EQ(PfxIdMapLookup(m_pMap, 5, &wMapped), 1);
    EXPECT_EQ(wMapped, wNew);
    EXPECT_EQ(Import(6, &dwNone), 0) << "not a font packet";
    EngFontListsFree(&g_eng.pfx.fonts);
}

// ---- Template reconciliation -------------------------------------------------------------

TEST_F(PfxTypeImportTest, TemplatesMatchNamedPacketsAndBringThemUpToDate)
{
    using pfxbuild::Style;
    Put(m_pArea, 3, '0', 0, Style(2, 0, 1, u"Body"));
    Put(m_pArea, 4, '0', 0, Style(2, 0, 1, u"Title"));
    Put(m_pArea, 6, 'i', kPfxFlagChildList, ImpNamedBox("Grid"));
    Put(m_pSource, 10, '0', 0, Style(2, 0, 2, u"BODY"));
    Put(m_pSource, 11, 'i', kPfxFlagChildList, ImpNamedBox("grid"));
    Put(m_pSource, 12, 'i', kPfxFlagChildList, ImpNamedBox("Grid"));
    Put(m_pSource, 13, '0', 0, Style(2, 0, 2, u"Title"));
    Save();
    // This map runs the other way from an import's: it is looked up by the document's id and gives
    // the template's.
    PFXIDMAP* pTemplate = PfxBuildTemplateNameMap(m_pFile);
    ASSERT_NE(pTemplate, nullptr);
    struct ROW {
        const char* name;
        WORD wDoc;
        WORD wTemplate;   // 0: not mapped
    };
    const ROW rows[] = {{"a style by name, case ignored", 3, 10},
                        {"a second style", 4, 13},
                        {"a table style by its exact name", 6, 12}};
    EXPECT_EQ(pTemplate->wUsed, 3) << "\"grid\" matches nothing";
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WORD wTo = 0;
        EXPECT_EQ(PfxIdMapLookup(pTemplate, r.wDoc, &wTo), 1);
        EXPECT_EQ(wTo, r.wTemplate);
    }

    // The default template has only "Body": without mark-all nothing is marked or matched.
    PFXIDMAP* pDefault = EngSmallTableAlloc(kPfxIdMapGrowth);
    // Only packet 3 is mapped here, so 4 and 6 are the named packets that this template lacks.
    ASSERT_EQ(PfxIdMapAdd(&pDefault, 3, 10, 0), 0);
    // Both helpers read the cache record each time they are called, because the calls under test
    // change the bits between the checks.
    const auto work = [](WORD wId) { return PfxCacheGet(wId)->bWorkFlags & kPfxWorkMatched; };
    const auto marked = [](WORD wId) { return (PfxCacheGet(wId)->bFlags & kPfxFlagMark) != 0; };
    PfxReconcileTemplateMarks(pDefault, FALSE);
    EXPECT_FALSE(marked(4));
    EXPECT_EQ(work(4), 0);
    PfxReconcileTemplateMarks(pDefault, TRUE);
    EXPECT_TRUE(marked(3) && marked(4) && marked(6)) << "mark-all marks every named packet";
    EXPECT_EQ(work(3), 0) << "the default template has it";
    EXPECT_NE(work(4), 0);
    EXPECT_NE(work(6), 0);

    // Pass 0 updates the matched packets from the second template, pass 1 the marked ones from
    // the default template.
    DOCSLOT slot{};
    slot.pFile = m_pFile;
    slot.pArea = m_pSource;
    slot.wDataStore = 1;
    EngSeamCallsClear();
    // Pass 0 takes the packets with the matched bit, here 4 and 6, and clears it. That is why the
    // same pass further down finds nothing left to do.
    EXPECT_EQ(PfxReconcileTemplateText(pTemplate, &slot, 0), 0);
    EXPECT_EQ(work(4), 0) << "the bit is cleared";
    EXPECT_EQ(work(6), 0);
    // Pass 1 goes by the mark and the default template's map. 4 and 6 are marked too but have no
    // entry there, so 3 is the one that is updated.
    EXPECT_EQ(PfxReconcileTemplateText(pDefault, &slot, 1), 0);
    std::vector<LONG> updates;
    for (const SEAMCALL& c : EngSeamCalls()) {
        if (std::string(c.pszName) == "EdtUpdatePacketFrom")
            updates.push_back(c.lValue);
    }
    EXPECT_EQ(updates, (std::vector<LONG>{0x10240, 0x10240, 0x10240})) << "4 and 6, then 3";
    EXPECT_EQ(PfxReconcileTemplateText(pTemplate, &slot, 0), 0);
    EXPECT_EQ(EngSeamCalls().size(), 3u) << "nothing is due twice";
    // Both maps belong to this test and not to the fixture, so they are freed here.
    PfxIdMapFree(&pDefault);
    PfxIdMapFree(&pTemplate);
}

// ---- The packet copier: a packet and the packets it names, copied once each, the ids inside the
// copies rewritten, uses counted per reference, damage refused with nothing left behind, and a
// copy written over a packet of the target.

namespace {

using PCBYTES = pfxbuild::BYTES;

constexpr BYTE kPcChildList = 0x01;

// A renumbering map of 16 entries, freed with the test.
struct PcMap {
    // The pointer is open to the tests because the copier takes its address and may replace or
    // free the table. Copying is forbidden, since two owners would free the same table twice.
    PFXIDMAP* p = EngSmallTableAlloc(16);
    PcMap() = default;
    PcMap(const PcMap&) = delete;
    PcMap& operator=(const PcMap&) = delete;
    ~PcMap() { PfxIdMapFree(&p); }
};

// A packet with a child list of the ids and a tail of filler.
PCBYTES PcParent(std::vector<WORD> ids)
{
    // The count comes first and the ids follow from byte 2. The ids 5 and 6 give 02 00 05 00 06 00
    // 77, and the last byte shows whether data behind the list is carried over.
    PCBYTES b;
    pfxbuild::PutWord(b, 0, WORD(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
        pfxbuild::PutWord(b, 2 + 2 * i, ids[i]);
    b.push_back(0x77);
    return b;
}

PCBYTES PcData(PFXAREA* pArea, DWORD id)
{
    PCBYTES b(size_t(getPrefixSize(pArea, id)), 0);
    // An empty packet is not read at all, because the data pointer of an empty vector may be null.
    if (!b.empty()) {
        EXPECT_EQ(readPrefixData(pArea, id, 0, b.data(), LONG(b.size())), LONG(b.size()));
    }
    return b;
}

// Unlike the fixture above, this one saves nothing: the source area is attached to the file
// itself. Packets made with Src later in a test can therefore be copied at once.
class PfxCopyMapped : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        m_pSource = newPrefixArea();
        ASSERT_NE(m_pSource, nullptr);
        m_pFile = wopen(nullptr, kWioTemporary);
        ASSERT_NE(m_pFile, nullptr);
        ASSERT_EQ(wSetFilePrefixArea(m_pFile, m_pSource), 0);
    }
    void TearDown() override
    {
        (void)wSetFilePrefixArea(m_pFile, nullptr);
        (void)wclose(m_pFile);
        // The area was detached from the file before the file was closed, so it is still whole
        // here and is freed once, by its owner.
        freePrefixArea(m_pSource);
        PfxAreaTest::TearDown();
    }
    // Lets the area choose the id and returns it, so a packet has to be made before another can
    // name it.
    DWORD Src(BYTE bType, BYTE bFlags, const PCBYTES& data)
    {
        const DWORD id = newPrefix(m_pSource, bType, bFlags, 0);
        EXPECT_NE(id, 0u);
        if (!data.empty()) {
            EXPECT_EQ(writePrefixData(m_pSource, id, 0, data.data(), LONG(data.size())), LONG(data.size()));
        }
        return id;
    }
    LONG PacketsIn(PFXAREA* pArea)
    {
        LONG c = 0;
        // Each step asks for the first packet at or after the given id, so the walk passes over
        // gaps and ends when 0 comes back.
        for (DWORD id = getPrefix(pArea, kPfxAnyType, 1); id != 0; id = getPrefix(pArea, kPfxAnyType, id + 1))
            ++c;
        return c;
    }
    PFXAREA* m_pSource = nullptr;
    WFILE* m_pFile = nullptr;
};

TEST_F(PfxCopyMapped, ChildrenAndCodeIdsFollowTheCopyOnceEach)
{
    // Ids of the target are taken first, so copies never keep their source ids by chance.
    Add('x', PCBYTES{1});
    Add('x', PCBYTES{2});
    const DWORD idFont = Src('F', 0, PCBYTES{'f', 'o', 'n', 't'});
    const DWORD idLink = Src('0', 0x0B, pfxbuild::StylePacket(3, 0, u"Next", {PCBYTES{}, PCBYTES{}, PCBYTES{}, PCBYTES{}}));
    // The style links to Next and names the font twice in its codes.
    const PCBYTES codes = pfxbuild::Cat({pfxbuild::RefCode(0x1A, 0x80, {WORD(idFont)}), PCBYTES{'a'}, pfxbuild::RefCode(0x1B, 0x80, {WORD(idFont), 0})});
    const DWORD idStyle = Src('0', 0x0B, pfxbuild::StylePacket(3, WORD(idLink), u"Body", {codes, PCBYTES{}, PCBYTES{}, PCBYTES{}}));

    PcMap map;
    // Also an input: 0 asks for a new packet, while any other id names a packet of the target to
    // be written over, as the last test does.
    WORD wNew = 0;
    ASSERT_EQ(PfxCopyPacketMapped(m_pFile, WORD(idStyle), &map.p, m_pArea, &wNew, FALSE, 0x40, nullptr), 0);
    WORD wFont = 0, wLink = 0;
    ASSERT_EQ(PfxIdMapLookup(map.p, WORD(idFont), &wFont), 1);
    ASSERT_EQ(PfxIdMapLookup(map.p, WORD(idLink), &wLink), 1);
    // The style, the linked style and the font. The font is named twice but has one entry, since
    // the second reference was answered from the map.
    EXPECT_EQ(map.p->wUsed, 3);
    EXPECT_EQ(getPrefixType(m_pArea, wFont), 'F');
    EXPECT_EQ(PcData(m_pArea, wFont), PcData(m_pSource, idFont));
    EXPECT_EQ(getPrefixFlags(m_pArea, wNew), 0x0B);
    // The copy reads as the source with its ids rewritten.
    PCBYTES expected = pfxbuild::StylePacket(3, wLink, u"Body",
                                 {pfxbuild::Cat({pfxbuild::RefCode(0x1A, 0x80, {wFont}), PCBYTES{'a'}, pfxbuild::RefCode(0x1B, 0x80, {wFont, 0})}),
                                  PCBYTES{}, PCBYTES{}, PCBYTES{}});
    // Both font references carry the new id, and the 0 in the second code's list stays 0, as it
    // names no packet.
    EXPECT_EQ(PcData(m_pArea, wNew), expected);
    EXPECT_NE(wFont, idFont);
    // One use per reference: the font is named twice; the linked style (flag 0x08) keeps its own
    // use besides the link's; the style holds the one it was made with.
    EXPECT_EQ(getPrefixCount(m_pArea, wFont), 2);
    EXPECT_EQ(getPrefixCount(m_pArea, wLink), 2);
    EXPECT_EQ(getPrefixCount(m_pArea, wNew), 1);

    // Named again with the same map: no second copy, one more use (or hidden use).
    WORD wAgain = 0;
    ASSERT_EQ(PfxCopyPacketMapped(m_pFile, WORD(idLink), &map.p, m_pArea, &wAgain, FALSE, 0, nullptr), 0);
    EXPECT_EQ(wAgain, wLink);
    EXPECT_EQ(getPrefixCount(m_pArea, wLink), 3);
    ASSERT_EQ(PfxCopyPacketMapped(m_pFile, WORD(idLink), &map.p, m_pArea, &wAgain, TRUE, 0, nullptr), 0);
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, wLink), 1);
    // The two packets added at the start and the three copies. The two repeated calls made none.
    EXPECT_EQ(PacketsIn(m_pArea), 5);
}

TEST_F(PfxCopyMapped, PacketsThatNameEachOtherAreCopiedOnce)
{
    // Each packet has to name the other, but B's id is not known yet. A is therefore made with a 0
    // in its list and written again once B exists. Both versions have five bytes, so the size does
    // not change.
    const DWORD idA = Src('A', kPcChildList, PcParent({0}));
    const DWORD idB = Src('B', kPcChildList, PcParent({WORD(idA)}));
    PCBYTES a = PcParent({WORD(idB)});
    ASSERT_EQ(writePrefixData(m_pSource, idA, 0, a.data(), LONG(a.size())), LONG(a.size()));
    PcMap map;
    WORD wA = 0;
    // The copy comes to an end because an id that is already mapped is not followed again. When B
    // names A, the entry for A must be there although A is not finished.
    ASSERT_EQ(PfxCopyPacketMapped(m_pFile, WORD(idA), &map.p, m_pArea, &wA, FALSE, 0, nullptr), 0);
    WORD wB = 0;
    ASSERT_EQ(PfxIdMapLookup(map.p, WORD(idB), &wB), 1);
    EXPECT_EQ(PcData(m_pArea, wA), PcParent({wB}));
    EXPECT_EQ(PcData(m_pArea, wB), PcParent({wA}));
    EXPECT_EQ(getPrefixCount(m_pArea, wA), 2) << "its own use and B's reference";
    // B has no own-use flag and was made for A's reference, so that is its single use. A was asked
    // for by the call itself and so has one more.
    EXPECT_EQ(getPrefixCount(m_pArea, wB), 1);
    EXPECT_EQ(PacketsIn(m_pArea), 2);
}

TEST_F(PfxCopyMapped, DamageIsRefusedAndLeavesNothing)
{
    const DWORD idGood = Src('F', 0, PCBYTES{1, 2});
    PCBYTES longList = PcParent({WORD(idGood)});
    // Forty ids would need 82 bytes with their count. The list must be checked against the
    // packet's size before any id in it is read.
    pfxbuild::PutWord(longList, 0, 40);                            // forty ids in five bytes
    PCBYTES badCodes = pfxbuild::StylePacket(3, 0, u"Bad", {pfxbuild::RefCode(0x1A, 0x80, {WORD(idGood)}), PCBYTES{}, PCBYTES{}, PCBYTES{}});
    badCodes[10] = 200;                                  // the first code area passes the packet
    PCBYTES cutCode = pfxbuild::StylePacket(3, 0, u"Cut", {pfxbuild::RefCode(0x1A, 0x80, {WORD(idGood)}), PCBYTES{}, PCBYTES{}, PCBYTES{}});
    cutCode[cutCode.size() - 1] = 0xD5;                  // the trailer's group differs
    struct ROW {
        const char* name;
        BYTE bType;
        BYTE bFlags;
        PCBYTES data;
    } rows[] = {
        {"a child list past the data", 'A', kPcChildList, longList},
        {"a code area past the data", '0', 0x0B, badCodes},
        {"a code that does not parse", '0', 0x0B, cutCode},
        {"a child that is not there", 'A', kPcChildList, PcParent({WORD(idGood), 999})},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The damaged packet sits below a sound parent, so the damage is met after copies began.
        const DWORD idBad = Src(r.bType, r.bFlags, r.data);
        // The sound child comes first in the list, so it has already been copied when the bad one
        // is met. The copier then has something to take back.
        const DWORD idTop = Src('T', kPcChildList, PcParent({WORD(idGood), WORD(idBad)}));
        PcMap map;
        // An entry from before the call. The map must go back to holding this one, which is more
        // than being emptied or freed.
        ASSERT_EQ(PfxIdMapAdd(&map.p, 500, 7, 0), 0);
        WORD wNew = 0;
        EXPECT_EQ(PfxCopyPacketMapped(m_pFile, WORD(idTop), &map.p, m_pArea, &wNew, FALSE, 0, nullptr), kPfxCopyDamaged);
        EXPECT_EQ(wNew, 0);
        EXPECT_EQ(PacketsIn(m_pArea), 0) << "every packet made is gone again";
        EXPECT_EQ(map.p->wUsed, 1) << "the map is as it was";
        // The sound child stays for the next row, while the parent and the damaged packet go, so
        // that each row meets its own damage alone.
        deleteSinglePrefix(m_pSource, idTop);
        deleteSinglePrefix(m_pSource, idBad);
    }
}

TEST_F(PfxCopyMapped, WrittenOverAPacketItKeepsItsUsesAndDropsTheOldReferences)
{
    const DWORD idOldChild = Add('F', PCBYTES{9});
    const DWORD idTarget = Add('A', PcParent({WORD(idOldChild)}));
    // Add takes no flags, so they are set afterwards. Without the child list flag the old data
    // would name no packet, and the use of the old child would not be given back.
    ASSERT_EQ(setPrefixFlags(m_pArea, idTarget, kPcChildList), 0);
    ASSERT_EQ(incrementPrefixCount(m_pArea, idOldChild), 0);   // someone else uses it too
    ASSERT_EQ(incrementPrefixCount(m_pArea, idTarget), 0);     // the text uses the target
    const DWORD idChild = Src('F', 0, PCBYTES{5});
    const DWORD idSource = Src('A', kPcChildList, PcParent({WORD(idChild)}));
    PcMap map;
    // Not 0, so the copy is written into this packet and the same id comes back.
    WORD wNew = WORD(idTarget);
    ASSERT_EQ(PfxCopyPacketMapped(m_pFile, WORD(idSource), &map.p, m_pArea, &wNew, FALSE, 0, nullptr), 0);
    EXPECT_EQ(wNew, idTarget);
    WORD wChild = 0;
    ASSERT_EQ(PfxIdMapLookup(map.p, WORD(idChild), &wChild), 1);
    EXPECT_EQ(PcData(m_pArea, idTarget), PcParent({wChild}));
    // The two uses are the one from its making and the one added for the text. Overwriting changes
    // the data below the id, and whoever names the id still does.
    EXPECT_EQ(getPrefixCount(m_pArea, idTarget), 2) << "its uses stay";
    // It had two uses, one of them for the old list. That one goes with the old data, and the
    // other keeps the packet alive.
    EXPECT_EQ(getPrefixCount(m_pArea, idOldChild), 1) << "the old data's use is given back";
    EXPECT_EQ(getPrefixCount(m_pArea, wChild), 1);
}

}   // namespace
