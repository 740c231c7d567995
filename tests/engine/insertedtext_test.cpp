// insertedtext_test.cpp: inserted text converted between character maps, its code ids
// translated, the last step of an insertion and the insertion of a raw code buffer.
#include "engine/texttest.h"

#include "engine/pfxbuild.h"

#include "core/charmap.h"
#include "engine/adoption.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "engine/pfxidmap.h"
#include "engine/pfximport.h"
#include "platform/maker/wds/wds.h"

namespace {

// Checks how text put into a document is fitted to it: characters go from the source's character
// map to the document's, and packet ids inside codes are translated through the import map. The
// fixture installs its own document map and an import map that turns id 5 into 9 in the shared
// engine state. Each test builds a text with a cursor, runs one engine step from there, and
// compares the bytes, the cursor or the use counts of packets.
BYTES InsRef(BYTE bSub, std::vector<WORD> ids)
{
    return pfxbuild::RefCode(bSub, 0x80, std::move(ids));
}

using pfxbuild::Cat;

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
        // The shared context only borrows the test's map, so the old pointer is kept for TearDown
        // to put back.
        m_pSavedMap = g_eng.pfx.context.pCharMap;
        g_eng.pfx.context.pCharMap = m_pDocMap;
        g_eng.pImportMap = EngSmallTableAlloc(kPfxIdMapGrowth);
        // The target of the translation has to exist, because the tests read its use count.
        ASSERT_EQ(forceNewPrefix(m_pArea, 9, 'x', 0, 0), 9u);
        ASSERT_EQ(PfxIdMapAdd(&g_eng.pImportMap, 5, 9, 0), 0);
    }
    void TearDown() override
    {
        PfxIdMapFree(&g_eng.pImportMap);
        // The context gets its old map back before the test's map is freed; the other way round it
        // would point at freed memory.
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
    MakeTextWith(Cat({{'x', 'x', 'A', ' ', 'B'}, InsRef(26, {5}), {'z'}}), 2);
    // The length covers "A B" and the 14-byte code. The two x before the cursor and the z behind
    // the range must come through unchanged.
    DWORD cb = 3 + 14;
    DWORD dwNone = 0;
    ASSERT_EQ(EngConvertInsertedText(nullptr, &cb, m_pFileMap, &dwNone, 0), 0);
    EXPECT_EQ(Text(), Cat({{'x', 'x', 0xF0, 0xE9, 0x00, 0xF0, ' ', 'B'}, InsRef(26, {9}), {'z'}}))
        << "the lacking character becomes F0, its value, F0; a space stays; the id is translated";
    // The "A" grew from 1 byte to 4, so the three characters now take 6 and the caller's length is
    // raised to match.
    EXPECT_EQ(cb, 6u + 14u);
    EXPECT_EQ(EngTextCursorOffset(), 2u);
    EXPECT_EQ(getPrefixCount(m_pArea, 9), 2) << "the translated id's use";

    // Mode 1 leaves the ids alone; a code running past the text converts nothing.
    MakeTextWith(Cat({{'A'}, InsRef(26, {5})}), 0);
    cb = 15;
    ASSERT_EQ(EngConvertInsertedText(nullptr, &cb, m_pFileMap, &dwNone, 1), 0);
    EXPECT_EQ(Text(), Cat({{0xF0, 0xE9, 0x00, 0xF0}, InsRef(26, {5})}));
    const BYTES cut = Cat({{'A'}, InsRef(26, {5})});
    // The code still states its full length but its last 3 bytes are gone, so it reaches past the
    // end of the text.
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
        // A second use, so that packet 21 still exists when the step has given one up and the
        // count can be read.
        ASSERT_EQ(incrementPrefixCount(m_pArea, 21), 0);
        MakeTextWith(InsRef(26, {5}), 0);
        g_eng.doc.bModified = r.bModified;
        DWORD dwOptions = r.dwOptions;
        // The document's own map is passed, so no character is converted and only the id
        // translation differs between rows.
        EXPECT_EQ(EngFinishInsertedText(nullptr, 14, m_pDocMap, &dwOptions), 0);
        EXPECT_EQ(Text(), InsRef(26, {r.wExpect}));
        EXPECT_EQ(getPrefixCount(m_pArea, 21), 1) << "one use of packet 21 is given up";
        (void)deleteSinglePrefix(m_pArea, 21);
    }
    // Different maps convert the text.
    m_pFileMap->awForward['A'] = 0x00E9;
    MakeTextWith({'A'}, 0);
    // The document counts as changed, which kept the ids as they were above; the characters are
    // converted even so.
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
    // The last code states 40 bytes but only its first 4 are in the buffer. The others are
    // complete, and the 0xF2 code shows that a short code is stepped over by its own length.
    const BYTES buffer = Cat({{'a'}, refCode, {0xF2, 1, 2}, longRef, otherRef, {'b', 0xD4, 26, 40, 0}});
    const DWORD cb = EngInsertCodeBuffer(nullptr, buffer.data(), DWORD(buffer.size()));
    EXPECT_EQ(cb, buffer.size() - 4) << "a code running past the buffer ends it";
    EXPECT_EQ(Text(), Cat({{'['}, BYTES(buffer.begin(), buffer.end() - 4), {']'}}));
    EXPECT_EQ(EngTextCursorOffset(), 1 + cb) << "the cursor ends after the codes";
    // Packet 9 starts with one use, and the two counted codes bring it to 3.
    EXPECT_EQ(getPrefixCount(m_pArea, 9), 3) << "subgroups 26 and 78 give their id a use, 24 does not";
}

}  // namespace
