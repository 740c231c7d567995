// boxhandles_test.cpp: a text box selected with a click, as a user meets it: the pointer shows
// the sizing cursor of each handle and the box's own over its body, dragging a handle sizes the
// box and dragging its body moves it, within its page's area; the page lays the box out at its
// new size and place, and Undo takes the change back. A box dragged onto another page lands there.
#include "e2etest.h"

#include "boxes/edit/editcycle.h"
#include "boxes/edit/lookup.h"
#include "boxes/groups/groups.h"
#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "docwnd/boxhit.h"
#include "docwnd/hittest.h"
#include "docwnd/mouse.h"
#include "engine/pagefind.h"
#include "engine/textstore.h"
#include "graphics/boxdrag.h"
#include "graphics/boxend.h"
#include "graphics/boxgroupcmds.h"
#include "graphics/boxselect.h"
#include "graphics/mouseseams.h"
#include "graphics/seams.h"
#include "platform/win/cursor.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/winuser.h"
#include "support/namedcommands.h"
#include "display/dspstate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr WORD kBoxHandlesHardPage = 0x0056;   // the hard page break
constexpr WORD kIdcArrow = 32512, kIdcNwse = 32642, kIdcNesw = 32643, kIdcWe = 32644, kIdcNs = 32645;

class BoxHandles : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Typed("Text before the box.|"), 0);
        ASSERT_EQ(Command("TextBoxCreate"), 0);
        ASSERT_EQ(Typed("Inside"), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(GfxEndBoxEditing(), 0);
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        m_box = Entry();
        ASSERT_GT(m_box.width, 0);
        ASSERT_GT(m_box.height, 0);
        Select();
    }
    void TearDown() override
    {
        GfxEndBoxPress();
        GfxEndImageEditMode();
        EndToEnd::TearDown();
    }
    // The box's entry on the first page (the first page stands at the point space's origin).
    static DSPBOX Entry()
    {
        DSPBOX box{};
        EXPECT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 0, &box), 0) << "the box stands on its page";
        return box;
    }
    // The box entries standing on the first page.
    static DWORD BoxesOnFirstPage()
    {
        DAMLIST& l = g_eng.doc.aLists[kDspListBoxes];
        DWORD n = 0;
        for (DWORD i = 0; i < l.cRecords; ++i) {
            DSPBOX box{};
            if (DAMcopy(&l, i, &box) != 0 && box.pageId == 0 && box.kind != kDbSkipKind)
                ++n;
        }
        return n;
    }
    // The entries standing on the page of id wPageId.
    static DWORD BoxesOnPage(WORD wPageId)
    {
        DAMLIST& l = g_eng.doc.aLists[kDspListBoxes];
        DWORD n = 0;
        for (DWORD i = 0; i < l.cRecords; ++i) {
            DSPBOX box{};
            if (DAMcopy(&l, i, &box) != 0 && box.pageId == wPageId && box.kind != kDbSkipKind)
                ++n;
        }
        return n;
    }
    // A click on the box's middle selects it.
    void Select()
    {
        GfxSelectBoxAt(1, m_box.x + m_box.width / 2, m_box.y + m_box.height / 2);
        ASSERT_NE(g_gfxSel.pSelected, nullptr) << "the hit test's record of the selected box is filled";
    }
    // The box state and the cursor the hover over (x, y) shows.
    static std::pair<WORD, HCURSOR> Hover(LONG x, LONG y)
    {
        TOKENPARAM cells[2];
        (void)cells[0].SetInteger(x, 0);
        (void)cells[1].SetInteger(y, 0);
        (void)SetCursor(nullptr);
        const WORD w = VwBoxHitTest(cells, *g_gfxSel.pSelected, 0);
        return {w, GetCursor()};
    }
    // A press at (x, y) and the pointer dragged by (dx, dy) in cSteps steps, the button held.
    static void DragHeld(LONG x, LONG y, LONG dx, LONG dy, int cSteps, BOOL fShift = FALSE)
    {
        ASSERT_TRUE(GfxBeginBoxPress(nullptr, x, y)) << "the press is on the selected box";
        for (int i = 1; i <= cSteps; ++i) {
            ASSERT_TRUE(GfxDragStep(x + dx * i / cSteps, y + dy * i / cSteps, fShift));
            if (GfxBoxDragRuns())
                g_vwMouse.buttonFlags |= kVwBtnBoxDrag;
        }
    }
    // A press at (x, y), the pointer dragged by (dx, dy) in steps, and the release.
    void Drag(LONG x, LONG y, LONG dx, LONG dy, BOOL fShift = FALSE)
    {
        DragHeld(x, y, dx, dy, 4, fShift);
        if (HasFatalFailure())
            return;
        VwCommitBoxDrag();
        EXPECT_FALSE(g_gfxBoxDrag.fArmed);
        FormatDocument();
        m_pic->Draw(kVwViewPage);
    }
    // Text after the boxes, a hard page break and a second page's text, laid out and drawn.
    void AddSecondPage(const char* pszFirstPageText)
    {
        ASSERT_EQ(Typed(pszFirstPageText), 0);
        ASSERT_EQ(TestSendCommandNumber(kBoxHandlesHardPage), 0);
        ASSERT_EQ(Typed("The second page's text.|And a second line of it."), 0);
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        ASSERT_GE(g_eng.doc.aLists[kDspListPages].cRecords, 2u);
    }
    // A second text box, in a paragraph after the first box's.
    void AddSecondBox()
    {
        GfxEndImageEditMode();
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(Typed("|A second paragraph with a box.|"), 0);
        ASSERT_EQ(Command("TextBoxCreate"), 0);
        ASSERT_EQ(Typed("Second"), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(GfxEndBoxEditing(), 0);
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        DSPBOX first{}, second{};
        ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 0, &first), 0);
        ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 1, &second), 0) << "the second box stands on the page";
        ASSERT_GT(second.width, 0);
        ASSERT_NE(first.y, second.y) << "the boxes stand apart";
    }
    // The second box added, both boxes' entries read, the first selected and the second added
    // to the selection with Shift and a click.
    void SelectBothBoxes(DSPBOX* pFirst, DSPBOX* pSecond)
    {
        AddSecondBox();
        if (HasFatalFailure())
            return;
        ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 0, pFirst), 0);
        ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 1, pSecond), 0);
        GfxSelectBoxAt(1, pFirst->x + pFirst->width / 2, pFirst->y + pFirst->height / 2);
        GfxAddBoxToSelection(2, pSecond->x + pSecond->width / 2, pSecond->y + pSecond->height / 2);
    }
    // The selected box's middle dragged by (dx, dy) and released; the two boxes' entries after it.
    void DragSelectedBy(LONG dx, LONG dy, DSPBOX* pFirst, DSPBOX* pSecond)
    {
        const RECT r = g_gfxBoxSelect.rcDoc;
        Drag((r.left + r.right) / 2, (r.top + r.bottom) / 2, dx, dy);
        ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 0, pFirst), 0);
        ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 1, pSecond), 0);
    }
    // The group ids in box wNumber's group list (its number from 0), innermost first: the box
    // its code names, as an edit of it opens it.
    static std::vector<WORD> GroupsOf(WORD wNumber)
    {
        std::vector<WORD> ids;
        const DWORD dwCursor = EngTextCursorOffset();
        const BOXINST* pBox = BoxAtNumber(wNumber);
        EngTextMoveRawTo(dwCursor);
        if (pBox == nullptr)
            return ids;
        for (const BOXGROUPENTRY& e : pBox->working.groupList.entries)
            ids.push_back(e.wGroupId);
        return ids;
    }
    // The member count a group packet records; -1 when the packet is not a group's.
    static int MembersOf(WORD wGroup)
    {
        PFXAREA* pArea = g_eng.pfx.pArea;
        BYTE ab[2] = {0, 0};
        if (pArea == nullptr || getPrefixType(pArea, wGroup) != kBoxGroupPacketType || readPrefixData(pArea, wGroup, 0, ab, 2) != 2)
            return -1;
        return ab[0] | ab[1] << 8;
    }
    DSPBOX m_box{};
};

