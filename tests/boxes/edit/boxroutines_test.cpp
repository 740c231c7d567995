// boxroutines_test.cpp: opening a box by its number and its refusals, the walk to a box code,
// the box list commands, box style delete and change, and the style parameter test.
#include "boxes/edit/boxedit.h"
#include "boxes/model/boxlist.h"

#include "core/dispatch.h"
#include "boxes/delseams.h"
#include "codes/libseams.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "core/qmexception.h"

#include <algorithm>

namespace {

using BoxRoutines = BoxEditTest;

TEST_F(BoxRoutines, EditBeginRefusals)
{
    Document(0);
    struct CASE {
        const char* pszWhat;
        LONG lShown;
        BYTE bEditMode;
        bool fLockStyle;
        int nCode;
    };
    const CASE cases[] = {
        {"no box of that number", 4, 0, false, kBoxErrNoBox},
        {"number 0", 0, 0, false, kBoxErrNoBox},
        {"box editing blocked", 1, kBoxEditModeBlocked, false, kBoxErrEditBlocked},
        {"style locked by the document model", 2, 0, true, kBoxErrStyleLocked},
        {"a box that opens", 3, 0, false, 0},
    };
    for (const CASE& c : cases) {
        g_boxEdit.bEditMode = c.bEditMode;
        g_sgmLockedPacket = c.fLockStyle ? m_wStyle : 0;
        LONG n = c.lShown;
        EXPECT_EQ(Raised([&] { BoxEditBegin(&n); }), c.nCode) << c.pszWhat;
        if (c.nCode != 0) {
            EXPECT_EQ(BoxCurrent(), nullptr) << c.pszWhat;
            EXPECT_EQ(BoxEditDepth(), 0) << c.pszWhat;
        } else {
            EXPECT_EQ(n, c.lShown) << c.pszWhat;
            EXPECT_NE(BoxCurrent(), nullptr) << c.pszWhat;
        }
        EXPECT_EQ(Broken(), "") << c.pszWhat;
    }
    // The box now open is opened from the text: opening it again is refused, and the edit that
    // is open stays.
    g_boxEdit.bEditMode = 0;
    g_sgmLockedPacket = 0;
    BOXINST* pOpen = BoxCurrent();
    LONG n = 3;
    EXPECT_EQ(Raised([&] { BoxEditBegin(&n); }), kBoxErrOpenedFromText);
    EXPECT_EQ(BoxCurrent(), pOpen);
    EXPECT_EQ(BoxEditDepth(), 0);
    BoxCommitCurrentEdit(0);
    EXPECT_EQ(Text(), m_original);
}

TEST_F(BoxRoutines, SeekingABoxCode)
{
    // A subgroup-3 code between the second and third boxes is no box of the numbering.
    BOXATTRS& hidden = Block(kBoxTypeFigure, m_wStyle);
    Make({Ch("ab"), Code(0, *m_style, 0), Ch("cd"), Code(0, *m_style, 1), Code(3, hidden, 0), Ch("ef"),
          Code(1, *m_style, 2), Ch("gh")},
         4);   // the cursor between the second box and the hidden code
    const std::vector<BOXCODESEEN> codes = Codes();
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(BoxCountAtCursor(), 2);
    struct CASE {
        WORD wNumber;
        int nAnswer;
        DWORD dwAt;
    };
    const CASE cases[] = {
        {0, 0, codes[0].dwOffset},   // backwards
        {2, 0, codes[3].dwOffset},   // forwards, passing over the subgroup-3 code
        {1, 0, codes[1].dwOffset},   // backwards again
        {3, 1, 0},                   // beyond the last box code
    };
    for (const CASE& c : cases) {
        g_fmt.bState = 0;
        EXPECT_EQ(BoxSeekCode(c.wNumber), c.nAnswer) << c.wNumber;
        if (c.nAnswer == 0) {
            EXPECT_EQ(EngTextCursorOffset(), c.dwAt) << c.wNumber;
            EXPECT_EQ(g_fmt.bState & kFmtStateBoxFound, kFmtStateBoxFound) << c.wNumber;
        }
    }
    GoTo(0);
    EXPECT_EQ(BoxAtNumber(7), nullptr);
    BOXINST* pBox = BoxAtNumber(2);
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(BoxGetNumber(pBox), 2);
    EXPECT_EQ(BoxAtNumber(2), pBox) << "the listed box is answered again";
}

// A box code kept hidden for the undo history (between an opening and a closing bracket of a
// deletion) is no box of the document; a run that is shown again (kinds 2 and 3) counts.
TEST_F(BoxRoutines, CodesKeptHiddenForUndoTakeNoNumber)
{
    const auto bracket = [](BYTE bKind) { return BYTES{0xF1, bKind, 5, 0, 0xF1}; };
    Make({Ch("ab"), bracket(0), Code(0, *m_style, 0), bracket(1), Ch("cd"), Code(0, *m_style, 0), bracket(2),
          Code(0, *m_style, 1), bracket(3), Ch("ef")},
         10);   // the cursor at the end
    EXPECT_EQ(BoxCountAtCursor(), 2) << "the hidden code is not counted";
    // The shown codes, as offsets: after "ab", the hidden run and "cd"; then after the bracket.
    const DWORD dwFirst = 2 + 5 + DWORD(Code(0, *m_style, 0).size()) + 5 + 2;
    const DWORD dwSecond = dwFirst + DWORD(Code(0, *m_style, 0).size()) + 5;
    g_fmt.bState = 0;
    ASSERT_EQ(BoxSeekCode(0), 0);
    EXPECT_EQ(EngTextCursorOffset(), dwFirst) << "box 0 is the first code shown";
    ASSERT_EQ(BoxSeekCode(1), 0);
    EXPECT_EQ(EngTextCursorOffset(), dwSecond);
    EXPECT_EQ(BoxSeekCode(2), 1) << "no third box";
    BoxListAllBoxes();
    EXPECT_NE(BoxFindByNumber(1), nullptr);
    EXPECT_EQ(BoxFindByNumber(2), nullptr) << "the list holds no node for the hidden code";
}

TEST_F(BoxRoutines, BoxListCommandsByStyleAndByCount)
{
    // Box 1 has another style; the cursor stands before box 1 (after "cd").
    BOXATTRS& other = Block(kBoxTypeText);
    const WORD wOther = BoxAttrsWritePacket(m_pArea, other);
    other.wPacketId = wOther;
    Make({Ch("ab"), Code(0, *m_style, 0), Ch("cd"), Code(0, other, 1), Ch("ef"), Code(0, *m_style, 2), Ch("gh")}, 3);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(incrementPrefixCount(m_pArea, m_wStyle), 0);
    ASSERT_EQ(incrementPrefixCount(m_pArea, wOther), 0);
    struct CASE {
        const char* pszWhat;
        WORD wCommand;
        LONG lType;     // -1: no parameter
        int nCode;
        WORD wShown;    // the box opened
    };
    const CASE cases[] = {
        {"next of the figure style", kCmdTestBoxNext, kBoxTypeFigure, 0, 3},
        {"previous of the figure style", kCmdTestBoxPrevious, kBoxTypeFigure, 0, 1},
        {"next of the text style", kCmdTestBoxNext, kBoxTypeText, 0, 2},
        {"previous of the text style: none, no wrap to box 1", kCmdTestBoxPrevious, kBoxTypeText, kBoxErrNoBox, 0},
        {"a style no box has", kCmdTestBoxNext, kBoxTypeEquation, kBoxErrNoBox, 0},
        {"next without a style: the box after the cursor", kCmdTestBoxNext, -1, 0, 2},
        {"previous without a style: the box before it", kCmdTestBoxPrevious, -1, 0, 1},
    };
    for (const CASE& c : cases) {
        const DWORD dwCursor = EngTextCursorOffset();
        const int nCode = Raised([&] {
            if (c.lType < 0)
                (void)Send(c.wCommand, {});
            else
                (void)Send(c.wCommand, {c.lType});
        });
        EXPECT_EQ(nCode, c.nCode) << c.pszWhat;
        EXPECT_EQ(BoxLists().wCurrentBox, c.wShown) << c.pszWhat;
        if (BoxCurrent() != nullptr)
            BoxCommitCurrentEdit(0);
        GoTo(dwCursor);
    }
}

TEST_F(BoxRoutines, DeletingAndChangingBoxStyles)
{
    Document(0);
    const std::u16string name = u"Sidebar";
    const auto* pwz = reinterpret_cast<const WCHAR16*>(name.data());
    // A style no document holds: nothing changes and nothing is reported.
    const LONG lUses = Uses(m_wStyle);
    EXPECT_EQ(SendName(kCmdTestBoxStyleDelete, name), 0);
    EXPECT_FALSE(BoxStylesChanged());
    EXPECT_EQ(Uses(m_wStyle), lUses);

    BOXINST* pStyle = BoxNewFromStyle(SHORT(name.size() * 2), pwz, TRUE, FALSE);
    ASSERT_NE(pStyle, nullptr);
    const WORD wSidebar = pStyle->stored.wPacketId;
    BoxInstFree(pStyle);

    // A style the document model locks is refused.
    g_sgmLockedPacket = wSidebar;
    EXPECT_EQ(Raised([&] { (void)SendName(kCmdTestBoxStyleDelete, name); }), kBoxErrStyleLocked);
    EXPECT_EQ(BoxFindStylePacket(SHORT(name.size() * 2), pwz), wSidebar);
    g_sgmLockedPacket = 0;

    // Changing the style of an open box gives its working copy the new style; the stored block
    // stays what the box's code holds (Cancel goes back to it) until the edit is saved.
    EXPECT_EQ(Raised([&] { (void)SendName(kCmdTestBoxChangeStyle, name); }), kBoxErrNoBox);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {1}), 0);
    ASSERT_EQ(SendName(kCmdTestBoxChangeStyle, name), 0);
    BOXINST* pBox = BoxCurrent();
    EXPECT_EQ(pBox->working.wPacketId, wSidebar);
    EXPECT_EQ(pBox->stored.wPacketId, m_wStyle);
    EXPECT_EQ(pBox->wFlags & kBoxInstChanged, kBoxInstChanged);
    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    EXPECT_EQ(Codes()[0].wPacket, wSidebar) << "the saved code names the new style";

    // Deleting it: its packet loses the document's use.
    const LONG lSidebarUses = Uses(wSidebar);
    EXPECT_EQ(SendName(kCmdTestBoxStyleDelete, name), 0);
    EXPECT_TRUE(BoxStylesChanged());
    EXPECT_EQ(Uses(wSidebar), lSidebarUses - 1);
}

