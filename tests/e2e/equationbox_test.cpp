// equationbox_test.cpp: an equation box made by the user: Insert > Equation makes the box at the
// insertion point with its equation open for typing, what is typed goes into the equation, and
// closing it lays the equation out: the box holds the source text, takes its size from the
// layout and draws the equation inside its rectangle on the page.
#include "e2etest.h"
#include "packettext.h"

#include "boxes/content/equation/eqncontent.h"
#include "boxes/draw/boxwork.h"
#include "boxes/model/boxattrs.h"
#include "boxes/model/boxlist.h"
#include "boxes/model/boxlistops.h"
#include "boxes/edit/editcycle.h"
#include "cmdnumbers.h"
#include "docwnd/contextmenu.h"
#include "display/lines/dspbox.h"
#include "engine/engstate.h"
#include "menutest.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/winuser.h"

#include <string>
#include <vector>

namespace {

constexpr UINT kEqnTestDocumentMenu = 24;

class EquationBox : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Typed("Text before the equation: "), 0);
        m_hMain = g_eng.hDocCurrent;
        ASSERT_EQ(Command("PosDocBottom"), 0);
    }
    // Insert > Equation (the command of the document menu's item), the typed source, and the
    // equation closed as the user closes it (the Close item of the context menu).
    void MakeEquation(const char* pszSource)
    {
        const HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kEqnTestDocumentMenu));
        ASSERT_NE(hMenu, nullptr);
        ASSERT_TRUE(E2EMenuHolds(hMenu, kCmdEquationCreate)) << "the Insert menu offers the equation";
        (void)DestroyMenu(hMenu);
        ASSERT_EQ(TestSendCommandNumber(kCmdEquationCreate), 0);
        ASSERT_NE(g_eng.hDocCurrent, m_hMain) << "the user is in the equation";
        EXPECT_EQ(g_eng.doc.wContextKind, kEqnEditContext);
        ASSERT_EQ(EqnEditorIsCurrent(), 1) << "the equation is open for editing";
        ASSERT_EQ(Typed(pszSource), 0) << "typing goes into the equation";
        VwCloseSubdocFromMenu();
        ASSERT_EQ(g_eng.hDocCurrent, m_hMain) << "back in the text";
        EXPECT_EQ(EqnEditorIsCurrent(), 0);
    }
    static const EQNCONTENT* Record()
    {
        const BOXINST* const* ppBox = BoxFindByNumber(0);
        if (ppBox == nullptr || *ppBox == nullptr || (*ppBox)->working.content.bType != kBoxCtEquation)
            return nullptr;
        return (*ppBox)->working.content.pEqn;
    }
    static DSPBOX* Entry(DWORD i) { return static_cast<DSPBOX*>(DAMlock(&g_eng.doc.aLists[kDspListBoxes], i)); }
    // The one box's entry on the first page, the document formatted and drawn.
    const DSPBOX* DrawnEntry()
    {
        FormatDocument();
        const DSPPAGE* pPage = PageRecord(0);
        if (pPage == nullptr || pPage->boxCount != 1)
            return nullptr;
        m_pic->Draw(kVwViewPage);
        return Entry(pPage->firstBox);
    }
    DOCSTATE* m_hMain = nullptr;
};

// The main road: made, typed, closed. The box holds the typed source in its text packet and the
// laid-out form in its display packet, its content is as large as the layout measured, and the
// page draws the equation's characters inside the box's rectangle.
TEST_F(EquationBox, MadeTypedAndClosedTheBoxDrawsItsEquation)
{
    MakeEquation("x+1");
    const EQNCONTENT* pRec = Record();
    ASSERT_NE(pRec, nullptr) << "an equation box was made";
    ASSERT_TRUE(EqnContentHasEquation(*pRec));
    EXPECT_EQ(E2EPacketSource(pRec->wTextId), "x+1") << "the box holds the typed source";
    const std::vector<BYTE> display = E2EPacketBytes(pRec->wDisplayId);
    ASSERT_GE(display.size(), 2u);
    EXPECT_EQ(WdsGetU16(display.data()), 3) << "the display form is the laid-out line of three characters";

    const DSPBOX* pEntry = DrawnEntry();
    ASSERT_NE(pEntry, nullptr) << "the box stands on its page";
    m_pic->Save("equationbox");
    const BOXWORKREC* pWork = BoxWorkRecord(pEntry);
    ASSERT_NE(pWork, nullptr);
    ASSERT_EQ(pWork->content.bType, kBoxCtEquation);
    ASSERT_NE(pWork->content.pEqn, nullptr);
    const EQNCONTENT& drawn = *pWork->content.pEqn;
    EXPECT_GT(drawn.wWidth, 0) << "laid out";
    EXPECT_EQ(LONG(pWork->content.rc.cx), LONG(drawn.wWidth)) << "the content is as wide as the layout";
    EXPECT_EQ(LONG(pWork->content.rc.cy), LONG(drawn.wHeight)) << "and as high";
    EXPECT_LT(pEntry->height, 1440) << "the box is as high as its equation, not the page";
    EXPECT_GT(pEntry->x, 1000) << "in the line where it was made, after the text typed before it";

    // The equation's characters are drawn in the box, beside the page's own text.
    const POINT o = m_pic->PageOrigin();
    const RECT rc{o.x + pEntry->x, o.y + pEntry->y, o.x + pEntry->x + pEntry->width, o.y + pEntry->y + pEntry->height};
    EXPECT_NE(m_pic->Text().find("Text before the equation:"), std::string::npos);
    EXPECT_GT(m_pic->Ink(rc.left, rc.top, rc.right, rc.bottom), 10) << "the equation's ink in its box";
}

// A longer equation makes a wider box: each box's size comes from the layout of what was typed
// into it.
TEST_F(EquationBox, EachBoxIsAsWideAsItsTypedEquation)
{
    MakeEquation("x+1");
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed(" and "), 0);
    MakeEquation("x+1=y+2");
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->boxCount, 2) << "both boxes stand on the page";
    LONG alWidth[2] = {};
    LONG alLaidOut[2] = {};
    for (WORD i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const BOXINST* const* ppBox = BoxFindByNumber(i);
        ASSERT_TRUE(ppBox != nullptr && *ppBox != nullptr);
        const EQNCONTENT* pRec = (*ppBox)->working.content.pEqn;
        ASSERT_NE(pRec, nullptr);
        alLaidOut[i] = pRec->wWidth;
        const DSPBOX* pEntry = Entry(pPage->firstBox + i);
        ASSERT_NE(pEntry, nullptr);
        alWidth[i] = pEntry->width;
    }
    EXPECT_EQ(E2EPacketSource(BoxFindByNumber(1)[0]->working.content.pEqn->wTextId), "x+1=y+2");
    EXPECT_GT(alLaidOut[1], alLaidOut[0]) << "the longer equation is laid out wider";
    EXPECT_EQ(alWidth[1] - alWidth[0], alLaidOut[1] - alLaidOut[0]) << "its box is wider by as much";
}

// Undo right after Insert > Equation takes the equation's box back, not the text typed before it.
TEST_F(EquationBox, UndoTakesBackTheEquationFirstThenTheTyping)
{
    MakeEquation("x+1");
    if (HasFatalFailure())
        return;
    ExpectBoxUndoneBeforeTheTyping("Textbeforetheequation:");
}

}  // namespace