// Each handle shows its sizing cursor, the text box's body the arrow, a point beside the frame
// leaves the cursor alone and answers outside.
TEST_F(BoxHandles, EachHandleShowsItsSizingCursor)
{
    const LONG px = VwPixelH(), pv = VwPixelV();
    const RECT& r = g_gfxBoxSelect.rcDoc;
    // The handles stand in the frame grown by 11 pixels; 2 pixels in from its corners and sides.
    const LONG l = r.left - 11 * px + 2 * px, t = r.top - 11 * pv + 2 * pv;
    const LONG rr = r.right + 11 * px - 2 * px, b = r.bottom + 11 * pv - 2 * pv;
    const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const struct {
        const char* name;
        LONG x, y;
        WORD wState;
        WORD wCursor;
    } rows[] = {
        {"top-left", l, t, 3, kIdcNwse},
        {"top-right", rr, t, 2, kIdcNesw},
        {"bottom-right", rr, b, 1, kIdcNwse},
        {"bottom-left", l, b, 0, kIdcNesw},
        {"left middle", l, cy, 4, kIdcWe},
        {"right middle", rr, cy, 5, kIdcWe},
        {"bottom middle", cx, b, 6, kIdcNs},
        {"top middle", cx, t, 7, kIdcNs},
        {"the text box's body", cx, cy, kVwBoxContent, kIdcArrow},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [wState, hCursor] = Hover(row.x, row.y);
        EXPECT_EQ(wState, row.wState);
        EXPECT_EQ(hCursor, LoadCursorA(nullptr, MAKEINTRESOURCEA(row.wCursor)));
    }
    // Beside the frame: outside, the cursor left as it was.
    const auto [wState, hCursor] = Hover(r.right + 40 * px, cy);
    EXPECT_EQ(wState, kVwBoxOutside);
    EXPECT_EQ(hCursor, nullptr);
    // Once the box is left, the hit test has no selected box to answer for.
    GfxEndImageEditMode();
    EXPECT_EQ(g_gfxSel.pSelected, nullptr);
}