TEST_F(BoxRoutines, TheStyleParameterTest)
{
    struct CASE {
        const char* pszWhat;
        int nKind;      // 0 none, 1 integer, 2 string
        LONG lValue;
        int nState;     // of box creation
    };
    const CASE cases[] = {
        {"a name", 2, 0, 0},
        {"type 0", 1, 0, 0},
        {"type 7", 1, 7, 0},
        {"type 8", 1, 8, 1},
        {"minus one", 1, -1, 1},
        {"no parameter", 0, 0, 1},
    };
    for (const CASE& c : cases) {
        CQMToken tok(kCmdTestBoxCreate);
        if (c.nKind != 0)
            (void)tok.SetParamCount(1);
        if (c.nKind == 1)
            (void)tok.SetParamInteger(0, c.lValue);
        if (c.nKind == 2)
            (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Sidebar"));
        EXPECT_EQ(BoxCommandState(&tok), c.nState) << c.pszWhat;
        // The list commands take the same test, and are available without a parameter.
        tok.TokSetId(kCmdTestBoxNext);
        EXPECT_EQ(BoxCommandState(&tok), c.nKind == 0 ? 0 : c.nState) << c.pszWhat;
    }
}

// ---- Deleting a box by its number ----

// Sends the delete of shown box n through the dispatcher, as the program's callers do; the
// code it raises, 0 when none.
int DeleteThroughDispatcher(LONG lShown)
{
    CQMToken tok(kCmdTestBoxDelete);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, lShown);
    try {
        return TokDispatch(&tok);
    } catch (const CQuillmarkException& e) {
        return e.GetCode();
    }
}

