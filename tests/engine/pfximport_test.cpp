// pfximport_test.cpp: the import's id map, the search of a file's name records, replacing a
// packet by a file packet and the last step of an import.
#include "engine/enginetest.h"

#include "engine/pfxcontext.h"
#include "engine/pfxidmap.h"
#include "engine/pfximport.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <string>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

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
    if (bRefs) {
        AppendWord(v, 1);
        AppendWord(v, 9);
        AppendWord(v, 48);
    }
    AppendWord(v, kPfxNameRecordOne);
    AppendWord(v, 9);
    AppendWord(v, bType);
    const DWORD cb = cbClaim != 0 ? cbClaim : DWORD(2 * name.size());
    AppendWord(v, WORD(cb));
    AppendWord(v, WORD(cb >> 16));
    for (char c : name)
        AppendWord(v, BYTE(c));
    return v;
}

std::u16string U(const char* psz)
{
    std::u16string s;
    for (; *psz != 0; ++psz)
        s.push_back(char16_t(*psz));
    return s;
}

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
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        PfxIdMapFree(&m_pMap);
        PfxBindCacheReaders(nullptr);
        if (m_pFile != nullptr)
            wclose(m_pFile);
        freePrefixArea(m_pSource);
        freePrefixArea(m_pArea);
        EngineTest::TearDown();
    }
    static void Put(PFXAREA* pArea, DWORD dwId, BYTE bType, BYTE bFlags, const BYTES& data)
    {
        ASSERT_EQ(forceNewPrefix(pArea, dwId, bType, bFlags, 0), dwId);
        ASSERT_EQ(writePrefixData(pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
    }
    // The source area saved into a temporary file.
    void Save()
    {
        m_pFile = wtopen(kWioRead | kWioWrite);
        ASSERT_NE(m_pFile, nullptr);
        ASSERT_EQ(savePrefix(m_pSource, m_pFile), 0);
    }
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
    for (WORD i = 1; i <= 9; ++i)
        ASSERT_EQ(PfxIdMapAdd(&m_pMap, i, WORD(100 + i), 0), 0);
    ASSERT_EQ(PfxIdMapAdd(&m_pMap, 3, 999, 0), 0);
    EXPECT_EQ(m_pMap->wCapacity, 16);
    EXPECT_EQ(m_pMap->wUsed, 10);
    EXPECT_EQ(PfxIdMapLookup(m_pMap, 3, &wTo), 1);
    EXPECT_EQ(wTo, 103) << "the first entry of an id";
    EXPECT_EQ(PfxIdMapLookup(m_pMap, 10, &wTo), 0);
}

TEST_F(PfxImportTest, ClearMapFlagsClearsBitOneOfEveryEntry)
{
    EngClearMapFlags();   // no table: nothing
    ASSERT_EQ(PfxIdMapAdd(&g_eng.pImportMap, 1, 2, 0x0009), 0);
    ASSERT_EQ(PfxIdMapAdd(&g_eng.pImportMap, 3, 4, 0x0101), 0);
    EngClearMapFlags();
    EXPECT_EQ(PfxIdMapEntries(g_eng.pImportMap)[0].wFlags, 0x0008);
    EXPECT_EQ(PfxIdMapEntries(g_eng.pImportMap)[1].wFlags, 0x0100);
    PfxIdMapFree(&g_eng.pImportMap);
}

TEST_F(PfxImportTest, IdMapThatCannotGrowIsFreedWithANotice)
{
    for (WORD i = 1; i <= kPfxIdMapGrowth; ++i)
        ASSERT_EQ(PfxIdMapAdd(&m_pMap, i, i, 0), 0);
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(PfxIdMapAdd(&m_pMap, 20, 20, 0), 1);
    PlatHeapFailReset();
    EXPECT_EQ(m_pMap, nullptr);
    EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{1}));
}