// Dragging the left side's handle widens the box by the drag, the bottom side's makes it
// taller; the page lays the box out at its new size where it stood, and Undo takes each back.
TEST_F(BoxHandles, DraggingASideHandleSizesTheBoxAndUndoTakesItBack)
{
    const LONG px = VwPixelH(), pv = VwPixelV();
    const RECT r = g_gfxBoxSelect.rcDoc;
    const LONG cy = (r.top + r.bottom) / 2;
    Drag(r.left - 9 * px, cy, -40 * px, 0);
    const DSPBOX wider = Entry();
    EXPECT_EQ(wider.width, m_box.width + 40 * px) << "as wide as the outline";
    EXPECT_EQ(wider.x, m_box.x - 40 * px) << "its left edge follows the handle";
    EXPECT_EQ(wider.x + wider.width, m_box.x + m_box.width) << "its right edge stays";
    EXPECT_EQ(wider.y, m_box.y);
    // The handles follow the box at the next paint.
    EXPECT_TRUE(GfxRefreshSelectionRect());
    EXPECT_EQ(g_gfxBoxSelect.rcDoc.right, wider.x + wider.width - 1);
    const LONG lText = m_pic->Ink(wider.x, wider.y, wider.x + wider.width, wider.y + wider.height);
    EXPECT_GT(lText, 0) << "the box is drawn at its new size";

    // The bottom side's handle of the box as it stands now.
    const RECT r2 = g_gfxBoxSelect.rcDoc;
    Drag((r2.left + r2.right) / 2, r2.bottom + 9 * pv, 0, 30 * pv);
    const DSPBOX taller = Entry();
    EXPECT_EQ(taller.height, m_box.height + 30 * pv);
    EXPECT_EQ(taller.width, wider.width);

    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    EXPECT_EQ(BoxesOnFirstPage(), 1u) << "one box stands on the page after each Undo";
    EXPECT_EQ(Entry().height, m_box.height) << "Undo takes the height back";
    EXPECT_EQ(Entry().width, wider.width);
    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    EXPECT_EQ(BoxesOnFirstPage(), 1u);
    EXPECT_EQ(Entry().width, m_box.width) << "and then the width";
    EXPECT_EQ(Entry().x, m_box.x);
    EXPECT_EQ(Entry().y, m_box.y);
}

// A corner dragged without Shift keeps the box's proportions; with Shift each side follows
// the pointer on its own.
TEST_F(BoxHandles, ACornerKeepsTheProportionsUnlessShiftIsHeld)
{
    const LONG px = VwPixelH(), pv = VwPixelV();
    const RECT r = g_gfxBoxSelect.rcDoc;
    // The box stands at the page's right edge: the bottom-left corner has room to grow.
    Drag(r.left - 9 * px, r.bottom + 9 * pv, -60 * px, 5 * pv, TRUE);
    const DSPBOX free = Entry();
    EXPECT_EQ(free.width, m_box.width + 60 * px);
    EXPECT_EQ(free.height, m_box.height + 5 * pv);
    EXPECT_EQ(free.x, m_box.x - 60 * px);
    // The proportional outline from the box as it stands now: the wider side leads.
    const RECT start{0, 0, 1000, 500};
    const RECT kept = GfxBoxDragRect(1, start, 200, 0, FALSE);
    EXPECT_EQ(kept.right - kept.left, 1200);
    EXPECT_EQ(kept.bottom - kept.top, 600);
    const RECT topLeft = GfxBoxDragRect(3, start, 0, -100, FALSE);
    EXPECT_EQ(topLeft.right, 1000) << "the opposite corner stays";
    EXPECT_EQ(topLeft.bottom, 500);
    EXPECT_EQ(topLeft.bottom - topLeft.top, 600);
    EXPECT_EQ(topLeft.right - topLeft.left, 1200);
    // No side shorter than the smallest size, however far the edge is dragged.
    const RECT small = GfxBoxDragRect(5, start, -5000, 0, FALSE);
    EXPECT_EQ(small.right - small.left, kGfxBoxMinSize);
}

// Dragging the box's body moves it by the drag; a press that moves less than three pixels is a
// click that changes nothing; Undo puts the box back.
TEST_F(BoxHandles, DraggingTheBodyMovesTheBox)
{
    const LONG px = VwPixelH(), pv = VwPixelV();
    const RECT r = g_gfxBoxSelect.rcDoc;
    const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    Drag(cx, cy, 2 * px, 2 * pv);
    EXPECT_EQ(Entry().x, m_box.x) << "a click moves nothing";
    EXPECT_EQ(Entry().y, m_box.y);
    EXPECT_EQ(g_gfxSel.lSelectedNumber, 1) << "and leaves the box selected";

    Drag(cx, cy, -30 * px, 50 * pv);
    const DSPBOX moved = Entry();
    EXPECT_EQ(moved.x, m_box.x - 30 * px);
    EXPECT_EQ(moved.y, m_box.y + 50 * pv);
    EXPECT_EQ(moved.width, m_box.width) << "a move keeps the size";
    EXPECT_EQ(moved.height, m_box.height);
    EXPECT_NE(m_pic->Text().find("Inside"), std::string::npos) << m_pic->Text();

    // The page shows the box where Undo left it without a layout asked for by the caller.
    ASSERT_EQ(Command("Undo"), 0);
    m_pic->Draw(kVwViewPage);
    ASSERT_EQ(BoxesOnFirstPage(), 1u) << "Undo takes the moved box out and brings the old one back";
    const DSPBOX back = Entry();
    EXPECT_EQ(back.x, m_box.x) << "Undo puts it back where it stood: its left side";
    EXPECT_EQ(back.y, m_box.y) << "its top";
    EXPECT_EQ(back.x + back.width, m_box.x + m_box.width) << "its right side";
    EXPECT_EQ(back.y + back.height, m_box.y + m_box.height) << "its bottom";

    ASSERT_EQ(Command("Redo"), 0);
    m_pic->Draw(kVwViewPage);
    ASSERT_EQ(BoxesOnFirstPage(), 1u) << "Redo moves it again, one box still";
    EXPECT_EQ(Entry().x, moved.x);
    EXPECT_EQ(Entry().y, moved.y);
}

