// executor_test.cpp: the box command executor over the three-box document: the replay over a
// multiple selection and its failure path, the family dispatch of a drawing box, the checks of
// the command rows and the executor together, restacking, the HTML properties command, the box
// queries, and commands sent through the dispatcher.
#include "boxes/edit/boxedit.h"

#include "boxes/boxquery.h"
#include "boxes/commands/executor.h"
#include "boxes/content/image/imagecontent.h"
#include "boxes/families/position.h"
#include "boxes/queries/boxqueries.h"
#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/exec.h"
#include "core/valtest.h"
#include "engine/linestyles.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/pfxtext.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"
#include "support/qmg2writer.h"
#include <unistd.h>
#include <cstdio>

#include <string>
#include <vector>

namespace {

// Box i of the document lies at x = 1200 + 2400 i, y = 600 i, 1200 wide and 600 high.
constexpr LONG kBoxX0 = 1200;
constexpr LONG kBoxStep = 2400;
constexpr LONG kBoxW = 1200;
constexpr LONG kBoxH = 600;
constexpr WORD kCmdTestStyleCreate = kCmdBoxStyleCreate;

// FillToken for a row's cells kept in a vector: each cell is made as FillToken makes it.
void FillCells(CQMToken& tok, const std::vector<TESTCELL>& cells)
{
    ASSERT_EQ(tok.SetParamCount(UINT(cells.size())), 1);
    for (UINT i = 0; i < cells.size(); ++i) {
        CQMToken one(tok.m_wNumber);
        FillToken(one, {cells[i]});
        ASSERT_EQ(tok.SetParamFromCell(i, one.Param(0)), 1);
    }
}

class BoxExecutor : public BoxEditTest {
protected:
    void SetUp() override
    {
        BoxEditTest::SetUp();
        g_boxEdit.wSelPass = 0;
        g_boxEdit.bContentMode = 0;
        // Fill styles are found and made in the bound area, as the document's is bound.
        if (PfxBoundArea() == nullptr) {
            PfxBindCacheReaders(m_pArea);
            m_fBound = true;
        }
    }
    void TearDown() override
    {
        g_boxEdit.wSelPass = 0;
        if (m_fBound)
            PfxBindCacheReaders(nullptr);
        BoxEditTest::TearDown();
    }
    bool m_fBound = false;
    // The three-box document with every box taken up, laid out in a row, anchored to the page
    // (a page box's code stays where it is when it is rewritten; a paragraph box's code moves to
    // its paragraph's start, which renumbers the boxes) and holding an image.
    void Boxes()
    {
        Document(0);
        BoxListAllBoxes();
        for (WORD n = 0; n < 3; ++n) {
            BOXINST* pBox = BoxAtNumber(n);
            ASSERT_NE(pBox, nullptr);
            const LONG rect[4] = {kBoxX0 + kBoxStep * n, kBoxH * n, kBoxW, kBoxH};
            for (int i = 0; i < 4; ++i)
                pBox->stored.alLaidOut[i] = pBox->working.alLaidOut[i] = rect[i];
            m_boxes[n] = pBox;
        }
        Prepare(kBoxAnchorPage, true);
    }
    // Every box gets the anchor kind, and an image content or none.
    void Prepare(BYTE bAnchor, bool fImage)
    {
        for (BOXINST* pBox : m_boxes) {
            for (BOXATTRS* a : {&pBox->stored, &pBox->working}) {
                a->position.bAnchor = BYTE((a->position.bAnchor & ~kBoxAnchorBits) | bAnchor);
                a->position.wSubMask |= kBoxPosGroupAnchor;
                a->position.bAnchorChange = kBoxAnchorBits;
                a->content.bType = fImage ? kBoxCtImage : kBoxCtEmpty;
                a->content.wSubMask = fImage ? kBoxContentGroupType : 0;
                a->wOverride = WORD((a->wOverride & ~kBoxOvContent) | kBoxOvPosition | (fImage ? kBoxOvContent : 0));
            }
        }
    }
    void SelectAll()
    {
        for (BOXINST* pBox : m_boxes)
            BoxLists().pSelection = new BOXSELNODE{pBox, BoxLists().pSelection};
    }
    // The position record of box n as its code in the text holds it now.
    BOXPOSITIONATTR FromText(WORD n)
    {
        EXPECT_EQ(BoxCurrent(), nullptr) << "read back with no edit open";
        BoxListsFree();
        BOXINST* pBox = BoxAtNumber(n);
        EXPECT_NE(pBox, nullptr);
        return pBox != nullptr ? pBox->working.position : BOXPOSITIONATTR{};
    }
    static int SendCells(WORD wNumber, const std::vector<TESTCELL>& cells)
    {
        CQMToken tok(wNumber);
        FillCells(tok, cells);
        return BoxExecuteCommand(&tok);
    }
    // The cells of a query answer as values (strings as their text's length), and its count.
    static std::vector<LONG> Ask(WORD wQuery)
    {
        int n = -1;
        TOKENPARAM* p = BoxQueryValue(wQuery, nullptr, 0, &n);
        std::vector<LONG> v;
        for (int i = 0; p != nullptr && i < n; ++i)
            v.push_back(p[i].GetValue());
        EXPECT_EQ(p == nullptr, n == 0) << "no answer is a null array with count 0";
        EngParamArrayFree(p);
        return v;
    }
    // The live packets of the HTML properties type.
    int HtmlPackets() const
    {
        int c = 0;
        for (DWORD dw = getPrefix(m_pArea, 8, 1); dw != 0; dw = getPrefix(m_pArea, 8, dw + 1))
            c += getPrefixCount(m_pArea, dw) > 0 ? 1 : 0;
        return c;
    }
    BOXINST* m_boxes[3] = {};
};

// ---- The replay over a multiple selection ----

struct REPLAYROW {
    const char* name;
    BYTE bAnchor;
    WORD wNumber;
    std::vector<TESTCELL> cells;
    std::vector<LONG> horz;    // horizontal offsets afterwards; empty: not looked at
    std::vector<LONG> vert;    // vertical offsets afterwards; empty: not looked at
};

class BoxReplay : public BoxExecutor, public ::testing::WithParamInterface<REPLAYROW> {};

// Each box is opened in turn, the command re-expressed for it and its code saved; the box that
// was current is current again afterwards and the selection is kept.
TEST_P(BoxReplay, EveryBoxTakesTheCommandKeepingItsPlace)
{
    const REPLAYROW& row = GetParam();
    Boxes();
    Prepare(row.bAnchor, true);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    BOXINST* pWas = BoxCurrent();
    SelectAll();
    (void)Calls();
    ASSERT_EQ(SendCells(row.wNumber, row.cells), 0);
    EXPECT_EQ(BoxCurrent(), pWas) << "the box that was current is current again";
    EXPECT_EQ(BoxCountSelected(), 3) << "the selection is kept";
    EXPECT_EQ(g_boxEdit.wSelPass, 0);
    EXPECT_EQ(Broken(), "");
    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    for (WORD n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const BOXPOSITIONATTR p = FromText(n);
        if (!row.horz.empty()) {
            EXPECT_EQ(p.wHorzOffset, WORD(row.horz[n]));
        }
        if (!row.vert.empty()) {
            EXPECT_EQ(p.wVertOffset, WORD(row.vert[n]));
        }
        if (row.wNumber == kCmdBoxImageFlipX) {
            const BOXCONTENTATTR& c = BoxAtNumber(n)->working.content;
            ASSERT_NE(c.pImage, nullptr);
            EXPECT_EQ(c.pImage->bFlags & kImageFlipX, kImageFlipX) << "and each image is flipped in its code";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BoxReplay,
    ::testing::Values(
        REPLAYROW{"the leftmost box goes to 2 inches, the others by as much", kBoxAnchorPage,
                  kCmdBoxHorizontalPosition, {CH(2400)}, {2400, 4800, 7200}, {}},
        REPLAYROW{"a vertical position keeps the boxes' rows", kBoxAnchorPage, kCmdBoxVerticalPosition, {CH(1200)},
                  {}, {1200, 1800, 2400}},
        REPLAYROW{"left alignment offsets each box by its distance", kBoxAnchorPage, kCmdBoxHorizontalAlignment,
                  {CI(1), CI(0), CH(600)}, {600, 3000, 5400}, {}},
        REPLAYROW{"right alignment takes each right edge to the selection's", kBoxAnchorPage,
                  kCmdBoxHorizontalAlignment, {CI(1), CI(3), CH(600)}, {600 - 4800, 600 - 2400, 600}, {}},
        REPLAYROW{"full alignment is replayed unchanged", kBoxAnchorPage, kCmdBoxHorizontalAlignment,
                  {CI(1), CI(7), CH(600)}, {600, 600, 600}, {}},
        REPLAYROW{"full vertical alignment is replayed unchanged", kBoxAnchorPage, kCmdBoxVerticalAlignment,
                  {CI(7), CH(300)}, {}, {300, 300, 300}},
        REPLAYROW{"bottom alignment measures from the selection's bottom", kBoxAnchorPage, kCmdBoxVerticalAlignment,
                  {CI(4), CH(300)}, {}, {-900, -300, 300}},
        REPLAYROW{"flipping mirrors the boxes about the selection's centre line", kBoxAnchorPage, kCmdBoxImageFlipX,
                  {CI(1)}, {6000, 3600, 1200}, {}}),
    [](const ::testing::TestParamInfo<REPLAYROW>& info) { return "Row" + std::to_string(info.index); });

// A command that is not replayed box by box changes the current box only.
TEST_F(BoxExecutor, ANonPerBoxCommandChangesOnlyTheCurrentBox)
{
    Boxes();
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    SelectAll();
    (void)Calls();
    const BYTE bBefore = m_boxes[0]->working.caption.bPosition;
    ASSERT_EQ(SendCells(kCmdBoxCaptionPosition, {CI(1), CI(1)}), 0);   // top, inside
    for (WORD n = 0; n < 3; ++n) {
        EXPECT_EQ(m_boxes[n]->working.wOverride & kBoxOvCaption, n == 1 ? kBoxOvCaption : 0) << n;
        EXPECT_EQ(m_boxes[n]->working.caption.bPosition & 0x0F, n == 1 ? 0x06 : bBefore & 0x0F) << n;
    }
}

// An exception inside the replay gives back what the replay holds before it passes on: the
// selection, the pass flag, the redisplay hold and the batch.
TEST_F(BoxExecutor, AFailureInsideTheReplayGivesBackTheSelectionAndThePass)
{
    Boxes();
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    SelectAll();
    BOXSELNODE* pSelection = BoxLists().pSelection;
    const WORD cHold = g_eng.cRefreshHold;
    const WORD cBatch = g_eng.cUpdateBatch;
    g_boxEdit.bEditMode |= kBoxEditModeBlocked;   // the replay's first edit begin refuses
    EXPECT_EQ(Raised([] { (void)SendCells(kCmdBoxHorizontalPosition, {CH(2400)}); }), kBoxErrEditBlocked);
    EXPECT_EQ(BoxLists().pSelection, pSelection);
    EXPECT_EQ(BoxCountSelected(), 3);
    EXPECT_EQ(g_boxEdit.wSelPass, 0) << "later commands are not taken as single-box ones";
    EXPECT_EQ(g_eng.cRefreshHold, cHold);
    EXPECT_EQ(g_eng.cUpdateBatch, cBatch);
    g_boxEdit.bEditMode = 0;
    // The next command is replayed again.
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    ASSERT_EQ(SendCells(kCmdBoxHorizontalPosition, {CH(2400)}), 0);
    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    EXPECT_EQ(FromText(2).wHorzOffset, 7200);
}

// ---- The family dispatch ----

// A drawing box keeps its style name, and its fill goes to its drawing object, not the fill family.
TEST_F(BoxExecutor, ADrawingBoxSendsItsFillToTheDrawingObject)
{
    struct ROW {
        const char* name;
        WORD wDrawing;         // override low bits
        WORD wFillBit;         // override bit 0x0400 afterwards
        bool fToDrawing;       // the fill reached the drawing object
    } rows[] = {
        {"an ordinary box", 0, kBoxOvFill, false},
        {"a drawing object", kBoxOvDrawObject, 0, true},
        {"a box with image objects", kBoxOvDrawTouched, 0, true},
    };
    Boxes();
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
        BOXINST* pBox = BoxCurrent();
        pBox->working.wOverride = WORD((pBox->working.wOverride & ~kBoxOvDrawingMask) | row.wDrawing);
        const SHORT cbName = pBox->working.style.cbName;
        ASSERT_EQ(SendName(kCmdBoxStyleName, u"Sidebar"), 0);
        EXPECT_EQ(pBox->working.style.cbName, row.wDrawing == 0 ? 14 : cbName);
        (void)Calls();
        const WORD wFillBefore = pBox->working.fill.wStyleId;
        const WORD wDrawMaskBefore = pBox->working.drawObject.wMask;
        ASSERT_EQ(SendCells(kCmdBoxFill, {CI(1)}), 0);
        EXPECT_EQ(pBox->working.wOverride & kBoxOvFill, row.wFillBit);
        if (row.fToDrawing) {
            // The drawing object takes no box fill: neither family changes.
            EXPECT_EQ(pBox->working.drawObject.wMask, wDrawMaskBefore);
            EXPECT_EQ(pBox->working.fill.wStyleId, wFillBefore);
        } else {
            EXPECT_NE(pBox->working.fill.wStyleId, 0) << "predefined fill 1 made and named";
            EXPECT_EQ(pBox->working.fill.wSubMask, kBoxFillGroupStyle);
        }
        ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
    }
}

// The fill commands of a box under edit are checked against its fill family, change it, are
// answered by the fill queries and go into the box's code with Save.
TEST_F(BoxExecutor, FillCommandsReachTheFillFamilyAndAreSavedWithTheCode)
{
    Boxes();
    ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
    const std::vector<TESTCELL> colours = {CNone(), CI(7), CI(8), CI(9), CNone()};
    CQMToken tok(kCmdFillColors);
    FillCells(tok, colours);
    EXPECT_EQ(BoxCommandState(&tok), 1) << "no fill style to colour yet";
    EXPECT_EQ(Ask(kCmdEnvFillType), std::vector<LONG>{}) << "no fill style, no answer";
    ASSERT_EQ(SendCells(kCmdBoxFill, {CI(2)}), 0);
    EXPECT_EQ(BoxCommandState(&tok), 0);
    ASSERT_EQ(SendCells(kCmdFillColors, colours), 0);
    EXPECT_EQ(Ask(0x406F), std::vector<LONG>{7}) << "foreground red";
    EXPECT_EQ(Ask(kCmdEnvFill), std::vector<LONG>{2});
    const WORD wStyle = BoxCurrent()->working.fill.wStyleId;
    ASSERT_NE(wStyle, 0);
    EXPECT_EQ(BoxCurrent()->working.wOverride & kBoxOvFill, kBoxOvFill);
    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);

    // Read back from the text: the one box whose code sets its fill (a page box's rewritten code
    // may stand elsewhere in the text now).
    BoxListsFree();
    BOXINST* pBox = nullptr;
    for (WORD n = 0; n < 3; ++n) {
        BOXINST* p = BoxAtNumber(n);
        ASSERT_NE(p, nullptr);
        if ((p->working.wOverride & kBoxOvFill) == 0)
            continue;
        EXPECT_EQ(pBox, nullptr) << "one box sets its fill";
        pBox = p;
    }
    ASSERT_NE(pBox, nullptr);
    const BOXFILLATTR& f = pBox->working.fill;
    EXPECT_EQ(f.wStyleId, wStyle);
    EXPECT_EQ(f.wSubMask, kBoxFillGroupStyle | kBoxFillGroupValues);
    ASSERT_NE(f.edit.pStyle, nullptr);
    EXPECT_EQ(f.edit.pStyle->abFore[0], 7);
    EXPECT_EQ(f.edit.pStyle->abFore[3], 30) << "predefined fill 2's shading stays under the colours";
}

// A reset takes the family back from the box's style and clears its override bit.
TEST_F(BoxExecutor, AResetTakesThePositionFromTheStyle)
{
    Boxes();
    ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
    ASSERT_EQ(SendCells(kCmdBoxWidth, {CH(4800)}), 0);
    BOXINST* pBox = BoxCurrent();
    EXPECT_EQ(pBox->working.position.wWidth, 4800);
    EXPECT_EQ(pBox->working.wOverride & kBoxOvPosition, kBoxOvPosition);
    ASSERT_EQ(SendCells(kCmdBoxResetPosition, {}), 0);
    EXPECT_EQ(pBox->working.position.wWidth, m_style->position.wWidth);
    EXPECT_EQ(pBox->working.wOverride & kBoxOvPosition, 0);
}

// ---- Checks: the command rows' validators and the executor together ----

TEST_F(BoxExecutor, TheRowValidatorsAndTheExecutorsChecks)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        std::vector<TESTCELL> cells;
        int nRow;      // the command row's validator
        int nState;    // BoxCommandState with the box open
    } rows[] = {
        {"content position vertical 3", kCmdBoxContentPosition, {CI(0), CI(3)}, 2, 2},
        {"content position horizontal 1", kCmdBoxContentPosition, {CI(1), CI(1)}, 1, 1},
        {"content position right, bottom", kCmdBoxContentPosition, {CI(3), CI(4)}, 0, 0},
        {"content type 8", kCmdBoxContentType, {CI(8)}, 0, 0},
        {"content type 127", kCmdBoxContentType, {CI(127)}, 0, 0},
        {"content type 9", kCmdBoxContentType, {CI(9)}, 1, 1},
        {"an image command on a box without an image", kCmdBoxImageFlipX, {CI(1)}, 0, 1},
        {"vertical alignment 2 of a paragraph box", kCmdBoxVerticalAlignment, {CI(2)}, 0, 1},
        {"horizontal position of a paragraph box", kCmdBoxHorizontalPosition, {CH(600)}, 0, 0},
        {"stacking 4 of a paragraph box, one cell", 0x03F2, {CI(4)}, 2, 2},
    };
    Boxes();
    Prepare(kBoxAnchorParagraph, false);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken tok(row.wNumber);
        FillCells(tok, row.cells);
        const CMDENTRY* pEntry = TokProductEntry(row.wNumber);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->pfnHandler, &BoxExecuteCommand);
        EXPECT_EQ(pEntry->pfnValidator != nullptr ? pEntry->pfnValidator(&tok) : 0, row.nRow);
        EXPECT_EQ(BoxCommandState(&tok), row.nState);
    }
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
    CQMToken width(kCmdBoxWidth);
    FillToken(width, {CH(600)});
    EXPECT_EQ(BoxCommandState(&width), 1) << "no current box";
}

