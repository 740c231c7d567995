// refreshstyles_test.cpp: the style refresh over every style of the document.
#include "engine/styledoctest.h"

#include "engine/codes.h"

#include "codes/styseams.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/refreshstyles.h"
#include "support/seamcalls.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using pfxbuild::BYTES;

class RefreshStyles : public StyleDocTest {
protected:
    void SetUp() override
    {
        StyleDocTest::SetUp();
        g_nStySeamStylePass = 0;
        g_eng.pWorkBuffer = m_abWork;
        m_wPlain = Style(0x00, u"Head");
        m_wFollows = Style(0x20, u"Body", m_wPlain);
        m_wOutline = WORD(Add('1', pfxbuild::Outline(0x20, 0, u"List")));
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_eng.pWorkBuffer = nullptr;
        g_eng.pfxStack = PFXCONTEXTSTACK{};
        g_nStySeamStylePass = 0;
        StyleDocTest::TearDown();
    }
    // A kind-2 style with the flag byte given and a little text, naming style wNamed when given
    // (so that it keeps following its definition).
    WORD Style(BYTE bFlags, const std::u16string& name, WORD wNamed = 0)
    {
        BYTES text{'a'};
        if (wNamed != 0) {
            VARCODEDEF def{0xDD, 0x00, kVarFlagHasIds};
            def.pIds = &wNamed;
            def.nIds = 1;
            text = EngVarCodeMake(def);
        }
        BYTES b = pfxbuild::StylePacket(2, 0, name, {text, BYTES{}, BYTES{}, BYTES{}});
        b[27] = bFlags;
        return WORD(Add('0', b));
    }
    static bool Fresh(WORD wId) { return (PfxCacheGet(wId)->bWorkFlags & kPfxWorkStyleFresh) != 0; }
    // A re-evaluated style is written back with its checksum: Evaluated reads whether it was
    // since Forget cleared the cached one.
    static void Forget(WORD wId) { PfxCacheGet(wId)->wHeader = 0; }
    static bool Evaluated(WORD wId) { return PfxCacheGet(wId)->wHeader != 0; }
    static std::vector<std::string> CallsOf(std::initializer_list<const char*> names)
    {
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls()) {
            if (std::find_if(names.begin(), names.end(), [&](const char* p) { return c.pszName == std::string(p); }) !=
                names.end())
                v.emplace_back(c.pszName);
        }
        EngSeamCallsClear();
        return v;
    }

    BYTE m_abWork[16] = {};
    WORD m_wFollows = 0;
    WORD m_wPlain = 0;
    WORD m_wOutline = 0;
};

TEST_F(RefreshStyles, InTheDocumentThePassComesFirstAndStylesThatFollowTheirDefinitionAreRefreshed)
{
    struct ROW {
        const char* name;
        int nPass;
        bool bPushed;       // a context of key 1 is open
        bool bRefreshed;    // the style with flag 0x20 is brought up to date
        std::vector<std::string> calls;
    };
    const ROW rows[] = {
        {"the pass has work of its own", 1, false, false, {"StyBeginStylePass"}},
        {"the pass has nothing to do", 0, false, true, {"StyBeginStylePass"}},
        {"outside the document's context no pass", 1, true, true, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        for (const WORD w : {m_wFollows, m_wPlain, m_wOutline})
            PfxCacheGet(w)->bWorkFlags = 0;
        Forget(m_wFollows);
        g_nStySeamStylePass = r.nPass;
        g_eng.pfxStack = PFXCONTEXTSTACK{};
        if (r.bPushed) {
            g_eng.pfxStack.cEntries = 2;
            g_eng.pfxStack.aEntries[1].bKey = kPfxKeyDefaultTemplate;
        }
        EngRefreshStyles();
        EXPECT_EQ(CallsOf({"StyBeginStylePass"}), r.calls);
        EXPECT_EQ(Fresh(m_wFollows), r.bRefreshed);
        EXPECT_EQ(Evaluated(m_wFollows), r.bRefreshed);
        EXPECT_EQ(g_eng.cUpdateBatch, 0) << "the batch it opened is closed";
        EXPECT_EQ(g_eng.pWorkBuffer, m_abWork) << "the work buffer is put back";
    }
}

TEST_F(RefreshStyles, OnlyStylesNotYetDoneAreRefreshed)
{
    // No style was decoded before: the refresh finds them all.
    Forget(m_wFollows);
    Forget(m_wPlain);
    EngRefreshStyles();
    EXPECT_TRUE(Fresh(m_wFollows));
    EXPECT_TRUE(Evaluated(m_wFollows));
    EXPECT_TRUE(Fresh(m_wPlain));
    EXPECT_FALSE(Evaluated(m_wPlain)) << "marked done by the reset, not re-evaluated";
    // A second refresh re-evaluates the style that follows its definition again.
    Forget(m_wFollows);
    EngRefreshStyles();
    EXPECT_TRUE(Evaluated(m_wFollows));
    EXPECT_FALSE(Evaluated(m_wPlain));
}

// A sub-document that takes its styles from its parent refreshes them in the parent.
class RefreshStylesSubDoc : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        g_nStySeamStylePass = 0;
        m_hParent = Create();
        ASSERT_NE(m_hParent, nullptr);
        ASSERT_EQ(EngSelectDocument(m_hParent), &g_eng.doc);
        PFXAREA* pArea = PfxBoundArea();
        ASSERT_NE(pArea, nullptr);
        // Body names Head, so it follows its definition: every refresh re-evaluates it.
        const BYTES head = pfxbuild::StylePacket(2, 0, u"Head", {BYTES{'a'}, BYTES{}, BYTES{}, BYTES{}});
        const WORD wHead = WORD(newPrefix(pArea, '0', 0, 0));
        ASSERT_EQ(writePrefixData(pArea, wHead, 0, head.data(), LONG(head.size())), LONG(head.size()));
        VARCODEDEF def{0xDD, 0x00, kVarFlagHasIds};
        def.pIds = &wHead;
        def.nIds = 1;
        BYTES b = pfxbuild::StylePacket(2, 0, u"Body", {EngVarCodeMake(def), BYTES{}, BYTES{}, BYTES{}});
        b[27] = 0x20;
        m_wStyle = WORD(newPrefix(pArea, '0', 0, 0));
        ASSERT_NE(m_wStyle, 0);
        ASSERT_EQ(writePrefixData(pArea, m_wStyle, 0, b.data(), LONG(b.size())), LONG(b.size()));
    }
    void TearDown() override
    {
        g_nStySeamStylePass = 0;
        DocTest::TearDown();
    }
    DOCSTATE* m_hParent = nullptr;
    WORD m_wStyle = 0;
};