// A box moved right and down (after a first move left gave it room): each Undo brings back the
// box's place and size before the move it takes back, all four sides, and Redo moves it again.
TEST_F(BoxHandles, UndoAfterMovingRightAndDownBringsBackBothPlaces)
{
    const LONG px = VwPixelH(), pv = VwPixelV();
    const auto Middle = [] {
        const RECT& r = g_gfxBoxSelect.rcDoc;
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    POINT c = Middle();
    Drag(c.x, c.y, -100 * px, 0);
    const DSPBOX left = Entry();
    ASSERT_EQ(left.x, m_box.x - 100 * px);
    ASSERT_TRUE(GfxRefreshSelectionRect());
    c = Middle();
    Drag(c.x, c.y, 40 * px, 50 * pv);
    const DSPBOX moved = Entry();
    EXPECT_EQ(moved.x, left.x + 40 * px) << "the box went right";
    EXPECT_EQ(moved.y, left.y + 50 * pv) << "and down";

    const struct {
        const char* command;
        const DSPBOX& want;
    } steps[] = {{"Undo", left}, {"Undo", m_box}, {"Redo", left}, {"Redo", moved}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        ASSERT_EQ(Command(step.command), 0);
        m_pic->Draw(kVwViewPage);
        ASSERT_EQ(BoxesOnFirstPage(), 1u);
        const DSPBOX b = Entry();
        EXPECT_EQ(b.x, step.want.x) << "left side";
        EXPECT_EQ(b.x + b.width, step.want.x + step.want.width) << "right side";
        EXPECT_EQ(b.y, step.want.y) << "top";
        EXPECT_EQ(b.y + b.height, step.want.y + step.want.height) << "bottom";
    }
}

// A box dragged past its page's right edge and below the page's text area stops at them: the
// outline drawn during the drag already stands where the box lands; the caret is hidden while
// the drag runs. A handle dragged above the
// text area stops at its top while the box's bottom stays. Undo takes each back.
TEST_F(BoxHandles, ABoxDraggedPastItsPagesEdgesStopsThere)
{
    const LONG px = VwPixelH(), pv = VwPixelV();
    LONG x = m_box.x, y = m_box.y;
    DWORD iPage = 0;
    LONG iColumn = -1;
    const DSPPAGE* pPage = EngFindPageAtPoint(&x, &y, &iPage, &iColumn);
    ASSERT_NE(pPage, nullptr);
    const LONG lRight = LONG(pPage->pageWidth) - pPage->minRightMargin;
    const LONG lBottom = LONG(pPage->bottomLimit) + 1;
    const LONG lTop = pPage->topLimit;
    ASSERT_GT(lTop, 0) << "the page's box limit lies below its top edge";
    ASSERT_LT(lBottom, LONG(pPage->pageHeightPage)) << "the page's box limit lies above its bottom edge";

    const RECT r = g_gfxBoxSelect.rcDoc;
    const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const WORD wCaretHide = g_dsp.pView->wCaretHide;
    ASSERT_TRUE(GfxBeginBoxPress(nullptr, cx, cy));
    for (int i = 1; i <= 8; ++i) {
        ASSERT_TRUE(GfxDragStep(cx + 300 * px * i / 8, cy + 2000 * pv * i / 8, FALSE));
        if (GfxBoxDragRuns())
            g_vwMouse.buttonFlags |= kVwBtnBoxDrag;
        const RECT& o = g_gfxBoxDrag.rcNow;
        EXPECT_LE(o.right, g_gfxBoxSelect.ptPage.x + lRight) << "step " << i;
        EXPECT_LE(o.bottom, g_gfxBoxSelect.ptPage.y + lBottom) << "step " << i;
        EXPECT_EQ(o.right - o.left, m_box.width) << "a move keeps the outline's size";
    }
    EXPECT_EQ(g_dsp.pView->wCaretHide, wCaretHide + 1) << "the caret is hidden while the drag runs";
    const RECT outline = g_gfxBoxDrag.rcNow;
    VwCommitBoxDrag();
    EXPECT_EQ(g_dsp.pView->wCaretHide, wCaretHide) << "and shows again after the release";
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    const DSPBOX moved = Entry();
    EXPECT_EQ(moved.x + moved.width, lRight) << "its right side at the page's edge";
    EXPECT_EQ(moved.y + moved.height, lBottom) << "its bottom at the text area's";
    EXPECT_EQ(moved.x, outline.left - g_gfxBoxSelect.ptPage.x) << "where the outline was left";
    EXPECT_EQ(moved.y, outline.top - g_gfxBoxSelect.ptPage.y);
    EXPECT_EQ(moved.width, m_box.width);

    ASSERT_EQ(Command("Undo"), 0);
    m_pic->Draw(kVwViewPage);
    ASSERT_EQ(BoxesOnFirstPage(), 1u);
    EXPECT_EQ(Entry().x, m_box.x);
    EXPECT_EQ(Entry().y, m_box.y);

    // The top side's handle dragged far above the page's text area.
    Select();
    const RECT r2 = g_gfxBoxSelect.rcDoc;
    Drag((r2.left + r2.right) / 2, r2.top - 9 * pv, 0, -20000 * pv);
    const DSPBOX tall = Entry();
    EXPECT_EQ(tall.y, lTop) << "the top side stops at the text area's top";
    EXPECT_EQ(tall.y + tall.height, m_box.y + m_box.height) << "the bottom side stays";
    EXPECT_EQ(tall.x, m_box.x);
    EXPECT_EQ(tall.width, m_box.width);
    ASSERT_EQ(Command("Undo"), 0);
    m_pic->Draw(kVwViewPage);
    EXPECT_EQ(Entry().y, m_box.y);
    EXPECT_EQ(Entry().height, m_box.height);
}

// The window scrolled away from the box's anchor: moving the box leaves the window where it
// stands (the box's edit opened for the commit goes to the box's code, which lies above it).
TEST_F(BoxHandles, MovingABoxLeavesTheWindowWhereItStands)
{
    E2EScrollingView scrolling;
    VIEWSTATE& view = scrolling.View();
    view.wViewMode = kVwViewPage;
    view.lTopPos = 3000;
    view.lDocHeight = 13200;
    const LONG pv = VwPixelV();
    const RECT r = g_gfxBoxSelect.rcDoc;
    Drag((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0, 400 * pv);
    EXPECT_EQ(Entry().y, m_box.y + 400 * pv) << "the box moved";
    EXPECT_EQ(view.lTopPos, 3000) << "the window did not scroll";
    EXPECT_EQ(view.lLeftPos, 0);
}

// A second page after a hard page break: the box's body dragged from the first page onto it
// lands on the second page where its outline was left (the outline kept inside that page's area
// as the pointer crossed), and no box is left on the first; the handles follow it there. Undo
// brings it back to its place on the first page, Redo moves it to the second again. Dropped
// below the page's text the box's code goes to the text's end; dropped at the top of the page's
// area, to the start of its first line, where the page begins.
TEST_F(BoxHandles, ABoxDraggedOntoTheNextPageLandsThereAndUndoTakesItBack)
{
    GfxEndImageEditMode();
    ASSERT_EQ(Command("PosDocBottom"), 0);
    AddSecondPage("|More text on the first page.");
    if (HasFatalFailure())
        return;
    const DSPPAGE first = *PageRecord(0);
    const DSPPAGE second = *PageRecord(1);
    ASSERT_NE(first.pageId, second.pageId) << "each page has its own number";
    ASSERT_EQ(BoxesOnPage(first.pageId), 1u);
    ASSERT_EQ(Entry().x, m_box.x) << "the text after the box leaves it where it stood";
    ASSERT_EQ(Entry().y, m_box.y);

    const LONG px = VwPixelH(), pv = VwPixelV();
    const struct {
        const char* name;
        LONG lTop;   // where on the second page the outline's top is taken to
    } rows[] = {
        {"below the page's text", 3600},
        {"at the top of the page's area, over its first line", LONG(second.topLimit)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Select();
        const RECT r = g_gfxBoxSelect.rcDoc;
        const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        const LONG dy = (LONG(second.absTopPage) - LONG(first.absTopPage) + row.lTop - m_box.y) / pv * pv;
        const LONG dx = -40 * px;
        DragHeld(cx, cy, dx, dy, 8);
        ASSERT_EQ(g_gfxBoxDrag.page.wPageId, second.pageId) << "the outline stands on the page under the pointer";
        const RECT outline = g_gfxBoxDrag.rcNow;
        const POINT origin = g_gfxBoxDrag.page.ptPage;
        EXPECT_GE(outline.top, g_gfxBoxDrag.page.rcArea.top) << "inside that page's area";
        VwCommitBoxDrag();
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        EXPECT_EQ(BoxesOnPage(first.pageId), 0u) << "no box is left on the first page";
        ASSERT_EQ(BoxesOnPage(second.pageId), 1u) << "the box stands on the second page";
        const DSPBOX moved = Entry();
        EXPECT_EQ(moved.x, outline.left - origin.x) << "where the outline was left";
        EXPECT_EQ(moved.y, outline.top - origin.y);
        EXPECT_EQ(moved.width, m_box.width) << "a move keeps the size";
        EXPECT_EQ(moved.height, m_box.height);
        EXPECT_TRUE(GfxRefreshSelectionRect()) << "the handles follow the box to its page";
        EXPECT_EQ(g_gfxBoxSelect.rcDoc.top, outline.top);
        EXPECT_EQ(g_gfxBoxSelect.rcDoc.left, outline.left);
        GfxEndImageEditMode();

        const struct {
            const char* command;
            WORD wPageId;
            LONG x, y;
        } steps[] = {{"Undo", first.pageId, m_box.x, m_box.y},
                     {"Redo", second.pageId, moved.x, moved.y},
                     {"Undo", first.pageId, m_box.x, m_box.y}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.command);
            ASSERT_EQ(Command(step.command), 0);
            FormatDocument();
            m_pic->Draw(kVwViewPage);
            EXPECT_EQ(BoxesOnPage(first.pageId) + BoxesOnPage(second.pageId), 1u) << "one box in the document";
            const DSPBOX b = Entry();
            EXPECT_EQ(b.pageId, step.wPageId);
            EXPECT_EQ(b.x, step.x);
            EXPECT_EQ(b.y, step.y);
        }
    }
}

// The side handles dragged past the page's edges: the box spans the whole area a box may stand
// in across the page, as wide as that area to the unit.
TEST_F(BoxHandles, ABoxStretchedAcrossThePageIsAsWideAsItsArea)
{
    const LONG px = VwPixelH();
    const RECT area = g_gfxBoxSelect.rcArea;
    const RECT r = g_gfxBoxSelect.rcDoc;
    const LONG cy = (r.top + r.bottom) / 2;
    Drag(r.left - 9 * px, cy, -20000 * px, 0);
    ASSERT_TRUE(GfxRefreshSelectionRect());
    const RECT r2 = g_gfxBoxSelect.rcDoc;
    Drag(r2.right + 9 * px, cy, 20000 * px, 0);
    const DSPBOX wide = Entry();
    EXPECT_EQ(LONG(wide.x), area.left - g_gfxBoxSelect.ptPage.x) << "from the area's left edge";
    EXPECT_EQ(LONG(wide.width), area.right - area.left) << "to its right edge, the whole width";
}

// Two boxes selected together (Shift and a click adds the second): one frame shows round both,
// the hit test reads them as a group, and dragging one moves both by the drag; one Undo puts
// both back and one Redo moves both again. A plain click on a box selects it alone again.
TEST_F(BoxHandles, TwoSelectedBoxesMoveTogetherAndOneUndoTakesBothBack)
{
    DSPBOX first{}, second{};
    SelectBothBoxes(&first, &second);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(g_gfxSel.lSelectedNumber, 2) << "the box clicked last is the selected one";
    ASSERT_EQ(g_gfxBoxSelect.cOthers, 1) << "the first stays selected with it";
    EXPECT_EQ(g_gfxSel.cSelected, 2) << "the hit test reads both";
    EXPECT_EQ(GfxSelectedBoxCount(), 2);
    GfxAddBoxToSelection(1, first.x + first.width / 2, first.y + first.height / 2);
    EXPECT_EQ(g_gfxBoxSelect.cOthers, 1) << "a box selected already is not added twice";

    const LONG px = VwPixelH(), pv = VwPixelV();
    DSPBOX a{}, b{};
    DragSelectedBy(-100 * px, 30 * pv, &a, &b);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(b.x, second.x - 100 * px) << "the dragged box moved";
    EXPECT_EQ(b.y, second.y + 30 * pv);
    EXPECT_EQ(a.x, first.x - 100 * px) << "and the box selected with it by as much";
    EXPECT_EQ(a.y, first.y + 30 * pv);
    EXPECT_EQ(a.width, first.width);
    EXPECT_EQ(g_gfxBoxSelect.cOthers, 1) << "both stay selected";
    EXPECT_TRUE(GfxRefreshSelectionRect());
    EXPECT_EQ(g_gfxBoxSelect.aOthers[0].rcDoc.left, LONG(a.x)) << "the other box's handles follow it";

    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 0, &a), 0);
    ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 1, &b), 0);
    EXPECT_EQ(a.x, first.x) << "one Undo puts both back";
    EXPECT_EQ(a.y, first.y);
    EXPECT_EQ(b.x, second.x);
    EXPECT_EQ(b.y, second.y);
    ASSERT_EQ(Command("Redo"), 0);
    FormatDocument();
    ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 0, &a), 0);
    ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 1, &b), 0);
    EXPECT_EQ(a.x, first.x - 100 * px) << "one Redo moves both again";
    EXPECT_EQ(b.x, second.x - 100 * px);

    GfxSelectBoxAt(1, first.x + first.width / 2, first.y + first.height / 2);
    EXPECT_EQ(g_gfxBoxSelect.cOthers, 0) << "a plain click selects one box";
    EXPECT_EQ(g_gfxSel.cSelected, 0);
}

