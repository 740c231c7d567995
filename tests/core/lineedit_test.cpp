// lineedit_test.cpp: graphic-line editing: zones and cursors over a line, the commands that
// start and end the mode, the drag turned into line commands, the end of the mode, object
// clicks and the caret.
#include "linetest.h"
#include "boxes/model/boxlist.h"
#include "support/gfxeditmode.h"
#include "platform/win/cursor.h"

#include "docwnd/dragdrop.h"
#include "display/viewstate.h"
#include "platform/win/win32.h"
#include "display/dspstate.h"

#include <set>

namespace {

// The four initialisers fill RECT in its member order, so the width lands in right and the height
// in bottom. Code that reads these constants must not take right and bottom as edges: kHorizontal
// ends at x 149, not at x 50, and kVertical covers y 100..179.
constexpr RECT kHorizontal{100, 200, 50, 1};   // left, top, width, height
constexpr RECT kVertical{300, 100, 1, 80};

class LineZones : public LineTest {};

TEST_F(LineZones, ZonesAroundALine)
{
    // One line and one point per row. With bEdited false the line under test is not the edited
    // one, and lFactor scales the distance that still counts as near.
    struct ROW {
        const char* name;
        RECT rc;
        bool bEdited;
        LONG lFactor;
        POINT pt;
        int nZone;
    };
    // The horizontal line spans x 100..149 and y 200 alone; its body is y 199..201.
    // The handles lie on the rectangle widened by 11 units: x 89..160, y 189..211; its sides are
    // short (22 units), so the left and right handles reach from corner band to corner band.
    const ROW rows[] = {
        {"no point", kHorizontal, true, 1, {0, 0}, 9},
        {"on the body", kHorizontal, true, 1, {120, 201}, 9},
        {"11 right is near: a handle", kHorizontal, true, 1, {160, 200}, 5},
        {"12 right is outside", kHorizontal, true, 1, {161, 200}, 8},
        {"11 left is near", kHorizontal, true, 1, {89, 200}, 4},
        {"12 left is outside", kHorizontal, true, 1, {88, 200}, 8},
        {"11 above, at the middle", kHorizontal, true, 1, {125, 189}, 7},
        {"12 above is outside", kHorizontal, true, 1, {120, 188}, 8},
        {"11 below, at the middle", kHorizontal, true, 1, {125, 211}, 6},
        {"12 below is outside", kHorizontal, true, 1, {120, 212}, 8},
        {"near, but no handle: on the line", kHorizontal, true, 1, {110, 192}, 9},
        {"near another line", kHorizontal, false, 1, {160, 200}, 8},
        {"twice the unit: 22 right is near", kHorizontal, true, 2, {171, 200}, 5},
        {"twice the unit: 23 right is outside", kHorizontal, true, 2, {172, 200}, 8},
        {"a one-unit line is three units wide", kVertical, true, 1, {301, 150}, 9},
        {"and no wider: below it the bottom handle", kVertical, true, 1, {302, 185}, 6},
        {"its left side too", kVertical, true, 1, {299, 150}, 9},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetLines();
        // The same factor across (the horizontal scale in use) and down (the unit factor).
        VIEWSTATE view{};
        // The margin grows with these factors. With 1 it is 11 units, so the last near x is 149 +
        // 11 = 160; with 2 it is 22 units and the last near x is 149 + 22 = 171.
        view.scaleH.wDen = WORD(row.lFactor);
        view.wUnitFactor = WORD(row.lFactor);
        // The global points at a variable of this loop pass, so it has to be set back to null
        // before the pass ends.
        g_dsp.pView = &view;
        // The third argument says whether the line is vertical, read here from a width of 1; the
        // fourth makes it the edited line.
        GFXLINEREC* pLine = AddLine(7, row.rc, row.rc.right == 1, row.bEdited);
        if (!row.bEdited)
            AddLine(8, kVertical, true, true);
        EXPECT_EQ(AppLineZone(row.pt.x, row.pt.y, pLine), row.nZone);
        g_dsp.pView = nullptr;
    }
}

TEST_F(LineZones, CursorsByZone)
{
    // An empty cursor list means that the call must leave the cursor as it was. The number in
    // nZone is what g_lineEdit.bZone holds after the call.
    struct ROW {
        const char* name;
        POINT pt;
        WORD wObject;
        BOOL fDocPos;
        DWORD dwCode;
        std::vector<std::pair<int, int>> cursors;   // kind and system cursor asked for
        int nZone;            // remembered afterwards
    };
    // Each handle of the widened rectangle x 89..160, y 189..211.
    const POINT kNear{160, 200};
    // Opposite handles share a cursor: corners 0 and 2, corners 1 and 3, left and right, bottom
    // and top. The last two rows use the point that gave zone 5, to show that a missing or
    // different document position turns it into 8 and sets no cursor.
    const ROW rows[] = {
        {"corner 0", {90, 210}, 7, TRUE, 1007, {{37, 32643}}, 0},
        {"corner 1", {159, 210}, 7, TRUE, 1007, {{37, 32642}}, 1},
        {"corner 2", {159, 190}, 7, TRUE, 1007, {{37, 32643}}, 2},
        {"corner 3", {90, 190}, 7, TRUE, 1007, {{37, 32642}}, 3},
        {"left", {90, 200}, 7, TRUE, 1007, {{37, 32644}}, 4},
        {"right", kNear, 7, TRUE, 1007, {{37, 32644}}, 5},
        {"bottom", {125, 210}, 7, TRUE, 1007, {{37, 32645}}, 6},
        {"top", {125, 190}, 7, TRUE, 1007, {{37, 32645}}, 7},
        {"on the edited line", {120, 200}, 7, TRUE, 1007, {{37, 32646}}, 9},
        {"outside leaves the cursor", {400, 400}, 7, TRUE, 1007, {}, 8},
        {"another line: the ordinary cursor", kNear, 9, TRUE, 1007, {{5, 0}}, 0xEE},
        {"no document position", kNear, 7, FALSE, 1007, {}, 8},
        {"another code position", kNear, 7, TRUE, 1234, {}, 8},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetLines();
        AddLine(7, kHorizontal, false, true);
        // No zone has the value 0xEE, so the row for another line can prove that the remembered
        // zone was not written at all.
        g_lineEdit.bZone = 0xEE;
        g_vwLineSeams.fDocPos = row.fDocPos;
        g_vwLineSeams.docPos.dwCode = row.dwCode;
        // The cursor starts as null, which lets a row with no expected cursor tell an untouched
        // cursor from one that was set.
        VwResetCursors();
        SetCursor(nullptr);
        AppLineSetCursor(row.pt, row.wObject);
        // The shape shown: a system cursor by number, or the table's shape of the kind.
        HCURSOR hWant = nullptr;
        // A later entry would replace an earlier one, as on screen. For a kind other than
        // kVwCursorStock the shape comes from the table and the second number is ignored, as in
        // the row {5, 0}. With no entries hWant stays null.
        for (const auto& [nKind, nCursor] : row.cursors)
            hWant = nKind == kVwCursorStock ? LoadCursorA(nullptr, MAKEINTRESOURCEA(nCursor))
                                            : g_vwCursor.table[nKind].hCursor;
        EXPECT_EQ(GetCursor(), hWant);
        EXPECT_EQ(g_lineEdit.bZone, row.nZone);
    }
}

class LineCommands : public LineTest {};

TEST_F(LineCommands, EachRunsOnlyInItsMode)
{
    // The first list names the engine commands whose sending is checked through SentCommands, the
    // second the queries answered from QueryAnswers.
    Hook({0x0161, 0x0162, 0x0163, 0x0164, 0x0165, 0x0167}, {0x40E0});
    // A command refused because of the mode sends nothing and returns -96, so sent is empty in
    // those rows.
    struct ROW {
        const char* name;
        WORD wNumber;
        int nMode;            // 0 none, 1 a line edited, 2 a box edited
        bool bFirstFilled;
        std::vector<SENTCMD> sent;
        int nResult;
    };
    // Create, edit and delete are refused while something is edited, and the end is refused unless
    // a line is. Parameters are passed on up to the first unfilled one: without the 5, the 6
    // behind it is dropped too. Delete passes on one parameter, so {5, 6} becomes {5}.
    const ROW rows[] = {
        {"create", 0x8174, 0, true, {{0x0161, {5, 6}}}, 0},
        {"create while a line is edited", 0x8174, 1, true, {}, -96},
        {"create while a box is edited", 0x8174, 2, true, {}, -96},
        {"edit", 0x82A5, 0, true, {{0x0163, {5, 6}}}, 0},
        {"edit without a number", 0x82A5, 0, false, {{0x0163, {}}}, 0},
        {"edit next", 0x8175, 0, true, {{0x0164, {5, 6}}}, 0},
        {"edit previous", 0x8176, 0, true, {{0x0165, {5, 6}}}, 0},
        {"edit previous while a box is edited", 0x8176, 2, true, {}, -96},
        {"delete", 0x82A7, 0, true, {{0x0162, {5}}}, 0},
        {"delete while a line is edited", 0x82A7, 1, true, {}, -96},
        {"end", 0x82B0, 1, true, {{0x0167, {5, 6}}}, 0},
        {"end with nothing edited", 0x82B0, 0, true, {}, -96},
        {"end while a box is edited", 0x82B0, 2, true, {}, -96},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetLines();
        // After a create or an edit the window asks the engine for the current line; the answer 12
        // must match a line that exists, hence the AddLine that follows.
        QueryAnswers()[0x40E0] = {12};
        AddLine(12, kHorizontal, false, false);
        // Mode 1 needs a real edited line as well as the mode number; for mode 2 the number set
        // below is enough here.
        if (row.nMode == 1)
            AddLine(3, kVertical, true, true);
        TestSetGraphicEditMode(row.nMode);
        // Cleared after the set-up, so that the comparison sees just what the token sends.
        SentCommands().clear();
        CQMToken tok(row.wNumber);
        ASSERT_EQ(tok.SetParamCount(2), 1);
        // The count stays 2 even when parameter 0 is left unfilled, which makes a gap in front of
        // parameter 1.
        if (row.bFirstFilled)
            tok.SetParamInteger(0, 5);
        tok.SetParamInteger(1, 6);
        EXPECT_EQ(tok.Send(), row.nResult);
        EXPECT_EQ(SentCommands(), row.sent);
    }
}

TEST_F(LineCommands, CreateSelectsTheNewLineAndEndPutsTheCaretBack)
{
    Hook({0x0161, 0x0167}, {0x40E0});
    QueryAnswers()[0x40E0] = {12};
    AddLine(12, kHorizontal, false, false);
    // The view's hide count starts at 0, so the value 1 expected after the create comes from
    // selecting the line.
    UseCaretView(0);

    CQMToken create(0x8174);
    ASSERT_EQ(create.Send(), 0);
    ASSERT_NE(g_lineEdit.pLine, nullptr);
    EXPECT_EQ(g_lineEdit.wLineNum, 12);
    EXPECT_EQ(AppGraphicEditMode(), 1);
    EXPECT_EQ(m_info.lineEditing, 1);
    EXPECT_EQ(m_caretView.wCaretHide, 1);
    EXPECT_EQ(PlatCaretHideCount(), 1) << "the caret is hidden while the line is edited";
    EXPECT_FALSE(g_fAppCaretFlag);

    // Kept before the end, because the test checks the step of one and not an absolute count.
    const DWORD dwEdits = g_eng.dwObjectEdits;
    EngSeamCallsClear();
    CQMToken end(0x82B0);
    // One open deferral level, which the end has to bring down to 0.
    g_eng.cUpdateDefer = 1;
    ASSERT_EQ(end.Send(), 0);
    EXPECT_EQ(g_eng.dwObjectEdits, dwEdits + 1);
    EXPECT_EQ(g_lineEdit.pLine, nullptr);
    EXPECT_EQ(AppGraphicEditMode(), 0);
    EXPECT_EQ(m_info.lineEditing, 0);
    EXPECT_TRUE(g_fAppCaretFlag);
    EXPECT_EQ(m_caretView.wCaretHide, 0);
    EXPECT_EQ(PlatCaretHideCount(), 0) << "the caret shows again";
    EXPECT_EQ(g_eng.cUpdateDefer, 0) << "the deferral level is closed";
    EXPECT_EQ(SeamCount("EngNotifyDocumentChanged"), 1) << "the cursor is reset by a mouse move";

    // A failed end leaves the caret hidden but still resets the cursor.
    SentAnswers()[0x0167] = 5;
    // The successful end above dropped the line, so it is selected again; without that the end
    // would be refused for its mode and the error answer 5 would never be reached.
    ASSERT_TRUE(AppSelectLine(12));
    // Set after the selection, so that both hide counts start at a known 1 whatever the selection
    // did to them.
    UseCaretView(1);
    g_fAppCaretFlag = FALSE;
    EngSeamCallsClear();
    EXPECT_NE(end.Send(), 0);
    EXPECT_FALSE(g_fAppCaretFlag);
    EXPECT_EQ(m_caretView.wCaretHide, 1);
    EXPECT_EQ(PlatCaretHideCount(), 1);
    EXPECT_EQ(SeamCount("EngNotifyDocumentChanged"), 1);
    // The line is let go even though the command failed; the failure keeps just the caret hidden.
    EXPECT_EQ(g_lineEdit.wLineNum, 0);
}

// GraphicsLineEdit, then a setting, then GraphicsLineEnd, as the line dialog and a macro send
// them: the line taken up is the one edited in the window (its handles, the caret hidden), so
// that the setting reaches it and the end is taken; a line the engine cannot open stays unedited.
TEST_F(LineCommands, EditSelectsTheLineSoThatASettingAndTheEndFollow)
{
    // The same command that a drag sends for a line's thickness, used here as a setting made
    // between the edit and the end.
    constexpr WORD kThickness = 0x016C;
    Hook({0x0163, 0x0167, kThickness}, {0x40E0});
    QueryAnswers()[0x40E0] = {12};
    AddLine(12, kHorizontal, false, false);
    UseCaretView(0);

    CQMToken edit(0x82A5);
    ASSERT_EQ(edit.SetParamCount(1), 1);
    edit.SetParamInteger(0, 12);
    ASSERT_EQ(edit.Send(), 0);
    ASSERT_NE(g_lineEdit.pLine, nullptr) << "the line taken up is edited in the window";
    EXPECT_EQ(g_lineEdit.wLineNum, 12);
    EXPECT_EQ(AppGraphicEditMode(), 1);
    EXPECT_EQ(m_info.lineEditing, 1);
    EXPECT_EQ(PlatCaretHideCount(), 1) << "the caret is hidden while the line is edited";
    EXPECT_FALSE(g_fAppCaretFlag);

    ASSERT_EQ(TokSendIntegers(kThickness, {240}), 0);
    CQMToken end(0x82B0);
    ASSERT_EQ(end.SetParamCount(1), 1);
    end.SetParamInteger(0, 1);
    EXPECT_EQ(end.Send(), 0) << "the end is taken";
    EXPECT_EQ(SentCommands(), (std::vector<SENTCMD>{{0x0163, {12}}, {kThickness, {240}}, {0x0167, {1}}}));
    EXPECT_EQ(g_lineEdit.pLine, nullptr);
    EXPECT_EQ(AppGraphicEditMode(), 0);
    EXPECT_TRUE(g_fAppCaretFlag);
    EXPECT_EQ(PlatCaretHideCount(), 0) << "the caret shows again";

    // The token from above is sent a second time with its parameter 12 still in place. The
    // engine's error 5 comes back unchanged, and since nothing is selected the caret flag stays
    // set.
    SentAnswers()[0x0163] = 5;
    EXPECT_EQ(edit.Send(), 5);
    EXPECT_EQ(g_lineEdit.pLine, nullptr) << "a line not opened is not edited";
    EXPECT_EQ(AppGraphicEditMode(), 0);
    EXPECT_TRUE(g_fAppCaretFlag);
}

TEST_F(LineCommands, DeletePutsTheCaretBackOnSuccessOnly)
{
    Hook({0x0162});
    // Two passes over the same steps: 0 is success and 6 a failure of the engine command.
    for (int nError : {0, 6}) {
        SCOPED_TRACE(nError);
        ResetLines();
        SentAnswers()[0x0162] = nError;
        // Just the number is set and no line is being edited, so the delete is not refused for its
        // mode. The 7 lets the test see the number cleared in both passes.
        g_lineEdit.wLineNum = 7;
        // The flag and the count of 1 together make up a hidden caret, the state that a successful
        // delete must undo and a failed one must keep.
        g_fAppCaretFlag = FALSE;
        UseCaretView(1);
        EngSeamCallsClear();
        CQMToken del(0x82A7);
        // Three parameters are declared and two filled, yet the engine command must carry the
        // first alone.
        ASSERT_EQ(del.SetParamCount(3), 1);
        del.SetParamInteger(0, 7);
        del.SetParamInteger(1, 8);
        EXPECT_EQ(del.Send() == 0, nError == 0);
        EXPECT_EQ(SentCommands(), (std::vector<SENTCMD>{{0x0162, {7}}})) << "one parameter copied";
        EXPECT_EQ(g_fAppCaretFlag != FALSE, nError == 0);
        EXPECT_EQ(m_caretView.wCaretHide, nError == 0 ? 0 : 1);
        EXPECT_EQ(PlatCaretHideCount(), nError == 0 ? 0 : 1);
        EXPECT_EQ(SeamCount("EngNotifyDocumentChanged"), 1) << "the cursor is reset";
        EXPECT_EQ(g_lineEdit.wLineNum, 0);
    }
}

TEST_F(LineCommands, EndingTheModeFromOutsideRunsGraphicsLineEnd)
{
    Hook({0x0167});
    AddLine(4, kHorizontal, false, true);
    AppEndLineEditMode();
    ASSERT_EQ(SentCommands().size(), 1u);
    EXPECT_EQ(SentCommands()[0], (SENTCMD{0x0167, {1}}));
    EXPECT_EQ(AppGraphicEditMode(), 0);
    EXPECT_EQ(g_lineEdit.pLine, nullptr);

    SentCommands().clear();
    AppEndLineEditMode();
    EXPECT_TRUE(SentCommands().empty()) << "no line, no command";
}

TEST_F(LineCommands, EndReselectsTheBoxOfABoxDocument)
{
    struct ROW {
        const char* name;
        WORD wKind;
        BYTE bBoxSelection;
        bool bBoxEdited;
        int nSelects;
    };
    // The box is selected again when three things hold together: the document kind is 10 or 11, a
    // box selection is on and a box is being edited. Each of the last three rows takes away one of
    // them.
    const ROW rows[] = {
        {"box document 10", 10, 1, true, 1},
        {"box document 11", 11, 1, true, 1},
        {"no box selection", 10, 0, true, 0},
        {"no box edited", 11, 1, false, 0},
        {"main text", 0, 1, true, 0},
    };
    // One record serves all rows. The engine state holds its address, so that pointer must be
    // cleared before the test returns.
    ENGEDITEDBOX box{};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetLines();
        AddLine(4, kHorizontal, false, true);
        g_eng.doc.wContextKind = row.wKind;
        g_eng.bBoxSelection = row.bBoxSelection;
        g_eng.pEditedBox = row.bBoxEdited ? &box : nullptr;
        BoxLists().wCurrentBox = 21;
        EngSeamCallsClear();
        AppEndLineEdit();
        // The calls are counted, so 0 proves that no box was selected. The edit state below is
        // cleared in each row, whether or not a box was.
        EXPECT_EQ(SeamCount("GfxSelectBoxByNumber"), row.nSelects);
        EXPECT_EQ(g_lineEdit.pLine, nullptr);
        EXPECT_EQ(g_lineEdit.wLineNum, 0);
        EXPECT_EQ(g_lineEdit.dwCodePos, 0u);
        EXPECT_EQ(g_lineEdit.hOwner, nullptr);
        EXPECT_EQ(m_info.lineEditing, 0);
    }
    // g_eng outlives the test: its pointer would be left aimed at a local variable, and the kind
    // and selection would carry over into other tests.
    g_eng.pEditedBox = nullptr;
    g_eng.doc.wContextKind = 0;
    g_eng.bBoxSelection = 0;
}