// The numbers of the box list's nodes (with fUpdate after the list is brought up to date with
// the text).
std::vector<WORD> ListedNumbers(bool fUpdate = false)
{
    if (fUpdate)
        BoxListAllBoxes();
    std::vector<WORD> v;
    for (WORD n = 0; n < 8; ++n) {
        if (BoxFindByNumber(n) != nullptr)
            v.push_back(n);
    }
    return v;
}

// The middle box goes: its code (kept hidden for the undo history), its packet use and its
// node; the text around it stays, the box after it takes its number and the cursor is back where
// it was. Undo brings the box back.
TEST_F(BoxRoutines, DeletingABoxTakesItsCodeNodeAndPacketUseAndUndoBringsItBack)
{
    Document(6);   // the cursor before "gh"
    BoxListAllBoxes();
    const LONG cUses = Uses(m_wStyle);
    const WORD cSteps = g_eng.doc.cUndoSteps;
    const BYTE cMarks = g_eng.pfx.marks.cInUse;
    const DWORD dwFromEnd = EngTextLength() - Cursor();

    ASSERT_EQ(DeleteThroughDispatcher(2), 0);
    EXPECT_EQ(BoxCurrent(), nullptr) << "no box is left open";
    EXPECT_EQ(BoxAttrHandlersTop(), nullptr);
    EXPECT_EQ(Shown(Text()), Txt({Ch("ab"), Code(0, *m_style, 0), Ch("cdef"), Code(0, *m_style, 2), Ch("gh")}));
    EXPECT_EQ(Uses(m_wStyle), cUses - 1) << "the deleted code's use of its style went with it";
    EXPECT_EQ(g_eng.doc.cUndoSteps, cSteps + 1) << "the document changed: the delete is one undo step";
    EXPECT_EQ(EngTextLength() - Cursor(), dwFromEnd) << "the cursor is back before \"gh\"";
    EXPECT_EQ(g_eng.pfx.marks.cInUse, cMarks) << "no marker is left behind";
    EXPECT_EQ(ListedNumbers(), (std::vector<WORD>{0, 1})) << "the last box is number 1 now";
    EXPECT_EQ(ListedNumbers(true), (std::vector<WORD>{0, 1})) << "the walk over the text passes the hidden code";

    CQMToken undo(kCmdUndo);
    (void)undo.SetParamCount(1);
    (void)undo.SetParamInteger(0, 1);
    ASSERT_EQ(TokDispatch(&undo), 0);
    EXPECT_EQ(Shown(Text()), m_original) << "undo brings the box back in its place";
    EXPECT_EQ(Uses(m_wStyle), cUses);
    EXPECT_EQ(ListedNumbers(true), (std::vector<WORD>{0, 1, 2}));
}