// A command that needs a box when there is none raises 20523; a new style whose name exists
// raises 20524 and leaves no edit open.
TEST_F(BoxExecutor, NoBoxAndAStyleThatExists)
{
    Boxes();
    EXPECT_EQ(Raised([] { (void)SendCells(kCmdBoxWidth, {CH(600)}); }), kBoxErrNoBox);
    EXPECT_EQ(Raised([] { (void)SendCells(kCmdBoxStyleEnd, {CI(1)}); }), kBoxErrNoBox);
    const int nDepth = BoxEditDepth();
    EXPECT_EQ(Raised([] { (void)SendCells(kCmdTestStyleCreate, {CI(kBoxTypeFigure)}); }), kBoxErrStyleExists);
    EXPECT_EQ(BoxCurrent(), nullptr);
    EXPECT_EQ(BoxEditDepth(), nDepth);
    EXPECT_EQ(BoxAttrHandlersTop(), nullptr);
}

// A new style is edited as a box no code holds and written to its packet on Save.
TEST_F(BoxExecutor, ANewStyleIsWrittenOnSave)
{
    Boxes();
    ASSERT_EQ(SendName(kCmdTestStyleCreate, u"Pull quote"), 0);
    BOXINST* pStyle = BoxCurrent();
    ASSERT_NE(pStyle, nullptr);
    EXPECT_EQ(BoxAttrHandlersTop()->pfnCommand, &BoxExecuteCommand);
    const WORD wPacket = pStyle->stored.wPacketId;
    ASSERT_EQ(SendCells(kCmdBoxWidth, {CH(3000)}), 0);
    ASSERT_EQ(SendCells(kCmdBoxStyleEnd, {CI(1)}), 0);
    EXPECT_EQ(BoxCurrent(), nullptr);
    EXPECT_EQ(BoxAttrHandlersTop(), nullptr);
    BOXATTRS saved{};
    ASSERT_EQ(BoxAttrsReadPacket(m_pArea, wPacket, &saved), 0);
    EXPECT_EQ(saved.position.wWidth, 3000);
    BoxFreeAttrs(&saved);
}

