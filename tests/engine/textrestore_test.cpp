// textrestore_test.cpp: a context stack entry's text block put back as the current one, with
// the font release of a popped context.
#include "engine/enginetest.h"

#include "engine/fontlists.h"
#include "engine/pfxcontext.h"
#include "support/seamcalls.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/wds/wds.h"

namespace {

// Checks EngRestoreTextStore by staging a current context and stack entry 0, each with its own
// prefix area and font lists, in the global engine state. Each row points the entry at one of the
// two areas, restores it, then compares the context block, the last position notification and the
// list pointers. Those pointers show who owns the font lists afterwards, so a row that moves them
// must refill the entry before the next row runs.
class TextRestore : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_eng.fontSel.curFontDoc = &m_doc;
        m_pCurrent = newPrefixArea();
        m_pOther = newPrefixArea();
        PfxBindCacheReaders(m_pCurrent);
        ASSERT_EQ(EngFontListsCreate(&g_eng.pfx.fonts, m_pCurrent), 1);
        ASSERT_EQ(EngFontListsCreate(&Entry().fonts, m_pOther), 1);
        g_eng.pfxStack.cEntries = 2;
        g_eng.pfx.bEditContext = 0x01;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        EngFontListsFree(&g_eng.pfx.fonts);
        EngFontListsFree(&Entry().fonts);
        // Comes after the entry's lists are freed, because this assignment overwrites the pointers
        // held in entry 0.
        g_eng.pfxStack = PFXCONTEXTSTACK{};
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pCurrent);
        freePrefixArea(m_pOther);
        g_eng.fontSel.curFontDoc = nullptr;
        EngineTest::TearDown();
    }
    static PFXCONTEXT& Entry() { return g_eng.pfxStack.aEntries[0]; }
    COFTDocument m_doc{nullptr, nullptr};
    PFXAREA* m_pCurrent = nullptr;
    PFXAREA* m_pOther = nullptr;
};

TEST_F(TextRestore, TheBlockComesBackUnderFlags12AndOnlyAnotherTextsFontsAreReleased)
{
    struct ROW {
        const char* name;
        bool bSameText;
        BYTE fRelease;
        bool bReleased;
    } rows[] = {
        {"the current text: nothing released", true, 1, false},
        {"another text, release asked: the current fonts go", false, 1, true},
        {"another text, no release", false, 0, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PfxBindCacheReaders(m_pCurrent);
        Entry().context = PFXCTXFIELDS{};
        Entry().context.pArea = row.bSameText ? m_pCurrent : m_pOther;
        Entry().context.aMore[30] = 0x5A5A;   // the block's last word travels too
        const FONTLISTS before = g_eng.pfx.fonts;
        // Taken before the call, since a releasing restore leaves null in the entry's slot.
        const DAMLIST* pEntryList = Entry().fonts.apLists[0];
        EngSeamCallsClear();
        EXPECT_EQ(EngRestoreTextStore(0, row.fRelease), 0);
        EXPECT_EQ(g_eng.pfx.context.pArea, Entry().context.pArea);
        EXPECT_EQ(g_eng.pfx.context.aMore[30], 0x5A5Au);
        EXPECT_EQ(EngSeamLastValue("EngPositionNotify"), LONG(kPfxEditRestoring));
        // Still the value from SetUp, although the last notification carried kPfxEditRestoring.
        EXPECT_EQ(g_eng.pfx.bEditContext, 0x01);
        if (row.bReleased) {
            EXPECT_EQ(g_eng.pfx.fonts.apLists[0], pEntryList);
            // The lists moved rather than being copied; with null here, the two frees in TearDown
            // do not reach the same list.
            EXPECT_EQ(Entry().fonts.apLists[0], nullptr);
            // Give the entry lists again for the rows that follow.
            ASSERT_EQ(EngFontListsCreate(&Entry().fonts, m_pOther), 1);
        } else {
            EXPECT_EQ(g_eng.pfx.fonts.apLists[0], before.apLists[0]);
            EXPECT_EQ(Entry().fonts.apLists[0], pEntryList);
        }
    }
    // The result is 0 for a completed restore too, so it does not tell the two cases apart.
    EXPECT_EQ(EngRestoreTextStore(kPfxStackEntries, 1), 0);   // outside the stack: nothing
}

}  // namespace
