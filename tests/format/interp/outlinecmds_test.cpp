// outlinecmds_test.cpp: OutlineStyleSelect: a known outline style inserts its definition, an
// unknown one queues its notices.
#include "format/handlers/handlertest.h"

#include "core/token.h"
#include "engine/outlineselseams.h"
#include "engine/pfxbuild.h"
#include "engine/pfxcontext.h"
#include "format/interp/outlinecmds.h"
#include "format/notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OutlineSelect : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        m_pSaved = g_eng.pfx.pArea;
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        PfxBindCacheReaders(m_pArea);
        g_engOutlineSel = ENGOUTLINESELSEAMS{};
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        }
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        PfxBindCacheReaders(nullptr);
        g_eng.pfx.pArea = m_pSaved;
        freePrefixArea(m_pArea);
        HandlerTest::TearDown();
    }
    WORD AddOutline(const std::u16string& name)
    {
        const pfxbuild::BYTES b = pfxbuild::Outline(0, 0, name);
        const DWORD id = newPrefix(m_pArea, '1', 0, LONG(b.size()));
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, b.data(), LONG(b.size())), LONG(b.size()));
        return WORD(id);
    }
    static std::vector<WORD> Notices()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), w);
        return v;
    }
    static std::vector<LONG> Inserted()
    {
        std::vector<LONG> v;
        for (const SEAMCALL& c : EngSeamCalls()) {
            if (std::string(c.pszName) == "EngInsertOutlineDefinition")
                v.push_back(c.lValue);
        }
        return v;
    }
    PFXAREA* m_pSaved = nullptr;
    PFXAREA* m_pArea = nullptr;
};

TEST_F(OutlineSelect, AKnownStyleInsertsItsDefinition)
{
    const WORD wId = AddOutline(u"Legal");
    struct Row {
        const char* name;
        LONG lSecond;          // -1: no second parameter
        BYTE bFlag;
    } rows[] = {{"starts numbering", -1, 1}, {"a second parameter of 0", 0, 1}, {"a nonzero second", 3, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EngSeamCallsClear();
        CQMToken token(0x0243);
        ASSERT_EQ(token.SetParamCount(r.lSecond < 0 ? 1 : 2), 1);
        ASSERT_NE(token.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"legal")), 0);
        if (r.lSecond >= 0)
            (void)token.SetParamInteger(1, r.lSecond);
        EXPECT_EQ(OutlineStyleSelect(&token), 0);
        EXPECT_EQ(Inserted(), std::vector<LONG>{LONG(wId) << 8 | r.bFlag});
        EXPECT_TRUE(Notices().empty());
    }
}

TEST_F(OutlineSelect, AnUnknownStyleQueuesItsNoticesAndInsertsNothing)
{
    struct Row {
        const char* name;
        int iLibrary;
        std::vector<WORD> notices;
    } rows[] = {
        {"fetched but still unknown", 0, {0x5002}},
        {"the library fetch failed too", 7, {0x5002, 0x5002}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EngSeamCallsClear();
        g_engOutlineSel.iLibrary = r.iLibrary;
        CQMToken token(0x0243);
        ASSERT_EQ(token.SetParamCount(1), 1);
        ASSERT_NE(token.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Missing")), 0);
        EXPECT_EQ(OutlineStyleSelect(&token), 0);
        EXPECT_TRUE(Inserted().empty());
        EXPECT_EQ(Notices(), r.notices);
    }
}

} // namespace