// A style's own line replaced in a later edit of the style gives its use back when the style is
// saved: the packet names the new line only, and only the new line holds a use for it.
TEST_F(BoxExecutor, ALineReplacedInAStyleEditKeepsNoUseOnceSaved)
{
    Boxes();
    const auto lines = [&](WORD wPacket) {
        BOXATTRS saved{};
        EXPECT_EQ(BoxAttrsReadPacket(m_pArea, wPacket, &saved), 0);
        std::vector<LONG> v;
        for (WORD w : saved.border.fullIds)
            v.push_back(EngLineStyleQueryNumber(w));
        BoxFreeAttrs(&saved);
        return v;
    };
    ASSERT_EQ(SendName(kCmdTestStyleCreate, u"Pull quote"), 0);
    const WORD wPacket = BoxCurrent()->stored.wPacketId;
    ASSERT_EQ(SendCells(kCmdBorderTopLine, {CI(3)}), 0);
    ASSERT_EQ(BoxCurrent()->working.border.overIds.size(), 1u);
    const WORD wThree = BoxCurrent()->working.border.overIds[0];
    ASSERT_EQ(SendCells(kCmdBoxStyleEnd, {CI(1)}), 0);
    EXPECT_EQ(lines(wPacket), std::vector<LONG>{3});
    const LONG lThreeUses = getPrefixCount(m_pArea, wThree);

    ASSERT_EQ(SendName(kCmdBoxStyleEdit, u"Pull quote"), 0);
    ASSERT_EQ(SendCells(kCmdBorderTopLine, {CI(4)}), 0);
    ASSERT_EQ(BoxCurrent()->working.border.overIds.size(), 1u);
    const WORD wFour = BoxCurrent()->working.border.overIds[0];
    ASSERT_EQ(SendCells(kCmdBoxStyleEnd, {CI(1)}), 0);
    EXPECT_EQ(lines(wPacket), std::vector<LONG>{4}) << "the top side's new line in place of the old";
    EXPECT_EQ(getPrefixCount(m_pArea, wThree), lThreeUses - 1) << "the style no longer names line 3";
    EXPECT_EQ(getPrefixCount(m_pArea, wFour), lThreeUses) << "line 4 holds the style's use as line 3 did";

    // A cancelled edit leaves the uses as the saved style holds them.
    ASSERT_EQ(SendName(kCmdBoxStyleEdit, u"Pull quote"), 0);
    ASSERT_EQ(SendCells(kCmdBorderTopLine, {CI(3)}), 0);
    ASSERT_EQ(SendCells(kCmdBoxStyleEnd, {CI(0)}), 0);
    EXPECT_EQ(lines(wPacket), std::vector<LONG>{4});
    EXPECT_EQ(getPrefixCount(m_pArea, wThree), lThreeUses - 1);
    EXPECT_EQ(getPrefixCount(m_pArea, wFour), lThreeUses);
}