TEST_F(PfxImportTest, FindsANameRecordByNameInAnyCase)
{
    Put(m_pSource, 2, kPfxTypeNameRecord, 0, NameRecord(48, "Heading"));
    Put(m_pSource, 4, kPfxTypeNameRecord, kPfxFlagChildList, NameRecord(48, "BODY", /*bRefs=*/true));
    Put(m_pSource, 5, kPfxTypeNameRecord, 0, NameRecord(48, "Long", false, 300));
    Put(m_pSource, 6, kPfxTypeNameRecord, 0, NameRecord(49, "Body"));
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
    Put(m_pArea, 5, 'A', kPfxFlagChildList, {1, 0, 3, 0, 'o', 'l', 'd'});
    ASSERT_EQ(incrementPrefixCount(m_pArea, 3), 0);
    Put(m_pSource, 2, 'A', 0x08, {'n', 'e', 'w', '!'});
    Save();
    struct ROW {
        const char* name;
        bool bLink;
        BOOL fHide;
        BYTE bType;
        int nFlags;
        LONG cHidden;
    };
    const ROW rows[] = {
        {"plain", false, FALSE, 'A', 0x08, 0},
        {"hidden link", true, TRUE, kPfxTypeLink, kPfxLinkFlags, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const WORD wId = r.bLink ? PfxImportReplaceLink(m_pFile, 2, 0, &m_pMap, 0, r.fHide, 5)
                                 : PfxImportReplace(m_pFile, 2, 0, &m_pMap, 0, r.fHide, 5);
        EXPECT_EQ(wId, 5);
        EXPECT_EQ(Data(m_pArea, 5), (BYTES{'n', 'e', 'w', '!'}));
        EXPECT_EQ(getPrefixType(m_pArea, 5), r.bType);
        EXPECT_EQ(getPrefixFlags(m_pArea, 5), r.nFlags);
        EXPECT_EQ(getHiddenPrefixCount(m_pArea, 5), r.cHidden);
        EXPECT_EQ(getPrefixCount(m_pArea, 3), 1) << "the child lost the use the list held";
        WORD wTo = 0;
        EXPECT_EQ(PfxIdMapLookup(m_pMap, 2, &wTo), 1);
        EXPECT_EQ(wTo, 5);
    }
    // The contents came in once, with the first mapping.
    const std::vector<std::string> calls = SeamCallNames();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PfxImportPacketContents"), 1);
}

TEST_F(PfxImportTest, ReplaceWithoutAnExistingIdImportsAsNewAndFailuresAnswerZero)
{
    Put(m_pSource, 2, 'A', 0, {'n'});
    Save();
    EXPECT_EQ(PfxImportReplace(m_pFile, 2, 0, &m_pMap, 0, FALSE, 0), 2);
    EXPECT_EQ(SeamCallNames(), (std::vector<std::string>{"PfxImportFilePacket"}));
    EXPECT_EQ(Data(m_pArea, 2), (BYTES{'n'}));
    EXPECT_EQ(PfxImportReplace(m_pFile, 2, 0, &m_pMap, 0, FALSE, 9), 0) << "no packet 9 to replace";
    Put(m_pArea, 9, 'A', 0, {'o'});
    EXPECT_EQ(PfxImportReplace(m_pFile, 7, 0, &m_pMap, 0, FALSE, 9), 0) << "no file packet 7";
}

TEST_F(PfxImportTest, AfterImportRegistersBoxAttributesAndFreesTheMap)
{
    Put(m_pArea, 4, 'A', 0, {0});
    Put(m_pArea, 6, 'B', 0, {0});
    ASSERT_EQ(PfxIdMapAdd(&m_pMap, 1, 4, 0), 0);
    ASSERT_EQ(PfxIdMapAdd(&m_pMap, 2, 6, 0), 0);
    EngAfterImportFixUses(&m_pMap);
    EXPECT_EQ(m_pMap, nullptr);
    ASSERT_EQ(EngSeamCalls().size(), 1u);
    EXPECT_STREQ(EngSeamCalls()[0].pszName, "BoxRegisterAttrPacket");
    EXPECT_EQ(EngSeamCalls()[0].lValue, 4);
}

}  // namespace