// DeleteObject with one box open (sent through the dispatcher, which hands it to the top of the
// attribute handler stack) deletes that box as the delete by number does, and Undo brings it
// back; with no box open there is none to delete.
TEST_F(BoxRoutines, DeleteObjectDeletesTheOpenBox)
{
    Document(6);   // the cursor before "gh"
    BoxListAllBoxes();
    const LONG cUses = Uses(m_wStyle);
    const BYTE cMarks = g_eng.pfx.marks.cInUse;
    CQMToken del(kCmdDeleteObject);
    EXPECT_EQ(Raised([&] { (void)TokDispatch(&del); }), 0) << "no box open: nothing to hand it to";
    EXPECT_EQ(Shown(Text()), m_original);
    EXPECT_EQ(Raised([] { (void)BoxDeleteCurrent(); }), kBoxErrNoBox);

    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    ASSERT_EQ(TokDispatch(&del), 0);
    EXPECT_EQ(BoxCurrent(), nullptr) << "no box is left open";
    EXPECT_EQ(BoxAttrHandlersTop(), nullptr);
    EXPECT_EQ(Shown(Text()), Txt({Ch("ab"), Code(0, *m_style, 0), Ch("cdef"), Code(0, *m_style, 2), Ch("gh")}));
    EXPECT_EQ(Uses(m_wStyle), cUses - 1);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, cMarks) << "no marker is left behind";
    EXPECT_EQ(ListedNumbers(true), (std::vector<WORD>{0, 1}));

    CQMToken undo(kCmdUndo);
    (void)undo.SetParamCount(1);
    (void)undo.SetParamInteger(0, 1);
    ASSERT_EQ(TokDispatch(&undo), 0);
    EXPECT_EQ(Shown(Text()), m_original) << "undo brings the box back in its place";
    EXPECT_EQ(ListedNumbers(true), (std::vector<WORD>{0, 1, 2}));
}

// The numbers of all the box list's nodes as they stand, each as often as a node holds it.
std::vector<WORD> NodeNumbers()
{
    std::vector<WORD> v;
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext)
        v.push_back(p->wNumber);
    std::sort(v.begin(), v.end());
    return v;
}

// Two deletes in turn: the first leaves its code hidden in the text, so the second one's save
// keeps the box's old code hidden before the box's code. The box's node follows its code, or
// the formatter passing the code lists the box a second time under its number and the delete
// takes only one of the two nodes. Every delete takes one node (the explicit removal and the
// deleted code's own unregistering count once together) and its undo gives it back once.
TEST_F(BoxRoutines, DeletingBoxesInTurnTakesOneNodeEachAndUndoGivesItBackOnce)
{
    Document(6);   // the cursor before "gh"
    BoxListAllBoxes();
    ASSERT_EQ(NodeNumbers(), (std::vector<WORD>{0, 1, 2}));

    ASSERT_EQ(DeleteThroughDispatcher(3), 0);
    EXPECT_EQ(NodeNumbers(), (std::vector<WORD>{0, 1})) << "the last box goes";
    const BYTES afterFirst = Shown(Text());
    ASSERT_EQ(DeleteThroughDispatcher(1), 0);
    EXPECT_EQ(NodeNumbers(), (std::vector<WORD>{0})) << "the first box goes; the middle one is number 0";
    EXPECT_EQ(BoxCountAtCursor(), 1) << "one code is shown before the cursor";
    EXPECT_EQ(Shown(Text()), Txt({Ch("abcd"), Code(0, *m_style, 1), Ch("efgh")}));
    BoxListAllBoxes();
    EXPECT_EQ(NodeNumbers(), (std::vector<WORD>{0})) << "the walk over the text finds the list as it is";

    CQMToken undo(kCmdUndo);
    (void)undo.SetParamCount(1);
    (void)undo.SetParamInteger(0, 1);
    ASSERT_EQ(TokDispatch(&undo), 0);
    EXPECT_EQ(NodeNumbers(), (std::vector<WORD>{0, 1})) << "undo gives the first box back once";
    EXPECT_EQ(Shown(Text()), afterFirst);
    BoxListAllBoxes();
    EXPECT_EQ(NodeNumbers(), (std::vector<WORD>{0, 1}));
}

