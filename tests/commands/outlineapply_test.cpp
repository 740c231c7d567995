// outlineapply_test.cpp: OutlineApply at the cursor (the tab-set code, the tokens it sends) and
// over a selection.
#include "cmdnumbers.h"
#include "engine/instest.h"

#include "commands/outlinestylearea.h"
#include "core/dispatch.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/markers.h"
#include "commands/outlineapply.h"
#include "support/seamcalls.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// What the two sent commands carried: the number, then the parameter (an integer, or -1 for a
// text, which goes into g_sentName).
std::vector<std::pair<WORD, LONG>> g_sent;
std::u16string g_sentName;

int RecordSent(CQMToken* pToken)
{
    LONG l = 0;
    if (pToken->m_cParams > 0 && pToken->ParamIsString(0)) {
        l = -1;
        g_sentName = reinterpret_cast<const char16_t*>(pToken->ParamPointer(0));
    } else if (pToken->m_cParams > 0) {
        l = pToken->ParamValue(0);
    }
    g_sent.emplace_back(pToken->m_wNumber, l);
    return 0;
}

class OutlineApplyTest : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        m_pStyles = std::make_unique<OutlineStyleArea>(std::initializer_list<const char16_t*>{u"Legal"});
        g_sent.clear();
        g_sentName.clear();
        g_eng.doc.bPfxChange = 0;
    }
    void TearDown() override
    {
        m_pStyles.reset();
        InsTest::TearDown();
    }
    std::unique_ptr<OutlineStyleArea> m_pStyles;
    // OutlineApply with OutlineName, SysOrUser, SystemStyleId, CreateOrResume, Prompt, TabEvery.
    static int Apply(const std::u16string& name, LONG lSys, LONG lNumber, LONG lCreate, LONG lTabs)
    {
        CTokTestHandler select(kCmdOutlineStyleSelect, RecordSent);
        CTokTestHandler number(kCmdOutlineParagraphNumber, RecordSent);
        CQMToken tok(0x0424);
        tok.SetParamCount(6);
        tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
        tok.SetParamInteger(1, lSys);
        tok.SetParamInteger(2, lNumber);
        tok.SetParamInteger(3, lCreate);
        tok.SetParamInteger(4, 0);
        if (lTabs >= 0)
            tok.SetParamMeasure(5, lTabs);
        return OutlineApply(&tok);
    }
};

TEST(TabSetEvery, StopsAtEveryMultipleBelowTheLimitAtMostForty)
{
    const std::vector<BYTE> b = EngTabSetEvery(600);
    ASSERT_GE(b.size(), 5u);
    EXPECT_EQ((std::vector<BYTE>(b.begin(), b.begin() + 5)), (std::vector<BYTE>{0, 1, 0, 0, 40}));
    EXPECT_EQ(b.size(), 5u + 3 * 40);
    EXPECT_EQ((std::vector<BYTE>(b.begin() + 5, b.begin() + 11)), (std::vector<BYTE>{0, 0x58, 0x02, 0, 0xB0, 0x04}))
        << "600, then 1200";
    const std::vector<BYTE> wide = EngTabSetEvery(30000);
    EXPECT_EQ(wide[4], 2) << "30000 and 60000; 90000 passes 0xFFFF";
    EXPECT_EQ(EngTabSetEvery(0)[4], 0);
}

TEST_F(OutlineApplyTest, AtTheCursorTabsThenSelectAndNumber)
{
    Make({Ch("a"), Ch("b")}, 1);
    ASSERT_EQ(Apply(u"Legal", 0, 0, 0, 30000), 0);
    BYTES data = {0, 1, 0, 0, 2, 0, 0x30, 0x75, 0, 0x60, 0xEA};
    // A tab-set code is a paragraph code: the code writer puts it at the paragraph's start.
    ExpectText({W(0x04D3, 0, data), Ch("a"), Ch("b")});
    EXPECT_EQ(g_sent, (std::vector<std::pair<WORD, LONG>>{{kCmdOutlineStyleSelect, -1}, {kCmdOutlineParagraphNumber, 0}}));
    EXPECT_EQ(g_sentName, u"Legal") << "by name";

    // By number with SysOrUser; no TabEvery, no tab-set code.
    g_sent.clear();
    Make({Ch("a")}, 0);
    g_eng.doc.bPfxChange = 0;
    ASSERT_EQ(Apply(u"", 1, 49, 0, -1), 0);
    ExpectText({Ch("a")});
    EXPECT_EQ(g_sent, (std::vector<std::pair<WORD, LONG>>{{kCmdOutlineStyleSelect, 49}, {kCmdOutlineParagraphNumber, 0}}));
    EXPECT_EQ(g_eng.doc.bPfxChange & kEngPfxStylesChanged, kEngPfxStylesChanged) << "the system definition was added";
    WCHAR16 wz49[2] = {};
    PfxPackedName(49, wz49);
    EXPECT_NE(PfxFindFontByName(wz49), 0);

    // A definition that cannot be resolved sends nothing.
    g_sent.clear();
    EXPECT_EQ(Apply(u"None", 0, 0, 0, 600), kTokFailed) << "no outline style of the name";
    EXPECT_TRUE(g_sent.empty());
    ExpectText({Ch("a")});
}

// Over a selection the definition goes in at its paragraph's start and the paragraph is
// numbered, whichever end the anchor is; the selection ends at its first end.
TEST_F(OutlineApplyTest, OverASelectionItsEndsInOrder)
{
    for (const bool bAnchorFirst : {true, false}) {
        SCOPED_TRACE(bAnchorFirst ? "anchor before the cursor" : "anchor after the cursor");
        // The anchor four bytes away from the cursor.
        Make({Ch("a"), Ch("b"), Ch("c"), Ch("d"), Ch("e"), Ch("f")}, bAnchorFirst ? 1 : 5);
        const BYTE cInUse = g_eng.pfx.marks.cInUse;
        g_eng.doc.hSelAnchor = EngMarkSave();
        ASSERT_EQ(bAnchorFirst ? EngTextMoveForward(4) : EngTextMoveBack(4), 0);
        g_eng.doc.wSelection = 1;
        g_sent.clear();
        g_sentName.clear();
        ASSERT_EQ(Apply(u"Legal", 0, 0, 0, 600), 0);
        EXPECT_EQ(g_sent, (std::vector<std::pair<WORD, LONG>>{{kCmdOutlineStyleSelect, -1}, {kCmdOutlineParagraphNumber, 0}}));
        EXPECT_EQ(g_sentName, u"Legal");
        ExpectText({Ch("abcdef")});
        EXPECT_EQ(EngTextCursorOffset(), 1u) << "at the selection's first end";
        EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection ended";
        if (g_eng.doc.hSelAnchor != kEngMarkNone)
            EngMarkFree(g_eng.doc.hSelAnchor);
        g_eng.doc.hSelAnchor = kEngMarkNone;
        EXPECT_EQ(g_eng.pfx.marks.cInUse, cInUse) << "the markers are freed";
    }
}

}  // namespace
