// outlinecmds_test.cpp: OutlineStyleSelect: a known outline style inserts its definition code, an
// unknown one queues its notices.
#include "format/handlers/handlertest.h"

#include "core/token.h"
#include "engine/codeat.h"
#include "engine/deletion.h"
#include "engine/outlineselseams.h"
#include "engine/pfxbuild.h"
#include "engine/pfxcontext.h"
#include "format/interp/outlinecmds.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"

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
    // The outline definition codes of the text, each as its definition's id << 8 and 1 for a code
    // that starts an outline (kind 0), 0 for one that continues it (kind 7); the code must have
    // the layout every reader takes (ten ids, 40 data bytes).
    static std::vector<LONG> Inserted()
    {
        std::vector<LONG> v;
        const DWORD dwHere = EngTextCursorOffset();
        EngTextMoveRawTo(0);
        while (!EngTextCursorAtEnd()) {
            VARCODEVIEW c{};
            if (EngVarCodeAtCursor(&c) && c.bGroup == 0xD3 && c.bSubgroup == 0x0E) {
                EXPECT_EQ(c.nIds, 10u);
                EXPECT_EQ(c.cbData, 40u);
                const BYTE bKind = c.bFlags & 0x07;
                EXPECT_TRUE(bKind == 0 || bKind == 7);
                v.push_back(LONG(c.nIds != 0 ? WdsGetU16(c.pIds) : 0) << 8 | (bKind == 0 ? 1 : 0));
            }
            if (EngTextSkipCode() == 0)
                break;
        }
        EngTextMoveRawTo(dwHere);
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
        // A fresh text, formatted from its start: a definition equal to one in force would go
        // as redundant.
        FmtStateReset();
        MakeAt({Ch("ab")}, 1);
        CQMToken token(0x0243);
        ASSERT_EQ(token.SetParamCount(r.lSecond < 0 ? 1 : 2), 1);
        ASSERT_NE(token.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"legal")), 0);
        if (r.lSecond >= 0)
            (void)token.SetParamInteger(1, r.lSecond);
        g_eng.wCurOutline = 0;
        EXPECT_EQ(OutlineStyleSelect(&token), 0);
        EXPECT_EQ(Inserted(), std::vector<LONG>{LONG(wId) << 8 | r.bFlag});
        // The formatter has passed the new code: its outline is the one in force for the commands
        // that follow (a paragraph number).
        EXPECT_EQ(g_eng.wCurOutline, wId);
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
        MakeAt({Ch("ab")}, 1);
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
