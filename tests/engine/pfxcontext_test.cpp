// pfxcontext_test.cpp: the prefix context follows its document family through selections: the
// area the packet cache is bound to and the character map come back with their family, and a
// sub-document works on its parent's.
#include "engine/enginetest.h"

#include "core/charmap.h"
#include "core/qmexception.h"
#include "engine/docselect.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"

#include <cstring>

namespace {

class PfxContext : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MakeDoc(m_a, m_pfxA, 0);
        MakeDoc(m_b, m_pfxB, 1);
        MakeDoc(m_sub, m_pfxA, 2);   // a sub-document of a: a's prefix block
        m_sub.hParent = &m_a;
        m_sub.wTextId = 9;
        for (PFXAREA*& p : m_areas) {
            p = newPrefixArea();
            ASSERT_NE(p, nullptr);
        }
    }
    void TearDown() override
    {
        try {
            EngSelectDocument(nullptr);
        } catch (const CQuillmarkException&) {
        }
        for (DOCSTATE* d : {&m_a, &m_b, &m_sub}) {
            for (DAMLIST& l : d->aLists)
                DAMreset(&l);
            EngTextBufFree(d->pTextBuf);
        }
        for (PFXAREA* p : m_areas)
            freePrefixArea(p);
        EngineTest::TearDown();
    }
    void MakeDoc(DOCSTATE& d, DOCPFXSTATE& pfx, int iMap)
    {
        d = DOCSTATE{};
        d.pTextBuf = EngAllocTextBlock(32768, 8192);
        ASSERT_NE(d.pTextBuf, nullptr);
        d.pPfxHome = &pfx;
        d.pDocCharMap = &m_maps[iMap];
        d.bDocFlags = kEngDocFlagCreated;
        ASSERT_EQ(EngInitDocLists(d.aLists, d.adwLockParams), 1);
        EngMarkTableInit(&pfx.marks);
    }
    // A style named for its area under the same id in each area.
    DWORD AddStyle(PFXAREA* pArea, char chName)
    {
        BYTE ab[36] = {};
        ab[26] = 2;
        ab[32] = BYTE(chName);
        const DWORD id = newPrefix(pArea, '0', 0, sizeof ab);
        EXPECT_EQ(writePrefixData(pArea, id, 0, ab, sizeof ab), LONG(sizeof ab));
        return id;
    }

    DOCSTATE m_a{}, m_b{}, m_sub{};
    DOCPFXSTATE m_pfxA{}, m_pfxB{};
    CHARMAP m_maps[3]{};
    PFXAREA* m_areas[2]{};
};

TEST_F(PfxContext, TheBoundAreaAndTheCharacterMapFollowTheirFamily)
{
    const DWORD idA = AddStyle(m_areas[0], 'a');
    ASSERT_EQ(AddStyle(m_areas[1], 'b'), idA) << "fixture: the same id in both areas";

    ASSERT_NE(EngSelectDocument(&m_a), nullptr);
    PfxBindCacheReaders(m_areas[0]);
    ASSERT_NE(EngSelectDocument(&m_b), nullptr);
    EXPECT_EQ(m_pfxA.context.pArea, m_areas[0]) << "deselecting writes the binding home";
    EXPECT_EQ(m_pfxA.context.pCharMap, &m_maps[0]);
    EXPECT_EQ(PfxBoundArea(), nullptr) << "b has bound nothing yet";
    EXPECT_EQ(PfxCacheGet(idA), nullptr);
    PfxBindCacheReaders(m_areas[1]);
    EXPECT_EQ(PfxCacheGet(idA)->szName[0], u'b');

    struct ROW { const char* name; DOCSTATE* hDoc; PFXAREA* pArea; const CHARMAP* pMap; char16_t chStyle; };
    const ROW rows[] = {
        {"back to a", &m_a, m_areas[0], &m_maps[0], u'a'},
        {"a's sub-document shares a's area, with its own map", &m_sub, m_areas[0], &m_maps[2], u'a'},
        {"b again", &m_b, m_areas[1], &m_maps[1], u'b'},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(EngSelectDocument(r.hDoc), nullptr);
        EXPECT_EQ(PfxBoundArea(), r.pArea);
        EXPECT_EQ(g_eng.pfx.context.pCharMap, r.pMap) << "the fifth field holds the current map";
        const PFXCACHEENTRY* e = PfxCacheGet(idA);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->szName[0], r.chStyle);
    }
}

}  // namespace