// Two boxes deleted in turn and both deletes undone: the text holds exactly its three boxes
// again, each once. Every delete ends the box's edit with Save, whose undo copy of the box's old
// code must not come back beside the code the delete's own undo shows. The middle box links to a
// plain packet: every packet keeps the uses its codes give it, through the deletes and the undos.
TEST_F(BoxRoutines, DeletingTwoBoxesInTurnAndUndoingBothGivesBackEachBoxOnce)
{
    WORD wTarget = 0;
    BOXATTRS& linked = LinkedBlock(&wTarget);
    Make({Ch("ab"), Code(0, *m_style, 0), Ch("cd"), Code(0, linked, 1), Ch("ef"), Code(0, *m_style, 2), Ch("gh")},
         6);   // the cursor before "gh"
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(incrementPrefixCount(m_pArea, m_wStyle), 0);
    const BYTES original = Text();
    BoxListAllBoxes();
    const LONG cStyleUses = Uses(m_wStyle);
    ASSERT_EQ(Uses(wTarget), 1);

    struct Turn {
        LONG lFirst, lSecond;
        bool fNoticed;   // the change notice raised before the command, as the executor does in a document
    };
    for (const Turn turn : {Turn{2, 1, false}, Turn{3, 1, false}, Turn{1, 2, false}, Turn{2, 1, true}}) {
        const std::string what = std::to_string(turn.lFirst) + " then " + std::to_string(turn.lSecond)
                                 + (turn.fNoticed ? " noticed" : "");
        const auto done = [] { return g_eng.doc.cUndoSteps - g_eng.doc.cRedoSteps; };
        const int cDone = done();
        for (LONG lShown : {turn.lFirst, turn.lSecond}) {
            if (turn.fNoticed)
                g_eng.fDocChanged = 1;
            ASSERT_EQ(DeleteThroughDispatcher(lShown), 0) << what;
        }
        EXPECT_EQ(done(), cDone + 2) << what << ": each delete is one step";
        EXPECT_EQ(Codes(Shown(Text())).size(), 1u) << what;
        EXPECT_EQ(Uses(m_wStyle), cStyleUses - 2) << what;

        CQMToken undo(kCmdUndo);
        (void)undo.SetParamCount(1);
        (void)undo.SetParamInteger(0, 1);
        ASSERT_EQ(TokDispatch(&undo), 0) << what;
        EXPECT_EQ(Codes(Shown(Text())).size(), 2u) << what << ": the second box comes back once";
        ASSERT_EQ(TokDispatch(&undo), 0) << what;
        const BYTES shown = Shown(Text());
        EXPECT_EQ(shown, Shown(original)) << what << ": the first box comes back once";
        const std::vector<BOXCODESEEN> codes = Codes(shown);
        ASSERT_EQ(codes.size(), 3u) << what;
        EXPECT_EQ(codes[1].wPacket, m_wStyle) << what;
        EXPECT_EQ(ListedNumbers(true), (std::vector<WORD>{0, 1, 2})) << what;
        EXPECT_EQ(NodeNumbers(), (std::vector<WORD>{0, 1, 2})) << what << ": one node per box";
        EXPECT_EQ(Uses(m_wStyle), cStyleUses) << what;
        EXPECT_EQ(Uses(wTarget), 1) << what << ": the link target keeps the one use its code gives it";
        EXPECT_EQ(BoxCurrent(), nullptr) << what;
    }
}

// A box made through the box commands and saved is deleted again: the document reads as it was.
TEST_F(BoxRoutines, ABoxMadeByTheCommandsIsDeletedByItsNumber)
{
    Document(1);   // the cursor between "ab" and the first box
    BoxListAllBoxes();
    ASSERT_EQ(Send(kCmdTestBoxCreate, {kBoxTypeFigure}), 0);
    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    ASSERT_EQ(Codes().size(), 4u);
    const WORD wPacket = Codes()[0].wPacket;
    const LONG cUses = Uses(wPacket);

    ASSERT_EQ(DeleteThroughDispatcher(1), 0);
    EXPECT_EQ(Shown(Text()), m_original);
    EXPECT_EQ(Uses(wPacket), cUses - 1);
    EXPECT_EQ(ListedNumbers(true), (std::vector<WORD>{0, 1, 2}));
}