// Two boxes of one page selected together show one frame round both: its handles show their
// sizing cursors, and dragging its bottom handle down scales the group as one piece (the upper
// box keeps its top and grows, the lower one moves down and grows by as much of its height);
// one Undo puts both back.
TEST_F(BoxHandles, TwoSelectedBoxesAreSizedTogetherByTheirGroupsFrame)
{
    DSPBOX first{}, second{};
    SelectBothBoxes(&first, &second);
    if (HasFatalFailure())
        return;
    ASSERT_LT(first.y, second.y) << "the first box stands higher";
    ASSERT_TRUE(g_gfxSel.fGroupFrame) << "both stand on one page";
    RECT u{};
    ASSERT_TRUE(GfxSelectionGroupRect(&u));
    EXPECT_EQ(u.top, LONG(first.y));
    EXPECT_EQ(u.bottom, LONG(second.y) + second.height - 1);

    const LONG px = VwPixelH(), pv = VwPixelV();
    const LONG cx = (u.left + u.right) / 2;
    const LONG b = u.bottom + 9 * pv, r = u.right + 9 * px;
    const struct {
        const char* name;
        LONG x, y;
        WORD wState;
        WORD wCursor;
    } rows[] = {
        {"the frame's bottom middle", cx, b, 6, kIdcNs},
        {"its bottom-right corner", r, b, 1, kIdcNwse},
        {"its top-left corner", u.left - 9 * px, u.top - 9 * pv, 3, kIdcNwse},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [wState, hCursor] = Hover(row.x, row.y);
        EXPECT_EQ(wState, row.wState);
        EXPECT_EQ(hCursor, LoadCursorA(nullptr, MAKEINTRESOURCEA(row.wCursor)));
    }

    const LONG dy = 60 * pv;
    Drag(cx, b, 0, dy);
    DSPBOX a{}, c{};
    ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 0, &a), 0);
    ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 1, &c), 0);
    const double h = double(u.bottom + 1 - u.top), k = (h + dy) / h;
    const double slack = 2.0 * pv;
    EXPECT_EQ(a.y, first.y) << "the upper box keeps its top";
    EXPECT_NEAR(a.height, first.height * k, slack) << "and grows with the group";
    EXPECT_NEAR(c.y, u.top + (second.y - u.top) * k, slack) << "the lower box moves down";
    EXPECT_NEAR(c.height, second.height * k, slack) << "and grows by as much of its height";
    EXPECT_GT(c.y, second.y);
    EXPECT_EQ(a.x, first.x) << "nothing moves across";
    EXPECT_EQ(a.width, first.width);
    EXPECT_EQ(c.width, second.width);

    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 0, &a), 0);
    ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 1, &c), 0);
    EXPECT_EQ(a.height, first.height) << "one Undo puts both back";
    EXPECT_EQ(c.y, second.y);
    EXPECT_EQ(c.height, second.height);
}