TEST_F(LineCommands, LineQueryAnswersOnlyWhileALineIsEdited)
{
    Hook({}, {0x40E4});
    // Two values, the first wider than 16 bits: 0x12345 cut to 16 bits is 0x2345, and the 9 is
    // ignored. The first call below gets 0 although this answer is ready, since no line is edited
    // yet.
    QueryAnswers()[0x40E4] = {0x12345, 9};
    EXPECT_EQ(AppLineQuery(0x40E4), 0);
    AddLine(4, kHorizontal, false, true);
    EXPECT_EQ(AppLineQuery(0x40E4), 0x2345) << "the first value, 16 bits";
}

class LineDrag : public LineTest {};

TEST_F(LineDrag, DragsBecomeLineCommands)
{
    Hook({0x0166, 0x0169, 0x016A, 0x016C, 0x016D, 0x0171}, {0x40E0, 0x40E2, 0x40E4});
    // The rectangle here holds real edges, unlike the line constants, and sent lists the commands
    // in the order they must go out.
    struct ROW {
        const char* name;
        bool bVertical;
        BYTE bChange;
        BYTE bZone;
        LONG lHorzAlign;
        LONG lVertAlign;
        RECT rc;              // left, top, right, bottom of the drag, view units
        std::vector<SENTCMD> sent;
    };
    // The document position under the corner lies 950 into the text: 50 past the block.
    const ROW rows[] = {
        {"moved only", false, 0x02, 9, 0, 0, {10, 20, 60, 21}, {{0x0171, {50, 10, 20}}}},
        {"horizontal, by a side handle", false, 0x04, 5, 8, 0, {10, 20, 60, 21},
         {{0x0171, {50, 10, 20}}, {0x016D, {51}}}},
        {"horizontal, by the bottom handle", false, 0x04, 7, 8, 0, {10, 20, 60, 23},
         {{0x0171, {50, 10, 20}}, {0x016C, {4}}}},
        {"horizontal, by a corner, aligned", false, 0x04, 0, 3, 0, {60, 23, 10, 20},
         {{0x016A, {8, 10}}, {0x0171, {50, 10, 20}}, {0x016D, {51}}, {0x016C, {4}}}},
        {"vertical moved, already placed", true, 0x06, 9, 0, 8, {10, 20, 11, 80},
         {{0x0171, {50, 10, 20}}, {0x016D, {61}}, {0x016C, {2}}}},
        {"vertical, aligned, by the top handle", true, 0x04, 6, 0, 2, {10, 20, 11, 80},
         {{0x0169, {8, 20}}, {0x0171, {50, 10, 20}}, {0x016D, {61}}}},
        {"vertical, by a side handle", true, 0x04, 4, 0, 8, {10, 20, 14, 80},
         {{0x0171, {50, 10, 20}}, {0x016C, {5}}}},
        {"negative corners count as 0", false, 0x02, 9, 0, 0, {-5, -7, 60, 21}, {{0x0171, {50, 0, 0}}}},
        {"redraw only", false, 0x81, 9, 0, 0, {10, 20, 60, 21}, {{0x0166, {}}}},
        {"nothing changed", false, 0x00, 9, 0, 0, {10, 20, 60, 21}, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetLines();
        // The drag asks for the line's number and for its alignment, across by 0x40E4 and down by
        // 0x40E2.
        QueryAnswers()[0x40E0] = {4};
        QueryAnswers()[0x40E4] = {row.lHorzAlign};
        QueryAnswers()[0x40E2] = {row.lVertAlign};
        AddLine(4, row.bVertical ? kVertical : kHorizontal, row.bVertical, true);
        // The first position parameter is the distance from the block's start: 950 - 900 = 50.
        g_vwLineSeams.docPos = {950, 900};
        g_lineEdit.bChange = row.bChange;
        g_lineEdit.bZone = row.bZone;
        g_lineEdit.sLeft = SHORT(row.rc.left);
        g_lineEdit.sTop = SHORT(row.rc.top);
        g_lineEdit.sRight = SHORT(row.rc.right);
        g_lineEdit.sBottom = SHORT(row.rc.bottom);
        AppApplyLineDrag();
        EXPECT_EQ(SentCommands(), row.sent);
        // For 0x81 the low bit asks for a redraw and is cleared afterwards, while the top bit
        // survives: 0x81 becomes 0x80.
        if ((row.bChange & 0x01) != 0) {
            EXPECT_EQ(g_lineEdit.bChange, 0x80) << "the low seven flags are cleared";
            EXPECT_EQ(SeamCount("GfxDrawLineHandles"), 2) << "selected, then drawn again";
        }
    }

    // With the mode off nothing is sent.
    ResetLines();
    // All three low flags are set, so the missing edited line is the one thing that can stop the
    // commands.
    g_lineEdit.bChange = 0x07;
    AppApplyLineDrag();
    EXPECT_TRUE(SentCommands().empty());
}

class ObjectClick : public LineTest {
protected:
    // The seam calls of the click itself, without those of the dispatcher around EditObject.
    static std::vector<std::string> ClickSeams()
    {
        // A fixed set of names; a new seam that a click can reach must be added here, or
        // ClickSeams will pass over it in silence.
        static const std::set<std::string> kClick = {
            "AppSetWindowTitle", "GfxSelectBoxByNumber",
            "GfxEndBoxEditing",       "GfxRefreshBoxDialog"};
        std::vector<std::string> names;
        // Walks the recorded calls and not the set, which keeps their order and their repeats.
        for (const std::string& s : SeamNames())
            if (kClick.count(s) != 0)
                names.push_back(s);
        return names;
    }
};

TEST_F(ObjectClick, AHeaderOpensAndABoxInsideItIsActedOnToo)
{
    Hook({0x0181}, {0x4105});
    // The header answers first; once it is open, the same point shows the box inside it.
    QueryAnswers()[0x4105] = {0x00D6, 2, 0, 0x00DF, 5, 0};
    // The lambda below captures nothing, so its counter has to be static. It is set to 0 by a
    // statement of its own because the initial value would not return if the test ran twice in one
    // process.
    static int s_nQueries;
    s_nQueries = 0;
    // This handler answers 0x4105 with a list that depends on the call: the header triple first,
    // the box triple from then on. A fixed answer would show the same object again after the
    // header is opened.
    CTokTestHandler query(0x4105, ENVENTRY{[](WORD, TOKENPARAM*, int, int* pnCount) -> TOKENPARAM* {
                                               const std::vector<LONG> header = {0x00D6, 2, 0};
                                               const std::vector<LONG> box = {0x01DF, 5, 0x40};
                                               const std::vector<LONG>& v = s_nQueries++ == 0 ? header : box;
                                               // The array has to be as long as the count reported
                                               // through pnCount, three values for one object.
                                               TOKENPARAM* p = EngParamArrayAlloc(v.size());
                                               for (size_t i = 0; i < v.size(); ++i)
                                                   p[i].SetInteger(v[i], 0);
                                               *pnCount = int(v.size());
                                               return p;
                                           },
                                           0, 0});
    int cOpened = 0;
    // The click opens the header, asks again at the same point and opens the box. That makes two
    // openings, but the returned list holds the one object of the second answer.
    const std::vector<APPCLICKOBJ> acted = AppObjectClick(POINT{40, 50}, &cOpened);
    ASSERT_EQ(acted.size(), 1u);
    EXPECT_EQ(acted[0].wKind, 0x01DF) << "the inner list is the answer";
    EXPECT_EQ(cOpened, 2);
    EXPECT_EQ(SentCommands(), (std::vector<SENTCMD>{{0x0181, {0x00D6, 2, 0}}, {0x0181, {0x01DF, 5, 0x40}}}));
    // The engine stays in the main text here, so the window records no kind and takes no title.
    EXPECT_TRUE(ClickSeams().empty());
    EXPECT_NE(g_eng.dwHistoryTimer, 0u) << "the cursor history was asked to record";
    EXPECT_NE(GetCursor(), LoadCursorA(nullptr, IDC_WAIT)) << "every wait cursor ended";
}

TEST_F(ObjectClick, BoxesAndLines)
{
    Hook({0x0181}, {0x4105});
    // Objects come as triples that start with kind and number. The rows use kind 0x03DF for a line
    // and 0x00DF or 0x02DF for a box; nEditAnswer is what command 0x0181 returns.
    struct ROW {
        const char* name;
        std::vector<LONG> objects;
        int nMode;               // 0 none, 1 line 9 edited, 2 a box edited
        POINT pt;
        WORD wOtherBox;
        int nBoxHandle;
        int nEditAnswer;
        std::vector<SENTCMD> sent;
        WORD wSelectedBox;       // after the click; 0 none selected by it
        WORD wEditedLine;        // after the click
        size_t cActed;
    };
    const POINT kOnLine{120, 200};     // on line 9
    const POINT kAway{500, 500};
    // A point on the edited line protects it: other objects there are dropped and cActed is 0. A
    // point away ends the edit first. Answer 0 means that a handler took the object; answer 3
    // makes the click select box 5 itself, while a line refused with 2 is not selected, though it
    // still counts as acted on.
    const ROW rows[] = {
        {"a box is edited by its handler", {0x00DF, 5, 0}, 0, kAway, 0, 0, 0, {{0x0181, {0x00DF, 5, 0}}}, 0, 0, 1},
        {"a box no handler took is selected", {0x02DF, 5, 0}, 0, kAway, 0, 0, 3, {{0x0181, {0x02DF, 5, 0}}}, 5, 0, 1},
        {"with a box edited, another box under the point", {0x00DF, 5, 0}, 2, kAway, 6, 0, 0, {}, 6, 0, 1},
        {"a box under the edited line stops", {0x00DF, 5, 0}, 1, kOnLine, 0, 0, 0, {}, 0, 9, 0},
        {"a box away from the edited line ends it", {0x00DF, 5, 0}, 1, kAway, 0, 0, 0, {{0x0181, {0x00DF, 5, 0}}},
         0, 0, 1},
        {"a line is opened and selected", {0x03DF, 9, 0}, 0, kAway, 0, 0, 0, {{0x0181, {0x03DF, 9, 0}}}, 0, 9, 1},
        {"a line its handler refuses stays unselected", {0x03DF, 9, 0}, 0, kAway, 0, 0, 2,
         {{0x0181, {0x03DF, 9, 0}}}, 0, 0, 1},
        {"the same line stays selected", {0x03DF, 9, 0}, 1, kOnLine, 0, 0, 0, {}, 0, 9, 1},
        {"another line on the edited one stops", {0x03DF, 8, 0}, 1, kOnLine, 0, 0, 0, {}, 0, 9, 0},
        {"another line away ends the edited one", {0x03DF, 8, 0}, 1, kAway, 0, 0, 0, {}, 0, 0, 1},
        {"a line under a box handle stops", {0x03DF, 9, 0}, 0, kAway, 0, 10, 0, {}, 0, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetLines();
        QueryAnswers()[0x4105] = row.objects;
        AddLine(9, kHorizontal, false, row.nMode == 1);
        AddLine(8, kVertical, true, false);
        if (row.nMode == 2)
            TestSetGraphicEditMode(2);
        g_gfxLineSeams.wBoxUnderPoint = row.wOtherBox;
        g_gfxLineSeams.nBoxHandleHit = row.nBoxHandle;
        // A box handle can be hit just when a box is selected, so both are set together.
        g_eng.bBoxSelection = row.nBoxHandle != 0 ? 1 : 0;
        SentAnswers()[0x0181] = row.nEditAnswer;
        EngSeamCallsClear();
        int cOpened = 0;
        const std::vector<APPCLICKOBJ> acted = AppObjectClick(row.pt, &cOpened);
        EXPECT_EQ(acted.size(), row.cActed);
        EXPECT_EQ(SentCommands(), row.sent);
        EXPECT_EQ(BoxLists().wCurrentBox, row.wSelectedBox);
        EXPECT_EQ(g_lineEdit.wLineNum, row.wEditedLine);
        EXPECT_NE(GetCursor(), LoadCursorA(nullptr, IDC_WAIT)) << "every wait cursor ended";
        EXPECT_EQ(g_eng.dwHistoryTimer, 0u) << "nothing was opened as a sub-document: no history run";
    }
    g_eng.bBoxSelection = 0;
}

TEST_F(ObjectClick, NothingAtThePoint)
{
    Hook({0x0181}, {0x4105});
    // No answer was set for query 0x4105, so the list of objects is empty and the click must
    // return without opening or sending anything.
    int cOpened = 0;
    EXPECT_TRUE(AppObjectClick(POINT{1, 1}, &cOpened).empty());
    EXPECT_EQ(cOpened, 0);
    EXPECT_TRUE(SentCommands().empty());
}

class Caret : public LineTest {};

TEST_F(Caret, ShowLowersTheCountAndShowsAtZero)
{
    // Two counts are followed, the view's own and the platform caret's, because one can drop while
    // the other stays.
    struct ROW {
        const char* name;
        int cHide;            // the view's and the caret's hide count before
        BOOL fHold;
        BYTE fBusy;
        BOOL fDrag;
        BOOL fFocus;
        BOOL fDrop;
        BOOL fFlag;
        int cAfter;           // the view's count after
        int cCaretAfter;      // the caret's count after
        bool bPaneTold;
        int nResult;
    };
    // The view's count drops by one and stops at 0. At 0 the pane is told, and the caret itself is
    // shown if its flag is set and the view has the focus or is the drop target. So 2 becomes 1
    // and the caret's count stays 2; without focus the view reaches 0 and the caret stays at 1.
    // Hold, a busy engine or a drag return before either count changes.
    const ROW rows[] = {
        {"shown", 1, FALSE, 0, FALSE, TRUE, FALSE, TRUE, 0, 0, true, 1},
        {"the drop target is enough", 1, FALSE, 0, FALSE, FALSE, TRUE, TRUE, 0, 0, true, 1},
        {"no focus: the pane is told only", 1, FALSE, 0, FALSE, FALSE, FALSE, TRUE, 0, 1, true, 0},
        {"caret flag clear", 1, FALSE, 0, FALSE, TRUE, FALSE, FALSE, 0, 1, true, 0},
        {"still hidden twice", 2, FALSE, 0, FALSE, TRUE, FALSE, TRUE, 1, 2, false, 0},
        {"not below 0", 0, FALSE, 0, FALSE, TRUE, FALSE, TRUE, 0, 0, true, 1},
        {"held", 1, TRUE, 0, FALSE, TRUE, FALSE, TRUE, 1, 1, false, 0},
        {"engine busy", 1, FALSE, 1, FALSE, TRUE, FALSE, TRUE, 1, 1, false, 0},
        {"a drag forbids it", 1, FALSE, 0, TRUE, TRUE, FALSE, TRUE, 1, 1, false, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetLines();
        UseCaretView(row.cHide);
        // Done after the view is set up, so that the set-up cannot give the focus back.
        if (!row.fFocus)
            SetFocus(nullptr);
        g_fAppCaretHold = row.fHold;
        g_eng.fStateOneFlag = row.fBusy;
        g_vwLineSeams.fDragForbidsCaret = row.fDrag;
        // The view's own window as drop target must count as much as the focus does.
        g_vwDrag.hTarget = row.fDrop ? m_caretView.hWnd : nullptr;
        g_fAppCaretFlag = row.fFlag;
        EngSeamCallsClear();
        EXPECT_EQ(AppCaretShow(), row.nResult);
        EXPECT_EQ(m_caretView.wCaretHide, row.cAfter);
        EXPECT_EQ(PlatCaretHideCount(), row.cCaretAfter);
        EXPECT_EQ(SeamNames(), row.bPaneTold ? std::vector<std::string>{"VwNotifyPaneCaret"}
                                             : std::vector<std::string>{});
    }
    g_eng.fStateOneFlag = 0;
    g_vwDrag.hTarget = nullptr;

    // Without a current view nothing happens.
    ResetLines();
    UseCaretView(1);
    // The counts belong to a view that is no longer current, so the caret's 1 must survive the
    // call.
    g_dsp.pView = nullptr;
    EngSeamCallsClear();
    EXPECT_EQ(AppCaretShow(), 0);
    EXPECT_EQ(PlatCaretHideCount(), 1);
    EXPECT_TRUE(SeamNames().empty());
}

TEST_F(Caret, AfterACommandTheLineIsSelectedAgain)
{
    // The caret is shown (1 to 0) and, the line selected again, hidden (0 to 1): a hide alone
    // would leave both counts at 2.
    AddLine(4, kHorizontal, false, true);
    UseCaretView(1);
    EngSeamCallsClear();
    // The order of the two names matters: the pane is told when the count reaches 0, and then the
    // line is selected again and its handles drawn.
    AppAfterCommandCaret();
    const std::vector<std::string> expected = {"VwNotifyPaneCaret", "GfxDrawLineHandles"};
    EXPECT_EQ(SeamNames(), expected);
    EXPECT_EQ(g_lineEdit.wLineNum, 4);
    EXPECT_EQ(m_caretView.wCaretHide, 1);
    EXPECT_EQ(PlatCaretHideCount(), 1);

    // Without a line the caret stays shown.
    ResetLines();
    UseCaretView(1);
    AppAfterCommandCaret();
    EXPECT_EQ(m_caretView.wCaretHide, 0);
    EXPECT_EQ(PlatCaretHideCount(), 0);

    // With a box edited its handles are drawn, and the caret stays.
    ResetLines();
    // In mode 2 the caret is not touched: the count of 1 stays and the pane is not told, unlike
    // the two cases above.
    TestSetGraphicEditMode(2);
    UseCaretView(1);
    EngSeamCallsClear();
    AppAfterCommandCaret();
    EXPECT_EQ(SeamNames(), std::vector<std::string>{"GfxDrawBoxHandles"});
    EXPECT_EQ(m_caretView.wCaretHide, 1);
    EXPECT_EQ(PlatCaretHideCount(), 1);
    EngSeamCallsClear();
    // Called by itself it draws the same box handles and does nothing else that the seams record.
    AppRefreshEditHandles();
    EXPECT_EQ(SeamNames(), std::vector<std::string>{"GfxDrawBoxHandles"});
}

TEST_F(Caret, EndingTheGraphicsToolsPutsTheCaretBack)
{
    // Without a view only the flag is set.
    g_fAppCaretFlag = FALSE;
    AppEndGraphicsTools();
    EXPECT_TRUE(g_fAppCaretFlag);
    EXPECT_TRUE(SeamNames().empty()) << "no tool window is open";

    // An open tool window is closed and the box handles drawn again.
    const HWND hTool = LineTestWindow(WS_POPUP);
    // A real window is needed, because the test asks IsWindow afterwards whether it was destroyed.
    ASSERT_NE(hTool, nullptr);
    g_hGfxToolWindow = hTool;
    EngSeamCallsClear();
    AppEndGraphicsTools();
    // Drawing with the tool ends first, then the tool state is updated, and the box handles come
    // last. The global handle must be null afterwards, or a later call would try to close a
    // destroyed window.
    EXPECT_EQ(SeamNames(), (std::vector<std::string>{"GfxEndToolDrawing", "GfxUpdateToolState", "GfxDrawBoxHandles"}));
    EXPECT_FALSE(IsWindow(hTool));
    EXPECT_EQ(g_hGfxToolWindow, nullptr);
}

}  // namespace