// A box that cannot be opened is not deleted, and the delete leaves nothing behind; a selected
// box leaves the selection with its node.
TEST_F(BoxRoutines, DeletingRefusalsAndASelectedBox)
{
    Document(0);
    BoxListAllBoxes();
    const BYTE cMarks = g_eng.pfx.marks.cInUse;
    struct CASE {
        const char* pszWhat;
        LONG lShown;
        BYTE bEditMode;
        int nCode;
    };
    const CASE cases[] = {
        {"number 0", 0, 0, kBoxErrNoBox},
        {"no box of that number", 4, 0, kBoxErrNoBox},
        {"box editing blocked", 1, kBoxEditModeBlocked, kBoxErrEditBlocked},
    };
    for (const CASE& c : cases) {
        g_boxEdit.bEditMode = c.bEditMode;
        EXPECT_EQ(DeleteThroughDispatcher(c.lShown), c.nCode) << c.pszWhat;
        EXPECT_EQ(Text(), m_original) << c.pszWhat;
        EXPECT_EQ(g_eng.pfx.marks.cInUse, cMarks) << c.pszWhat;
        EXPECT_EQ(BoxCurrent(), nullptr) << c.pszWhat;
        EXPECT_EQ(Broken(), "") << c.pszWhat;
    }
    g_boxEdit.bEditMode = 0;

    BOXINST* pFirst = BoxAtNumber(0);
    BOXINST* pThird = BoxAtNumber(2);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pThird, nullptr);
    BoxLists().pSelection = new BOXSELNODE{pFirst, new BOXSELNODE{pThird, nullptr}};
    ASSERT_EQ(DeleteThroughDispatcher(3), 0);
    ASSERT_EQ(BoxCountSelected(), 1);
    EXPECT_EQ(BoxLists().pSelection->pBox, pFirst);
    EXPECT_EQ(ListedNumbers(true), (std::vector<WORD>{0, 1}));
}

// The box list commands step from the box open for editing: the box found replaces it (no edit
// nests in another), the walk ends at either end with 20523 and the open box still open, and
// stepping changes neither the text nor the undo history.
TEST_F(BoxRoutines, TheBoxListStepsFromTheOpenBoxToTheNextOne)
{
    Document(0);
    const DWORD cbUndo = UndoBytes();
    struct STEP {
        const char* pszWhat;
        WORD wCommand;
        LONG lType;     // -1: no parameter
        int nCode;
        WORD wShown;    // the box open afterwards
    };
    const STEP steps[] = {
        {"from the text: the first box", kCmdTestBoxNext, -1, 0, 1},
        {"the box after the open one", kCmdTestBoxNext, -1, 0, 2},
        {"and the one after it, by its style", kCmdTestBoxNext, kBoxTypeFigure, 0, 3},
        {"none after the last: it stays open", kCmdTestBoxNext, -1, kBoxErrNoBox, 3},
        {"none of the style after the last", kCmdTestBoxNext, kBoxTypeFigure, kBoxErrNoBox, 3},
        {"the box before the open one", kCmdTestBoxPrevious, -1, 0, 2},
        {"the one before it, by its style", kCmdTestBoxPrevious, kBoxTypeFigure, 0, 1},
        {"none before the first", kCmdTestBoxPrevious, -1, kBoxErrNoBox, 1},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.pszWhat);
        const int nCode = Raised([&] {
            if (step.lType < 0)
                (void)Send(step.wCommand, {});
            else
                (void)Send(step.wCommand, {step.lType});
        });
        EXPECT_EQ(nCode, step.nCode);
        EXPECT_EQ(BoxCurrentNumber(), step.wShown);
        ASSERT_NE(BoxCurrent(), nullptr);
        EXPECT_EQ(BoxEditDepth(), 0) << "one box open at a time";
        EXPECT_EQ(BoxEditNesting(), 1);
        EXPECT_EQ(Text(), m_original);
        EXPECT_EQ(Broken(), "");
    }
    EXPECT_EQ(UndoBytes(), cbUndo) << "stepping through boxes leaves no undo copies";

    // The go-to walk's services: ending the edit, opening a box by its shown number.
    BoxEndEditing();
    EXPECT_EQ(BoxCurrent(), nullptr);
    EXPECT_EQ(BoxCurrentNumber(), 0);
    EXPECT_EQ(BoxEditNesting(), 0);
    BoxEditNumber(2);
    EXPECT_EQ(BoxCurrentNumber(), 2);
    BoxEditNumber(3);
    EXPECT_EQ(BoxCurrentNumber(), 3);
    EXPECT_EQ(BoxEditDepth(), 0);
    (void)Notices();
    BoxEditNumber(9);
    EXPECT_EQ(BoxCurrent(), nullptr) << "a box that is not there opens nothing";
    EXPECT_EQ(Notices(), (std::vector<WORD>{WORD(kBoxErrNoBox)})) << "and is told, not thrown";
    EXPECT_EQ(BoxAttrHandlersTop(), nullptr) << "every edit's handlers went with it";
    EXPECT_EQ(Text(), m_original);
    EXPECT_EQ(UndoBytes(), cbUndo);
    EXPECT_EQ(Broken(), "");
}