// Two boxes selected together are grouped by BoxGroup: both list the one new group, whose packet
// records two members. A click on either box then selects the whole group, and dragging it moves
// both. BoxSeparate takes the group apart again: a click selects one box.
TEST_F(BoxHandles, TwoSelectedBoxesAreGroupedAndSeparated)
{
    DSPBOX first{}, second{};
    SelectBothBoxes(&first, &second);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(BoxCountSelected(), 2) << "the window's selection fills the engine's";
    EXPECT_TRUE(BoxGroupCanGroup());
    EXPECT_FALSE(BoxGroupCanUngroup());
    ASSERT_EQ(Command("BoxGroup"), 0);
    const std::vector<WORD> a = GroupsOf(0), b = GroupsOf(1);
    ASSERT_EQ(a.size(), 1u) << "the first box belongs to one group";
    ASSERT_EQ(b.size(), 1u) << "and so does the second";
    EXPECT_EQ(a[0], b[0]) << "the same one";
    EXPECT_EQ(MembersOf(a[0]), 2) << "its packet records both boxes";
    EXPECT_FALSE(BoxGroupCanGroup()) << "a group selected as a whole is not grouped again";
    EXPECT_TRUE(BoxGroupCanUngroup());
    FormatDocument();
    m_pic->Draw(kVwViewPage);

    // A plain click on the first box selects its group.
    GfxSelectBoxAt(1, first.x + first.width / 2, first.y + first.height / 2);
    ASSERT_EQ(g_gfxBoxSelect.cOthers, 1) << "the other box of the group is selected with it";
    EXPECT_EQ(g_gfxBoxSelect.aOthers[0].wBox, 2);
    const LONG px = VwPixelH(), pv = VwPixelV();
    DSPBOX movedA{}, movedB{};
    DragSelectedBy(-80 * px, 20 * pv, &movedA, &movedB);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(movedA.x, first.x - 80 * px) << "the clicked box moved";
    EXPECT_EQ(movedB.x, second.x - 80 * px) << "and the other box of its group with it";
    EXPECT_EQ(movedB.y, second.y + 20 * pv);
    EXPECT_EQ(GroupsOf(0), a) << "the boxes stay grouped";
    EXPECT_EQ(GroupsOf(1), a);

    ASSERT_EQ(g_gfxBoxSelect.cOthers, 1);
    ASSERT_EQ(Command("BoxSeparate"), 0);
    EXPECT_TRUE(GroupsOf(0).empty()) << "ungrouped, the boxes belong to no group";
    EXPECT_TRUE(GroupsOf(1).empty());
    EXPECT_TRUE(BoxGroupCanGroup()) << "and can be grouped again";
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 0, &movedA), 0);
    GfxSelectBoxAt(1, movedA.x + movedA.width / 2, movedA.y + movedA.height / 2);
    EXPECT_EQ(g_gfxBoxSelect.cOthers, 0) << "a click selects one box again";
    EXPECT_EQ(BoxCountSelected(), 0) << "and the engine's selection holds none";
    EXPECT_NE(Command("BoxGroup"), 0) << "one box is not grouped";
}