// ---- Restacking ----

TEST_F(BoxExecutor, RestackingToTheFrontRenumbersThePage)
{
    Boxes();
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    ASSERT_EQ(SendCells(kBoxCmdStackOrder, {CI(kBoxStackFront)}), 0);
    EXPECT_EQ(BoxCurrent(), nullptr) << "the edit was saved for the restacking";
    EXPECT_EQ(LastValue("GfxSelectBoxByNumber"), 1) << "the moved box is selected again";
    const WORD awOrder[3] = {0, 2, 1};
    for (WORD n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const BOXPOSITIONATTR p = FromText(n);
        EXPECT_EQ(p.wStackOrder, awOrder[n]);
        EXPECT_EQ(p.bPageFlags & kBoxPageOrderSet, kBoxPageOrderSet);
        EXPECT_EQ(p.wSubMask & kBoxPosGroupPage, kBoxPosGroupPage);
    }
    EXPECT_EQ(Broken(), "");
}

// A box of a group moves with its group: box 1 moved one step back takes box 2, its group's
// other member, with it (alone it would pass box 0 by itself and leave box 2 where it was).
TEST_F(BoxExecutor, RestackingMovesAGroupAsOneBlock)
{
    Boxes();
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    BOXGROUPENTRY group{};
    group.wGroupId = 77;
    BoxCurrent()->working.groupList.entries = {group};
    m_boxes[2]->working.groupList.entries = {group};
    ASSERT_EQ(SendCells(kBoxCmdStackOrder, {CI(kBoxStackBackward)}), 0);
    const WORD awOrder[3] = {2, 0, 1};
    for (WORD n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(FromText(n).wStackOrder, awOrder[n]);
    }
    EXPECT_EQ(Broken(), "");
}

