// insertedtext_test.cpp: inserted text converted between character maps, its code ids
// translated, the last step of an insertion and the insertion of a raw code buffer.
#include "engine/texttest.h"

#include "core/charmap.h"
#include "engine/adoption.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "engine/pfxidmap.h"
#include "engine/pfximport.h"
#include "platform/maker/wds/wds.h"

namespace {

// A 0xD4 code of subgroup bSub with flags 0x80 and the ids (at offset 6 on), with its trailer.
BYTES InsRef(BYTE bSub, std::vector<WORD> ids)
{
    const WORD cb = WORD(12 + 2 * ids.size());
    BYTES v{0xD4, bSub, BYTE(cb), BYTE(cb >> 8), 0x80, BYTE(ids.size())};
    for (WORD w : ids)
        v.insert(v.end(), {BYTE(w), BYTE(w >> 8)});
    v.insert(v.end(), {1, 0, 0x55, BYTE(cb), BYTE(cb >> 8), 0xD4});
    return v;
}

BYTES InsCat(std::initializer_list<BYTES> parts)
{
    BYTES v;
    for (const BYTES& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

class InsertedText : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        PfxBindCacheReaders(m_pArea);
        m_pDocMap = SysCharMapNewDefault();
        m_pFileMap = SysCharMapNewDefault();
        ASSERT_NE(m_pDocMap, nullptr);
        ASSERT_NE(m_pFileMap, nullptr);
        m_pSavedMap = g_eng.pfx.context.pCharMap;
        g_eng.pfx.context.pCharMap = m_pDocMap;
        g_eng.pImportMap = EngSmallTableAlloc(kPfxIdMapGrowth);
        ASSERT_EQ(forceNewPrefix(m_pArea, 9, 'x', 0, 0), 9u);
        ASSERT_EQ(PfxIdMapAdd(&g_eng.pImportMap, 5, 9, 0), 0);
    }
    void TearDown() override
    {
        PfxIdMapFree(&g_eng.pImportMap);
        g_eng.pfx.context.pCharMap = m_pSavedMap;
        g_eng.doc.bModified = 0;
        SysCharMapFree(m_pDocMap);
        SysCharMapFree(m_pFileMap);
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pArea);
        TextTest::TearDown();
    }

    PFXAREA* m_pArea = nullptr;
    CHARMAP* m_pDocMap = nullptr;
    CHARMAP* m_pFileMap = nullptr;
    const CHARMAP* m_pSavedMap = nullptr;
};

TEST_F(InsertedText, ConvertedTextTakesTheDocumentsMapAndItsIds)
{
    m_pFileMap->awForward['A'] = 0x00E9;   // a character the document's map lacks
    MakeTextWith(InsCat({{'x', 'x', 'A', ' ', 'B'}, InsRef(26, {5}), {'z'}}), 2);
    DWORD cb = 3 + 14;
    DWORD dwNone = 0;
    ASSERT_EQ(EngConvertInsertedText(nullptr, &cb, m_pFileMap, &dwNone, 0), 0);
    EXPECT_EQ(Text(), InsCat({{'x', 'x', 0xF0, 0xE9, 0x00, 0xF0, ' ', 'B'}, InsRef(26, {9}), {'z'}}))
        << "the lacking character becomes F0, its value, F0; a space stays; the id is translated";
    EXPECT_EQ(cb, 6u + 14u);
    EXPECT_EQ(EngTextCursorOffset(), 2u);
    EXPECT_EQ(getPrefixCount(m_pArea, 9), 2) << "the translated id's use";

    // Mode 1 leaves the ids alone; a code running past the text converts nothing.
    MakeTextWith(InsCat({{'A'}, InsRef(26, {5})}), 0);
    cb = 15;
    ASSERT_EQ(EngConvertInsertedText(nullptr, &cb, m_pFileMap, &dwNone, 1), 0);
    EXPECT_EQ(Text(), InsCat({{0xF0, 0xE9, 0x00, 0xF0}, InsRef(26, {5})}));
    const BYTES cut = InsCat({{'A'}, InsRef(26, {5})});
    MakeTextWith(BYTES(cut.begin(), cut.end() - 3), 0);
    cb = DWORD(cut.size() - 3);
    EXPECT_EQ(EngConvertInsertedText(nullptr, &cb, m_pFileMap, &dwNone, 1), 1);
    EXPECT_EQ(Text(), BYTES(cut.begin(), cut.end() - 3)) << "the old text stays";
}

TEST_F(InsertedText, TheLastStepTranslatesIdsOnlyWhenItShould)
{
    struct ROW {
        const char* name;
        BYTE bModified;
        DWORD dwOptions;
        WORD wExpect;   // the id the code carries afterwards
    };
    const ROW rows[] = {
        {"an unchanged document", 0, 0, 9},
        {"a changed one", 1, 0, 5},
        {"a changed one under both mark bits", 1, kPfxImportMarkA | kPfxImportMarkB, 9},
        {"one mark bit is not enough", 1, kPfxImportMarkA, 5},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(forceNewPrefix(m_pArea, 21, 21, 0, 0), 21u);
        ASSERT_EQ(incrementPrefixCount(m_pArea, 21), 0);
        MakeTextWith(InsRef(26, {5}), 0);
        g_eng.doc.bModified = r.bModified;
        DWORD dwOptions = r.dwOptions;
        EXPECT_EQ(EngFinishInsertedText(nullptr, 14, m_pDocMap, &dwOptions), 0);
        EXPECT_EQ(Text(), InsRef(26, {r.wExpect}));
        EXPECT_EQ(getPrefixCount(m_pArea, 21), 1) << "one use of packet 21 is given up";
        (void)deleteSinglePrefix(m_pArea, 21);
    }
    // Different maps convert the text.
    m_pFileMap->awForward['A'] = 0x00E9;
    MakeTextWith({'A'}, 0);
    g_eng.doc.bModified = 1;
    DWORD dwNone = 0;
    EXPECT_EQ(EngFinishInsertedText(nullptr, 1, m_pFileMap, &dwNone), 0);
    EXPECT_EQ(Text(), (BYTES{0xF0, 0xE9, 0x00, 0xF0}));
}

TEST_F(InsertedText, ACodeBufferGoesInCodeByCode)
{
    MakeTextWith({'[', ']'}, 1);
    const BYTES refCode = InsRef(26, {9});
    const BYTES longRef = InsRef(78, {9});
    const BYTES otherRef = InsRef(24, {9});
    const BYTES buffer = InsCat({{'a'}, refCode, {0xF2, 1, 2}, longRef, otherRef, {'b', 0xD4, 26, 40, 0}});
    const DWORD cb = EngInsertCodeBuffer(nullptr, buffer.data(), DWORD(buffer.size()));
    EXPECT_EQ(cb, buffer.size() - 4) << "a code running past the buffer ends it";
    EXPECT_EQ(Text(), InsCat({{'['}, BYTES(buffer.begin(), buffer.end() - 4), {']'}}));
    EXPECT_EQ(EngTextCursorOffset(), 1 + cb) << "the cursor ends after the codes";
    EXPECT_EQ(getPrefixCount(m_pArea, 9), 3) << "subgroups 26 and 78 give their id a use, 24 does not";
}

}  // namespace
