// outlinebarplace_test.cpp: in the started program the bar shown follows the paragraph the
// insertion point is in. A list item shows the Outline bar wherever in it the insertion point
// lands: at its start, inside its text, and at its end behind the off code that closed its level
// style at Enter; a body paragraph shows the Text bar. Before, the insertion point behind a closed
// item's off code showed the Text bar.
#include "e2e/startedpane.h"

#include "core/ctxchange.h"
#include "engine/engstate.h"
#include "format/fonts/editcontext.h"
#include "platform/win/input.h"
#include "support/liststate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr WORD kCtxText = 0;
constexpr WORD kCtxOutline = 8;

class OutlineBarPlace : public StartedPane {
protected:
    void SetUp() override
    {
        StartedPane::SetUp();
        m_bAutoFlags2 = g_eng.bAutoFlags2;
        g_eng.bAutoFlags2 |= kEngAuto2QuickBullets;
        TestResetListState();
    }
    void TearDown() override
    {
        g_eng.bAutoFlags2 = m_bAutoFlags2;
        TestResetListState();
        StartedPane::TearDown();
    }
    // Keys as the keyboard sends them, the program idle after each: '\t' Tab, '\n' Enter.
    void Type(const char* psz)
    {
        for (const char* p = psz; *p != '\0'; ++p) {
            if (*p == '\t')
                InputKeyPress(VK_TAB);
            else if (*p == '\n')
                InputKeyPress(VK_RETURN);
            else
                InputTypeText(std::string(1, *p).c_str());
            Idle();
        }
    }
    void Keys(const std::vector<UINT>& keys)
    {
        for (const UINT uVk : keys) {
            InputKeyPress(uVk);
            Idle();
        }
    }
    static WORD ContextHere()
    {
        WORD wCode = 0;
        return FmtGetEditContext(&wCode);
    }

private:
    BYTE m_bAutoFlags2 = 0;
};

TEST_F(OutlineBarPlace, TheBarFollowsTheParagraphNotTheSideOfAnOffCode)
{
    Type("Intro\n1.\tApples\nPears\n");
    // The empty item Enter left ends the list: Backspace takes its number, and a body paragraph
    // follows the items.
    InputKeyPress(VK_BACK);
    Type("Outro");
    struct PLACE {
        const char* name;
        std::vector<UINT> keys;   // from the end of the text
        WORD wContext;
    } places[] = {
        {"the body paragraph after the list", {}, kCtxText},
        {"the second item's end, behind its off code", {VK_UP, VK_END}, kCtxOutline},
        {"inside the second item", {VK_LEFT, VK_LEFT}, kCtxOutline},
        {"the first item's end, behind its off code", {VK_UP, VK_END}, kCtxOutline},
        {"the first item's start", {VK_HOME}, kCtxOutline},
        {"the body paragraph before the list", {VK_UP, VK_END}, kCtxText},
        {"the first item's end again, from below", {VK_DOWN, VK_DOWN, VK_UP, VK_END}, kCtxOutline},
        {"the body paragraph after the list again", {VK_DOWN, VK_DOWN, VK_END}, kCtxText},
    };
    for (const PLACE& p : places) {
        SCOPED_TRACE(p.name);
        Keys(p.keys);
        EXPECT_EQ(ContextHere(), p.wContext);
        EXPECT_EQ(g_appContext.wBarKind, p.wContext) << "the bar shown";
    }
}

}  // namespace