// Saving the look of the open box as a style: the style (new, or the one of that name) takes the
// box's attributes, the box takes the style keeping only its content and caption overrides, and
// its code names the style once the edit is saved.
TEST_F(BoxRoutines, SavingABoxsLookAsAStyle)
{
    Document(0);
    const std::u16string name = u"Sidebar";
    const auto* pwz = reinterpret_cast<const WCHAR16*>(name.data());
    const SHORT cbName = SHORT(name.size() * 2);
    EXPECT_EQ(Raised([&] { (void)SendName(kCmdBoxSaveLookAsStyle, name); }), kBoxErrNoBox);
    EXPECT_EQ(BoxFindStylePacket(cbName, pwz), 0) << "a refusal makes no style";

    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    BOXINST* pBox = BoxCurrent();
    pBox->working.wrap.wSubMask = kBoxWrapGroupWrap;
    pBox->working.wrap.bChangeB = 0x0F;
    pBox->working.wrap.bWrap = kBoxWrapRight;
    pBox->working.wOverride |= kBoxOvWrap;
    ASSERT_EQ(SendName(kCmdBoxSaveLookAsStyle, name), 0);
    const WORD wSidebar = BoxFindStylePacket(cbName, pwz);
    ASSERT_NE(wSidebar, 0);
    ASSERT_NE(wSidebar, m_wStyle);
    EXPECT_TRUE(BoxStylesChanged());
    BOXATTRS saved{};
    ASSERT_EQ(BoxAttrsReadPacket(m_pArea, wSidebar, &saved), 0);
    EXPECT_EQ(saved.wrap.bWrap, kBoxWrapRight) << "the style has the box's look";
    EXPECT_TRUE(BoxStyleNameEquals(saved.style, cbName, pwz));
    BoxFreeAttrs(&saved);
    EXPECT_EQ(pBox->working.wPacketId, wSidebar);
    EXPECT_TRUE(BoxStyleNameEquals(pBox->working.style, cbName, pwz));
    EXPECT_EQ(pBox->working.wOverride & ~(kBoxOvContent | kBoxOvCaption), 0) << "the style gives the rest";
    EXPECT_EQ(pBox->working.wrap.bWrap, kBoxWrapRight) << "which is the look it had";

    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    // The codes of each style, and the shown number of the first of the figure style (a code
    // rewritten with another wrap may go to its paragraph's start).
    const auto named = [&](WORD wPacket, LONG* plFirst) {
        int n = 0;
        const std::vector<BOXCODESEEN> codes = Codes();
        for (size_t i = codes.size(); i-- > 0;) {
            if (codes[i].wPacket == wPacket) {
                ++n;
                *plFirst = LONG(i + 1);
            }
        }
        return n;
    };
    LONG lFigure = 0;
    LONG lSidebar = 0;
    EXPECT_EQ(named(wSidebar, &lSidebar), 1) << "the saved code names the new style";
    EXPECT_EQ(named(m_wStyle, &lFigure), 2);
    EXPECT_EQ(Uses(wSidebar), 2) << "the document's use and the code's";
    EXPECT_EQ(Broken(), "");

    // Another box saved under the same name: the same style takes its look.
    ASSERT_EQ(Send(kCmdTestBoxEdit, {lFigure}), 0);
    BoxCurrent()->working.wrap.wSubMask = kBoxWrapGroupWrap;
    BoxCurrent()->working.wrap.bChangeB = 0x0F;
    BoxCurrent()->working.wrap.bWrap = kBoxWrapLeft;
    BoxCurrent()->working.wOverride |= kBoxOvWrap;
    ASSERT_EQ(SendName(kCmdBoxSaveLookAsStyle, name), 0);
    EXPECT_EQ(BoxFindStylePacket(cbName, pwz), wSidebar);
    ASSERT_EQ(BoxAttrsReadPacket(m_pArea, wSidebar, &saved), 0);
    EXPECT_EQ(saved.wrap.bWrap, kBoxWrapLeft);
    BoxFreeAttrs(&saved);
    // A style the document model locks is refused, and the box keeps its style.
    g_sgmLockedPacket = wSidebar;
    EXPECT_EQ(Raised([&] { (void)SendName(kCmdBoxSaveLookAsStyle, name); }), kBoxErrStyleLocked);
    g_sgmLockedPacket = 0;
    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    EXPECT_EQ(named(wSidebar, &lSidebar), 2);
    EXPECT_EQ(named(m_wStyle, &lFigure), 1);
    EXPECT_EQ(Uses(wSidebar), 3);
    EXPECT_EQ(Broken(), "");
}