TEST_F(RefreshStylesSubDoc, TheParentsStylesAreRefreshedInTheParentAndTheSubDocumentIsCurrentAgain)
{
    constexpr BYTE kParentStyles = 0x04;
    struct ROW {
        const char* name;
        BYTE bDocFlags;
        bool bParentFails;      // the parent cannot be selected (no prefix block)
        int cPasses;            // style passes begun: one more in the parent
        size_t cRefreshed;      // styles re-evaluated
        WORD wOpenStyle;        // the open style afterwards
    };
    const ROW rows[] = {
        {"its own styles", 0, false, 1, 1, 9},
        {"its parent's styles", kParentStyles, false, 2, 1, 0},
        {"a parent that cannot be selected", kParentStyles, true, 1, 0, 0},
    };
    WORD wText = 20;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(EngSelectDocument(m_hParent), &g_eng.doc);
        DOCSTATE* hSub = MakeSubDoc(wText++, r.bDocFlags);
        ASSERT_NE(hSub, nullptr);
        ASSERT_EQ(EngSelectDocument(hSub), &g_eng.doc);
        DOCPFXSTATE* const pHome = m_hParent->pPfxHome;
        if (r.bParentFails)
            m_hParent->pPfxHome = nullptr;
        g_eng.wOpenStyle = 9;
        EngSeamCallsClear();
        if (PFXCACHEENTRY* e = PfxCacheGet(m_wStyle); e != nullptr)
            e->wHeader = 0;   // a re-evaluated style is written back with its checksum
        EngRefreshStyles();
        m_hParent->pPfxHome = pHome;
        // The sub-document is current again and its saved style positions were used up: its
        // record keeps no pointer to them, which a later selection would read after the free.
        EXPECT_EQ(g_eng.hDocCurrent, hSub);
        EXPECT_EQ(hSub->pStylePositions, nullptr);
        size_t cPasses = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            cPasses += std::string(c.pszName) == "StyBeginStylePass";
        ASSERT_EQ(EngSelectDocument(m_hParent), &g_eng.doc);
        const size_t cRefreshed = PfxCacheGet(m_wStyle)->wHeader != 0 ? 1 : 0;
        ASSERT_EQ(EngSelectDocument(hSub), &g_eng.doc);
        EngSeamCallsClear();
        EXPECT_EQ(cPasses, size_t(r.cPasses));
        EXPECT_EQ(cRefreshed, r.cRefreshed);
        EXPECT_EQ(g_eng.hDocCurrent, hSub) << "the sub-document is current again";
        EXPECT_EQ(g_eng.wOpenStyle, r.wOpenStyle);
        EXPECT_EQ(g_eng.cUpdateBatch, 0) << "every batch opened is closed";
    }
}

}  // namespace