TEST_F(BoxExecutor, RestackingABoxAloneOnItsPageSetsOnlyItsOrderFlag)
{
    Boxes();
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    BOXINST* pBox = BoxCurrent();
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext)
        p->wPage = p->wNumber == 1 ? 2 : 1;
    const BOXPOSITIONATTR before = pBox->working.position;
    ASSERT_EQ(SendCells(kBoxCmdStackOrder, {CI(kBoxStackFront)}), 0);
    ASSERT_EQ(BoxCurrent(), pBox) << "nothing to restack: the edit stays open";
    BOXPOSITIONATTR want = before;
    want.bPageFlags |= kBoxPageOrderSet;
    want.bPageFlagsChange |= kBoxPageOrderSet;
    const BOXPOSITIONATTR& got = pBox->working.position;
    EXPECT_EQ(got.bPageFlags, want.bPageFlags);
    EXPECT_EQ(got.bPageFlagsChange, want.bPageFlagsChange);
    EXPECT_EQ(got.wSubMask, want.wSubMask);
    EXPECT_EQ(got.wStackOrder, want.wStackOrder);
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
}

// ---- HTML properties ----

TEST_F(BoxExecutor, HtmlPropertiesAreOnePacketOfTheBox)
{
    Boxes();
    EXPECT_TRUE(Ask(kCmdEnvWebBoxHTMLProperties).empty()) << "no box";
    ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
    BOXINST* pBox = BoxCurrent();
    ASSERT_EQ(SendName(kCmdWebBoxHTMLProperties, u"id=a"), 0);
    const WORD wFirst = pBox->working.wHtmlPacket;
    ASSERT_NE(wFirst, 0);
    EXPECT_EQ(pBox->working.wOverride & kBoxOvHtmlPacket, kBoxOvHtmlPacket);
    EXPECT_EQ(getPrefixType(m_pArea, wFirst), 8);
    EXPECT_EQ(getPrefixFlags(m_pArea, wFirst), 2);
    const BYTES want = {1, 0, 10, 0, 0, 0, 4, 0, 0, 0, 'i', 'd', '=', 'a'};
    BYTES got(want.size() + 4, 0xEE);
    EXPECT_EQ(readPrefixData(m_pArea, wFirst, 0, got.data(), LONG(got.size())), LONG(want.size()));
    got.resize(want.size());
    EXPECT_EQ(got, want);
    int n = 0;
    TOKENPARAM* p = BoxQueryValue(kCmdEnvWebBoxHTMLProperties, nullptr, 0, &n);
    ASSERT_EQ(n, 1);
    ASSERT_EQ(p[0].dwType, DWORD(kTpString));
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(p[0].GetPointer())), u"id=a");
    EngParamArrayFree(p);

    // A new text releases the old packet first; an empty one leaves the box without.
    ASSERT_EQ(SendName(kCmdWebBoxHTMLProperties, u"x"), 0);
    EXPECT_EQ(HtmlPackets(), 1) << "the old packet was released before the new one was made";
    const WORD wSecond = pBox->working.wHtmlPacket;
    ASSERT_NE(wSecond, 0);
    p = BoxQueryValue(kCmdEnvWebBoxHTMLProperties, nullptr, 0, &n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(p[0].GetPointer())), u"x");
    EngParamArrayFree(p);
    ASSERT_EQ(SendName(kCmdWebBoxHTMLProperties, u""), 0);
    EXPECT_EQ(HtmlPackets(), 0);
    EXPECT_EQ(getPrefixCount(m_pArea, wSecond), 0);
    EXPECT_EQ(pBox->working.wHtmlPacket, 0);
    EXPECT_EQ(pBox->working.wOverride & kBoxOvHtmlPacket, 0);
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
}