// Delete with two boxes selected together deletes both, and one Undo brings both back.
TEST_F(BoxHandles, DeleteWithTwoBoxesSelectedRemovesBothAndUndoBringsThemBack)
{
    DSPBOX first{}, second{};
    SelectBothBoxes(&first, &second);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(BoxesOnFirstPage(), 2u);
    const std::string text = VisibleLetters();
    ASSERT_EQ(Command("DeleteCharNext"), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    EXPECT_EQ(BoxesOnFirstPage(), 0u) << "both boxes are gone";
    EXPECT_EQ(g_gfxSel.bState, 0) << "and so is their selection";
    EXPECT_EQ(BoxCountSelected(), 0);
    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    EXPECT_EQ(BoxesOnFirstPage(), 2u) << "one Undo brings both back";
    EXPECT_EQ(VisibleLetters(), text) << "the text around them is as it was";
}

// With a second box after it in the text, the first box dragged alone moves (its code's line
// was only replayed by the layout after the move, and the box stayed where it stood).
TEST_F(BoxHandles, TheFirstOfTwoBoxesMovesWhenDragged)
{
    AddSecondBox();
    if (HasFatalFailure())
        return;
    Select();
    const LONG px = VwPixelH(), pv = VwPixelV();
    const RECT r = g_gfxBoxSelect.rcDoc;
    Drag((r.left + r.right) / 2, (r.top + r.bottom) / 2, -100 * px, 30 * pv);
    const DSPBOX moved = Entry();
    EXPECT_EQ(moved.x, m_box.x - 100 * px);
    EXPECT_EQ(moved.y, m_box.y + 30 * pv);
}

// Two boxes, the first dragged three times, then each drag undone and redone: after every step
// the engine's box list holds one node for each box number, and the instance it holds is the
// one an edit of the box opens, standing where the box's code in the text puts it.
TEST_F(BoxHandles, DraggedBoxesKeepOneListEntryEach)
{
    AddSecondBox();
    if (HasFatalFailure())
        return;
    Select();
    // The nodes of box wNumber (from 0).
    const auto NodesOf = [](WORD wNumber) {
        std::vector<const BOXNODE*> v;
        for (const BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext)
            if (p->wNumber == wNumber)
                v.push_back(p);
        return v;
    };
    // The horizontal and vertical offsets box wNumber's code stores, read afresh from the text.
    const auto CodeOffsets = [](WORD wNumber) {
        std::pair<LONG, LONG> at{-1, -1};
        const DWORD dwCursor = EngTextCursorOffset();
        if (BoxSeekCode(wNumber) == 0) {
            if (BOXINST* pBox = BoxReadFromCode(BoxPosAtCursor()); pBox != nullptr) {
                at = {pBox->working.position.wHorzOffset, pBox->working.position.wVertOffset};
                BoxInstFree(pBox);
            }
        }
        EngTextMoveRawTo(dwCursor);
        return at;
    };
    const auto CheckList = [&](const char* pszStep) {
        SCOPED_TRACE(pszStep);
        for (WORD n = 0; n < 2; ++n) {
            SCOPED_TRACE(testing::Message() << "box " << n + 1);
            const std::vector<const BOXNODE*> nodes = NodesOf(n);
            ASSERT_EQ(nodes.size(), 1u) << "one node of the number";
            const DWORD dwCursor = EngTextCursorOffset();
            const BOXINST* pOpened = BoxAtNumber(n);
            EngTextMoveRawTo(dwCursor);
            EXPECT_EQ(NodesOf(n).size(), 1u) << "finding the box by its number lists it no second time";
            ASSERT_NE(pOpened, nullptr);
            EXPECT_EQ(nodes.front()->pBox, pOpened) << "the node holds the box an edit opens";
            const std::pair<LONG, LONG> code = CodeOffsets(n);
            EXPECT_EQ(std::make_pair(LONG(pOpened->working.position.wHorzOffset), LONG(pOpened->working.position.wVertOffset)), code)
                << "and it stands where its code puts it";
        }
        EXPECT_EQ(NodesOf(2).size(), 0u) << "no node of a third number";
    };
    CheckList("before any drag");
    const LONG px = VwPixelH(), pv = VwPixelV();
    std::vector<DSPBOX> places{Entry()};
    const struct {
        const char* name;
        LONG dx, dy;
    } drags[] = {{"first drag", -60 * px, 20 * pv}, {"second drag", 30 * px, 25 * pv}, {"third drag", -20 * px, 10 * pv}};
    for (const auto& drag : drags) {
        ASSERT_TRUE(GfxRefreshSelectionRect());
        const RECT r = g_gfxBoxSelect.rcDoc;
        Drag((r.left + r.right) / 2, (r.top + r.bottom) / 2, drag.dx, drag.dy);
        const DSPBOX moved = Entry();
        EXPECT_EQ(moved.x, places.back().x + drag.dx) << drag.name;
        EXPECT_EQ(moved.y, places.back().y + drag.dy) << drag.name;
        places.push_back(moved);
        CheckList(drag.name);
        if (HasFatalFailure())
            return;
    }
    for (const char* pszCommand : {"Undo", "Undo", "Undo", "Redo", "Redo", "Redo"}) {
        ASSERT_EQ(Command(pszCommand), 0);
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        CheckList(pszCommand);
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(Entry().x, places.back().x) << "the Redos bring the last place back";
    EXPECT_EQ(Entry().y, places.back().y);
}

// Two boxes of the first page selected together, the first in the text dragged onto the next
// page: both go there, by the same distance, and one Undo brings both back. The first box's code
// goes to the next page's text first, past the second's, which renumbers the second box; the drag
// still opens and moves that box, not the first again.
TEST_F(BoxHandles, TwoSelectedBoxesDraggedOntoTheNextPageBothGoThere)
{
    AddSecondBox();
    if (HasFatalFailure())
        return;
    AddSecondPage("More text on the first page.");
    if (HasFatalFailure())
        return;
    const DSPPAGE firstPage = *PageRecord(0);
    const DSPPAGE secondPage = *PageRecord(1);
    DSPBOX first{}, second{};
    ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 0, &first), 0);
    ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 1, &second), 0);
    ASSERT_EQ(BoxesOnPage(firstPage.pageId), 2u);

    GfxSelectBoxAt(2, second.x + second.width / 2, second.y + second.height / 2);
    GfxAddBoxToSelection(1, first.x + first.width / 2, first.y + first.height / 2);
    ASSERT_EQ(g_gfxSel.lSelectedNumber, 1) << "the first box is the one dragged";
    const LONG pv = VwPixelV();
    const RECT r = g_gfxBoxSelect.rcDoc;
    const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const LONG dy = (LONG(secondPage.absTopPage) - LONG(firstPage.absTopPage)) / pv * pv;
    DragHeld(cx, cy, 0, dy, 8);
    ASSERT_EQ(g_gfxBoxDrag.page.wPageId, secondPage.pageId);
    const LONG lDown = g_gfxBoxDrag.rcNow.top - g_gfxBoxDrag.page.ptPage.y - first.y;
    VwCommitBoxDrag();
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    EXPECT_EQ(BoxesOnPage(firstPage.pageId), 0u) << "no box is left on the first page";
    ASSERT_EQ(BoxesOnPage(secondPage.pageId), 2u) << "both stand on the second page";
    DSPBOX a{}, b{};
    ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 0, &a), 0);
    ASSERT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 1, &b), 0);
    // Each stands on the second page where it stood on the first, moved as far as the drag.
    const auto Ys = [](LONG y1, LONG y2) { return std::make_pair(std::min(y1, y2), std::max(y1, y2)); };
    EXPECT_EQ(Ys(a.y, b.y), Ys(LONG(first.y) + lDown, LONG(second.y) + lDown));
    EXPECT_EQ(a.x, first.x);
    EXPECT_EQ(b.x, second.x);

    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    EXPECT_EQ(BoxesOnPage(firstPage.pageId), 2u) << "one Undo brings both back";
    EXPECT_EQ(BoxesOnPage(secondPage.pageId), 0u);
}

}  // namespace