// A box's look saved as a style when the box replaced a line of its style's own border: the new
// style names the box's line in that side's place and holds a use of it alone, not of the line
// the box replaced.
TEST_F(BoxRoutines, SavingALookThatReplacedAStylesLineTakesNoUseOfTheOldLine)
{
    Document(0);
    // Line styles are found and made in the bound area.
    ASSERT_EQ(PfxBoundArea(), nullptr);
    PfxBindCacheReaders(m_pArea);
    struct UNBIND {
        ~UNBIND() { PfxBindCacheReaders(nullptr); }
    } unbind;
    // A style whose own border block has line style 3 on top.
    ASSERT_EQ(SendName(kCmdBoxStyleCreate, u"Pull quote"), 0);
    ASSERT_EQ(Send(kCmdBorderTopLine, {3}), 0);
    ASSERT_EQ(BoxCurrent()->working.border.overIds.size(), 1u);
    const WORD wThree = BoxCurrent()->working.border.overIds[0];
    ASSERT_NE(wThree, 0);
    const WORD wPullQuote = BoxCurrent()->stored.wPacketId;
    ASSERT_EQ(Send(kCmdBoxStyleEnd, {1}), 0);
    BOXATTRS style{};
    ASSERT_EQ(BoxAttrsReadPacket(m_pArea, wPullQuote, &style), 0);
    ASSERT_EQ(style.border.fullIds, std::vector<WORD>{wThree});

    // The open box takes that border as its style's (the style's packet holds its line's use),
    // and puts line style 4 on top as its own.
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    BOXINST* pBox = BoxCurrent();
    pBox->working.border = style.border;
    BoxFreeAttrs(&style);
    ASSERT_EQ(Send(kCmdBorderTopLine, {4}), 0);
    ASSERT_EQ(pBox->working.border.overIds.size(), 1u);
    const WORD wFour = pBox->working.border.overIds[0];
    ASSERT_NE(wFour, 0);
    const LONG lThree = Uses(wThree);
    const LONG lFour = Uses(wFour);

    const std::u16string name = u"Sidebar";
    ASSERT_EQ(SendName(kCmdBoxSaveLookAsStyle, name), 0);
    const WORD wSidebar = BoxFindStylePacket(SHORT(name.size() * 2), reinterpret_cast<const WCHAR16*>(name.data()));
    ASSERT_NE(wSidebar, 0);
    BOXATTRS saved{};
    ASSERT_EQ(BoxAttrsReadPacket(m_pArea, wSidebar, &saved), 0);
    EXPECT_EQ(saved.border.fullIds, std::vector<WORD>{wFour}) << "the box's line in the top side's place";
    EXPECT_FALSE(saved.border.fHasOverride);
    BoxFreeAttrs(&saved);
    EXPECT_EQ(Uses(wThree), lThree) << "the new style does not name line 3";
    EXPECT_EQ(Uses(wFour), lFour + 1) << "the new style's use of line 4";
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
}

// Deleting a box style from a library: a library that cannot be made current answers its own
// result and deletes nothing; with library 0 the style goes from the document.
TEST_F(BoxRoutines, DeletingABoxStyleFromALibrary)
{
    Document(0);
    const std::u16string name = u"Margin";
    const WORD wMargin = NewStyle(name);
    ASSERT_NE(wMargin, 0);
    const auto send = [&](LONG lLibrary) {
        CQMToken tok(kCmdTestBoxStyleDelete);
        (void)tok.SetParamCount(2);
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
        (void)tok.SetParamInteger(1, lLibrary);
        return BoxExecuteCommand(&tok);
    };
    DOCSTATE* hDoc = g_eng.hDocCurrent;
    g_styLibSeams.nSelectLibrary = 7;
    EXPECT_EQ(send(2), 7) << "the library's refusal is the answer";
    EXPECT_EQ(StyleNamed(name), wMargin);
    // The library made current (the stand-in's library is the document itself): the style goes
    // from it, and the user's document is current again.
    g_styLibSeams.nSelectLibrary = 0;
    EXPECT_EQ(send(2), 0);
    EXPECT_EQ(StyleNamed(name), 0);
    EXPECT_TRUE(BoxStylesChanged());
    EXPECT_EQ(g_eng.hDocCurrent, hDoc);
    // Library 0 is the document, whatever the library would answer.
    ASSERT_NE(NewStyle(name), 0);
    g_styLibSeams.nSelectLibrary = 7;
    EXPECT_EQ(send(0), 0);
    EXPECT_EQ(StyleNamed(name), 0);
    g_styLibSeams.nSelectLibrary = 0;
    EXPECT_EQ(Broken(), "");
}

// What a deleted box code and the current-object test read: the current box's edit flags, none
// without a current box.
TEST_F(BoxRoutines, TheCurrentBoxRecordFlagsAreTheOpenBoxsEditFlags)
{
    Document(0);
    BYTE bFlags = 0xFF;
    EXPECT_FALSE(BoxCurrentRecordFlags(&bFlags));
    EXPECT_EQ(bFlags, 0);
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    EXPECT_TRUE(BoxCurrentRecordFlags(&bFlags));
    EXPECT_EQ(bFlags, kBoxInstFromCode);
    BoxRewriteCurrentCode();
    EXPECT_TRUE(BoxCurrentRecordFlags(&bFlags));
    EXPECT_EQ(bFlags & kBoxInstRewritten, kBoxInstRewritten) << "a deleted code then redraws the window";
    ASSERT_EQ(Send(kCmdTestBoxEnd, {0}), 0);
    EXPECT_FALSE(BoxCurrentRecordFlags(&bFlags));
    EXPECT_EQ(Text(), m_original);
    EXPECT_EQ(Broken(), "");
}

}  // namespace