// ---- Queries ----

TEST_F(BoxExecutor, QueriesAskTheCurrentBox)
{
    Boxes();
    // With no current box and no second box no box query answers.
    for (WORD w = 0x409D; w <= 0x40DE; ++w)
        EXPECT_TRUE(Ask(w).empty()) << std::hex << w;
    for (WORD w : {WORD(0x4221), WORD(0x4222), WORD(0x4235), WORD(0x41F2), WORD(0x4224), WORD(0x4243)})
        EXPECT_TRUE(Ask(w).empty()) << std::hex << w;

    ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
    EXPECT_EQ(Ask(kCmdEnvBoxNumber), (std::vector<LONG>{1})) << "the first box is number 1";
    EXPECT_EQ(Ask(kCmdEnvBoxCount), (std::vector<LONG>{3}));
    EXPECT_EQ(Ask(0x4235), (std::vector<LONG>{1})) << "no selection counts as one box";
    EXPECT_EQ(Ask(kCmdEnvBoxContentType), (std::vector<LONG>{3})) << "an image box";
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {3}), 0);
    EXPECT_EQ(Ask(kCmdEnvBoxNumber), (std::vector<LONG>{3}));
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
}

// The one-number answers of the availability tests: the document's box count needs no current
// box; the other queries are the first cell of the box's answer, 0 when it gives none.
TEST_F(BoxExecutor, TheAvailabilityTestsCountTheDocumentsBoxesWithoutACurrentOne)
{
    Boxes();
    EXPECT_EQ(BoxQueryValue(kBoxQueryCount), 3);
    EXPECT_TRUE(Ask(kBoxQueryCount).empty()) << "the cell form asks a box";
    EXPECT_EQ(BoxQueryValue(kCmdEnvBoxContentType), 0) << "no box, no content";
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    EXPECT_EQ(BoxQueryValue(kBoxQueryCount), 3);
    EXPECT_EQ(BoxQueryValue(kCmdEnvBoxContentType), 3) << "an image box";
    EXPECT_EQ(BoxQueryValue(kCmdEnvBoxNumber), 2);
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
    EXPECT_EQ(BoxQueryValue(kCmdEnvBoxContentType), 0) << "the edit ended";
}

// A box whose code stands in a packet's text (a header's, a note's) holds a use of its style as
// the text's boxes do, but it is no box of the text: the count leaves it out, and a code that a
// deletion keeps hidden in that text is not taken off (it holds no use).
TEST_F(BoxExecutor, ABoxInAPacketsTextIsNoBoxOfTheText)
{
    Document(0);
    ASSERT_EQ(g_eng.pfx.pArea, m_pArea);
    ASSERT_EQ(BoxQueryValue(kBoxQueryCount), 3);
    const BYTES hidden{0xF1, 0x00, 0x07, 0x00, 0xF1};   // a deletion's brackets, open ...
    const BYTES shown{0xF1, 0x01, 0x07, 0x00, 0xF1};    // ... and closed
    const BYTES text = Txt({Ch("In the header "), Code(0, *m_style, 0), Ch(" and "), hidden, Code(0, *m_style, 1),
                            shown, Ch(".")});
    BYTES data(kPfxTextHeader);
    PfxTextHeaderMake(data.data(), DWORD(text.size()));
    data.insert(data.end(), text.begin(), text.end());
    const DWORD dwHeader = newPrefix(m_pArea, kPfxTextPacketType, kPfxTextPacketFlags, LONG(data.size()));
    ASSERT_NE(dwHeader, 0u);
    ASSERT_EQ(writePrefixData(m_pArea, dwHeader, 0, data.data(), LONG(data.size())), LONG(data.size()));
    ASSERT_EQ(incrementPrefixCount(m_pArea, m_wStyle), 0) << "the header's shown box code's use";
    EXPECT_EQ(BoxQueryValue(kBoxQueryCount), 3) << "the header's box is not counted";
    ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
    EXPECT_EQ(Ask(kCmdEnvBoxCount), (std::vector<LONG>{3}));
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
}

// A document with one box whose style no other box uses counts one box.
TEST_F(BoxExecutor, OneBoxOfItsOwnStyleCountsOne)
{
    BOXATTRS& own = Block(kBoxTypeText);
    const WORD wOwn = BoxAttrsWritePacket(m_pArea, own);
    ASSERT_NE(wOwn, 0);
    own.wPacketId = wOwn;
    Make({Ch("ab"), Code(0, own, 0), Ch("cd")}, 0);
    ASSERT_EQ(incrementPrefixCount(m_pArea, wOwn), 0);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
    EXPECT_EQ(Ask(kCmdEnvBoxCount), (std::vector<LONG>{1}));
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
}

// ---- Through the dispatcher ----

// The box commands' rows reach the executor: a size set through the dispatcher is what the
// position queries answer, within the edit and from the saved code.
TEST_F(BoxExecutor, SizeAndPlaceSentThroughTheDispatcherAreAnswered)
{
    Boxes();
    CQMToken open(kCmdTestBoxEdit);
    FillToken(open, {CI(2)});
    ASSERT_EQ(TokDispatch(&open), 0);
    ASSERT_NE(BoxCurrent(), nullptr);
    struct ROW {
        WORD wNumber;
        std::vector<TESTCELL> cells;
    } rows[] = {
        {kCmdBoxAttachTo, {CI(2)}},
        {kCmdBoxWidth, {CH(3600)}},
        {kCmdBoxHeight, {CH(1800)}},
        {kCmdBoxHorizontalPosition, {CH(1200)}},
    };
    for (const ROW& row : rows) {
        CQMToken tok(row.wNumber);
        FillCells(tok, row.cells);
        EXPECT_EQ(TokDispatch(&tok), 0) << std::hex << row.wNumber;
    }
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvBoxWidth, 0), 3600);
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvBoxHeight, 0), 1800);
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvBoxAttachTo, 0), 2);
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvBoxHorizontalOffset, 0), 1200);
    CQMToken end(kCmdTestBoxEnd);
    FillToken(end, {CI(1)});
    ASSERT_EQ(TokDispatch(&end), 0);
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvBoxWidth, 0), 0) << "no box open: no answer";
    const BOXPOSITIONATTR p = FromText(1);
    EXPECT_EQ(p.wWidth, 3600);
    EXPECT_EQ(p.wHeight, 1800);
    EXPECT_EQ(p.wHorzOffset, 1200);
    EXPECT_EQ(p.bAnchor & kBoxAnchorBits, kBoxAnchorPage);
    EXPECT_EQ(Codes()[1].bSubgroup, kBoxAnchorPage) << "the code's subgroup follows the anchor";
}

// The image commands' rows reach the image record of the box: a picture retrieved, turned and
// flipped through the dispatcher is what the image queries answer, and its packet is held by the
// saved code.
TEST_F(BoxExecutor, ImageCommandsSentThroughTheDispatcherAreSavedWithTheCode)
{
    using namespace qmg2w;
    const std::string path = "/tmp/qm-executor-" + std::to_string(getpid()) + ".qmg";
    {
        const Bytes picture = qmg2w::File(0, RECT{0, 0, 1200, 600}, {});
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(picture.data(), 1, picture.size(), f), picture.size());
        std::fclose(f);
    }
    Boxes();
    CQMToken open(kCmdTestBoxEdit);
    FillToken(open, {CI(2)});
    ASSERT_EQ(TokDispatch(&open), 0);
    QMFNAME name{kQmfnAnsi, const_cast<char*>(path.c_str()), nullptr};
    CQMToken retrieve(kCmdBoxImageRetrieve);
    ASSERT_EQ(retrieve.SetParamCount(2), 1);
    (void)retrieve.SetParamInteger(0, 1);
    (void)retrieve.SetParamFileName(1, &name);
    ASSERT_EQ(TokDispatch(&retrieve), 0);
    CQMToken flip(kCmdBoxImageFlipX);
    FillToken(flip, {CI(1)});
    ASSERT_EQ(TokDispatch(&flip), 0);
    CQMToken turn(kCmdBoxImageRotate);
    FillToken(turn, {CI(30)});
    ASSERT_EQ(TokDispatch(&turn), 0);
    EXPECT_EQ(Ask(kCmdEnvBoxImageFlipX), (std::vector<LONG>{1}));
    EXPECT_EQ(Ask(kCmdEnvBoxImageRotation), (std::vector<LONG>{330 * 0x10000}));
    EXPECT_EQ(Ask(kCmdEnvBoxContentInternal), (std::vector<LONG>{1}));
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvBoxContentInternal, 0), 1) << "the query table's row answers from the image";
    const WORD wImage = BoxCurrent()->working.content.pImage->wImageId;
    ASSERT_NE(wImage, 0);
    CQMToken end(kCmdTestBoxEnd);
    FillToken(end, {CI(1)});
    ASSERT_EQ(TokDispatch(&end), 0);
    (void)FromText(1);
    const BOXCONTENTATTR& c = BoxAtNumber(1)->working.content;
    ASSERT_NE(c.pImage, nullptr);
    EXPECT_EQ(c.pImage->wImageId, wImage) << "the saved code names the picture's packet";
    EXPECT_EQ(c.pImage->wNativeWidth, 1200) << "an internal picture keeps its size";
    EXPECT_EQ(c.pImage->lRotation, 330 * 0x10000);
    EXPECT_GE(getPrefixCount(m_pArea, wImage), 1);
    std::remove(path.c_str());
}

// The content type query maps the empty box to 127.
TEST_F(BoxExecutor, AnEmptyBoxAnswersContentType127)
{
    Boxes();
    Prepare(kBoxAnchorPage, false);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
    EXPECT_EQ(Ask(kCmdEnvBoxContentType), (std::vector<LONG>{127}));
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
}

// A selector names a box by its shown number; the query is asked of that box, current or not.
TEST_F(BoxExecutor, ASelectorAsksTheBoxItNames)
{
    Boxes();
    Prepare(kBoxAnchorPage, false);
    m_boxes[1]->working.content.bType = kBoxCtEquation;
    struct ROW {
        int nSelector;
        LONG lAnswer;    // 0: no answer
    } rows[] = {{1, 127}, {2, 4}, {3, 127}, {4, 0}, {0, 0}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nSelector);
        EXPECT_EQ(EngQueryEnvValue(kCmdEnvBoxContentType, row.nSelector), row.lAnswer);
    }
}

// What a box is given through its commands, content and caption, is what the queries read back,
// and what its code in the text holds when the box is read again.
TEST_F(BoxExecutor, ContentAndCaptionCommandsAreSavedInTheCodeAndReadBack)
{
    Boxes();
    Prepare(kBoxAnchorPage, false);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    struct ROW {
        WORD wNumber;
        std::vector<TESTCELL> cells;
    } rows[] = {
        {kCmdBoxContentType, {CI(3)}},
        {kCmdBoxContentPosition, {CI(3), CI(1)}},
        {kCmdBoxContentPreserveAspectRatio, {CI(0)}},
        {kCmdBoxCaptionPosition, {CI(1), CI(1), CI(2), CJ(25.0)}},
        {kCmdBoxCaptionFormatting, {CH(1800)}},
        {kCmdBoxCaptionRotation, {CI(3)}},
    };
    for (const ROW& row : rows) {
        CQMToken tok(row.wNumber);
        FillCells(tok, row.cells);
        EXPECT_EQ(TokDispatch(&tok), 0) << std::hex << row.wNumber;
    }
    struct ANSWER {
        WORD wQuery;
        LONG lValue;
    } answers[] = {
        {kCmdEnvBoxContentType, 3},
        {kCmdEnvBoxContentHorizontalPosition, 3},
        {kCmdEnvBoxContentVerticalPosition, 1},
        {kCmdEnvBoxContentPreserveAspectRatio, 0},
        {kCmdEnvBoxCaptionPositionSide, 1},
        {kCmdEnvBoxCaptionPositionBorder, 1},
        {kCmdEnvBoxCaptionPositionAlignment, 2},
        {kCmdEnvBoxCaptionPositionOffset, 25L << 16},
        {kCmdEnvBoxCaptionFormatting, 1800},
        {kCmdEnvBoxCaptionRotation, 3},
    };
    for (const ANSWER& a : answers)
        EXPECT_EQ(EngQueryEnvValue(a.wQuery, 0), a.lValue) << "while open, " << std::hex << a.wQuery;
    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    EXPECT_EQ(Broken(), "");

    (void)FromText(1);   // the lists read again from the text
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    for (const ANSWER& a : answers)
        EXPECT_EQ(EngQueryEnvValue(a.wQuery, 0), a.lValue) << "read again, " << std::hex << a.wQuery;
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
    // The other boxes keep their own.
    ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvBoxContentType, 0), 127);
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvBoxCaptionPositionSide, 0), 4);
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
}

// Editing a caption that has no text yet makes its text packet and names it in the box's code
// before the text is opened (here there is no document to open it in, so it stays closed).
TEST_F(BoxExecutor, EditingANewCaptionMakesItsTextAndNamesItInTheCode)
{
    Boxes();
    Prepare(kBoxAnchorPage, false);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
    BOXINST* pBox = BoxCurrent();
    ASSERT_NE(pBox, nullptr);
    ASSERT_EQ(pBox->working.caption.wTextId, 0);
    CQMToken open(kBoxCmdContentOpen);
    EXPECT_EQ(BoxCommandState(&open), 0) << "a box taken up from the text may edit its caption";
    ASSERT_EQ(Send(kBoxCmdContentOpen, {}), 0);
    const WORD wText = pBox->working.caption.wTextId;
    ASSERT_NE(wText, 0);
    EXPECT_EQ(getPrefixType(m_pArea, wText), 8);
    EXPECT_EQ(pBox->working.wOverride & kBoxOvCaption, kBoxOvCaption);
    EXPECT_EQ(pBox->working.caption.bPresence & kBoxCaptionHasText, kBoxCaptionHasText);
    // The code in the text names the caption's packet among its ids.
    const std::vector<BOXCODESEEN> codes = Codes();
    ASSERT_EQ(codes.size(), 3u);
    const std::vector<BYTE>& d = codes[0].data;   // shown box 1 is the first
    ASSERT_GE(d.size(), 2u);
    bool fNamed = false;
    for (size_t i = 0; i < d[1]; ++i)
        fNamed = fNamed || WdsGetU16(d.data() + 2 + 2 * i) == wText;
    EXPECT_TRUE(fNamed);
    EXPECT_EQ(Broken(), "");
    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    (void)FromText(0);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
    EXPECT_EQ(BoxCurrent()->working.caption.wTextId, wText) << "read again from the code";
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
}

}  // namespace
