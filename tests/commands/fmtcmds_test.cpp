// Tests of the shared command handlers: Undo and Redo's availability and command 0x00C4's code.
#include "cmdnumbers.h"
#include "commands/fmtcmds.h"
#include "format/fonts/fmtlists.h"
#include "format/fonts/fmtservices.h"

#include "buildpaths.h"

#include "engine/instest.h"

#include "commands/seams.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/dialog.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each row sets up the step counts, the two flags from the seams and the token, then asks for the
// state. In these rows 0 means the command is available and 1 that it is not.
TEST(FmtUndoState, AvailableOnlyWithEnoughStepsAfterSomethingHappened)
{
    // The rows write into both globals, so whole copies are taken here and put back after the loop
    // for the tests that follow.
    const DOCSTATE saved = g_eng.doc;
    const EDTSEAMS savedSeams = g_edtSeams;
    const struct {
        const char* name;
        WORD wCommand;
        bool fLocked, fBlocked, fModified, fSelection;
        // Steps that can be undone and steps that can be redone, given apart here. The document
        // stores them differently, see the assignment in the loop.
        WORD cUndo, cRedo;
        int nAsked;   // -1: no parameter
        int nState;
    } rows[] = {
        {"nothing happened yet", kCmdUndo, false, false, false, false, 3, 3, -1, 1},
        {"one undo step for the default one", kCmdUndo, false, false, true, false, 1, 0, -1, 0},
        {"a selection counts as something", kCmdUndo, false, false, false, true, 1, 0, -1, 0},
        {"the undo lock", kCmdUndo, true, false, true, false, 5, 5, -1, 1},
        {"two asked, one there", kCmdUndo, false, false, true, false, 1, 0, 2, 1},
        {"two asked, two there", kCmdUndo, false, false, true, false, 2, 0, 2, 0},
        {"a blocking record", kCmdUndo, false, true, true, false, 5, 5, -1, 1},
        {"redo counts redo steps", kCmdRedo, false, false, true, false, 5, 0, -1, 1},
        {"redo with a redo step", kCmdRedo, false, false, true, false, 0, 1, -1, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Context kind and edit state are held at 0 so that nothing but the row's own fields can
        // change the answer.
        g_eng.doc.wContextKind = 0;
        g_eng.doc.wEditState = 0;
        g_eng.doc.bModified = r.fModified ? 1 : 0;
        g_eng.doc.wSelection = r.fSelection ? 1 : 0;
        // The stored count covers both kinds, so the steps left to undo are the difference of the
        // two fields. The row with 0 undo and 1 redo stores 1 and 1; the first row stores 6 and 3.
        g_eng.doc.cUndoSteps = WORD(r.cUndo + r.cRedo);   // the done steps, then the undone ones
        g_eng.doc.cRedoSteps = r.cRedo;
        g_edtSeams.fUndoLocked = r.fLocked;
        g_edtSeams.fUndoBlocked = r.fBlocked;
        CQMToken token(r.wCommand);
        // Without a parameter the request counts as one step, which is why a single undo step is
        // enough in the second row but not when two are asked for.
        if (r.nAsked >= 0) {
            ASSERT_TRUE(token.SetParamCount(1));
            token.SetParamInteger(0, r.nAsked);
        }
        EXPECT_EQ(FmtUndoState(&token), r.nState);
    }
    g_eng.doc = saved;
    g_edtSeams = savedSeams;
}

class InsertCode1ETest : public InsBytesTest {};

// The first parameter goes in as two bytes, low byte first, and the second as one byte: 0x1234 and
// 0x56 become 34 12 56.
TEST_F(InsertCode1ETest, InsertsTheCodeWithTheParametersBytes)
{
    // The insertion point lies between the two characters, so the expected text shows where the
    // code lands and that its neighbours stay.
    Make({Ch("a"), Ch("b")}, 1);
    CQMToken token(kCmdInsertCode1E);
    ASSERT_TRUE(token.SetParamCount(2));
    token.SetParamInteger(0, 0x1234);
    token.SetParamInteger(1, 0x56);
    EXPECT_EQ(FmtInsertCode1E(&token), 0);
    const BYTES code = W(0x1ED4, 0, {0x34, 0x12, 0x56});
    // Three of the 13 bytes are the parameters; the other ten belong to the code's own frame.
    EXPECT_EQ(code.size(), 13u);
    ExpectText({Ch("a"), code, Ch("b")});

    // One parameter of the two needed: the call must refuse before it touches the text, so the
    // text below still holds just the code from the first call.
    CQMToken missing(kCmdInsertCode1E);
    ASSERT_TRUE(missing.SetParamCount(1));
    missing.SetParamInteger(0, 1);
    EXPECT_EQ(FmtInsertCode1E(&missing), kTokBadParam);
    ExpectText({Ch("a"), code, Ch("b")});
}

}  // namespace

namespace {

class MoveCodesTest : public InsTest {
protected:
    // Copies the half-open range from cbFrom up to, but not including, cbTo out of the shared code
    // buffer. cbFrom must not be greater than cbTo.
    BYTES Moved(UINT cbFrom, UINT cbTo) const
    {
        return BYTES(g_abFmtCodeBuffer + cbFrom, g_abFmtCodeBuffer + cbTo);
    }
};

// The codes are taken from the text after the cursor and appended to the buffer. A code goes over
// whole or not at all, and the one that stops the walk stays in the text.
TEST_F(MoveCodesTest, WholeCodesMoveUntilAStopOrAFullBuffer)
{
    const BYTES code = W(0x05D4, 0, {1, 2});
    const BYTES style = W(0x01DD, 0, {7});
    const BYTES stop = W(0x3CD4, 0, {});
    const struct {
        const char* name;
        std::vector<BYTES> after;   // the text after the cursor ("x" stands before it)
        // How full the buffer is at the call. With kFmtCodeBufferSize - 5 the one-byte character
        // fits and leaves four bytes, too few for the code behind it, so one code moves.
        UINT cbIn;
        // Counts codes, not bytes: a, the code and b in the first row make 3, however long the
        // middle one is.
        int cMoved;
        BYTE bFlags;
        size_t cPartsMoved;         // the leading parts of after that went into the buffer
    } rows[] = {
        {"up to a skip code", {Ch("a"), code, Ch("b"), BYTES{0x8C}, Ch("c")}, 0, 3, 0, 3},
        {"a style code sets the flag", {style, Ch("a")}, 100, 2, kFmtMovedStyleCode, 2},
        {"up to code 0x3CD4", {Ch("a"), stop, Ch("b")}, 0, 1, 0, 1},
        {"a code that would pass the buffer stays", {Ch("a"), code}, kFmtCodeBufferSize - 5, 1, 0, 1},
        {"to the end of the text", {Ch("a"), Ch("b")}, 0, 2, 0, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        BYTES all = Ch("x");
        for (const BYTES& b : r.after)
            all.insert(all.end(), b.begin(), b.end());
        // The cursor stands after the x. Finding x still in the text afterwards shows that nothing
        // before the cursor was taken.
        MakeTextWith(all, 1);
        // Goes in as the fill level and comes back as the new one, so successive calls can add to
        // the same buffer.
        UINT cb = r.cbIn;
        BYTE bFlags = 0;
        EXPECT_EQ(FmtMoveCodesToBuffer(&cb, &bFlags), r.cMoved);
        EXPECT_EQ(bFlags, r.bFlags);
        // Splits the row's parts into what should be in the buffer and what should remain. In the
        // first row a, the code and b go to moved, while x, 0x8C and c are left.
        BYTES moved, left = Ch("x");
        for (size_t i = 0; i < r.after.size(); ++i) {
            BYTES& into = i < r.cPartsMoved ? moved : left;
            into.insert(into.end(), r.after[i].begin(), r.after[i].end());
        }
        EXPECT_EQ(cb, r.cbIn + moved.size());
        // Reading starts at the old fill level, so the row that begins at 100 proves that the
        // bytes were appended there and not written at the buffer's start.
        EXPECT_EQ(Moved(r.cbIn, cb), moved);
        EXPECT_EQ(Text(), left);
    }
}

}  // namespace

namespace {

// The same window is filled twice, which checks the default repeat first and then that a second
// call replaces the earlier contents.
TEST(FmtTabSetDialogInit, FillsTheRadiosMeasuresAndKinds)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    // A plain popup is enough as the dialog, since the dialog item functions look up children by
    // their number in whatever window they are given.
    HWND hDlg = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hDlg, nullptr);
    // For a child window the menu argument of CreateWindowExA carries the control's number, hence
    // the cast through INT_PTR to pointer width.
    const auto Child = [&](const char* pszClass, DWORD dwStyle, int nId) {
        EXPECT_NE(CreateWindowExA(0, pszClass, "", WS_CHILD | dwStyle, 0, 0, 80, 20, hDlg,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), nullptr, nullptr),
                  nullptr);
    };
    Child("BUTTON", BS_AUTORADIOBUTTON, kTabDlgRelative);
    Child("BUTTON", BS_AUTORADIOBUTTON, kTabDlgAbsolute);
    Child("EDIT", 0, kTabDlgPosition);
    Child("EDIT", 0, kTabDlgRepeat);
    // The style has no CBS_SORT, so the box does not sort added entries by name; the loop below
    // relies on the order of the kinds.
    Child("COMBOBOX", CBS_DROPDOWNLIST, kTabDlgType);

    // The repeat of 0 asks for the default, which shows up as 600. The second call passes 900 and
    // gets it unchanged.
    EXPECT_EQ(FmtTabSetDialogInit(hDlg, FMTTABSETDATA{FALSE, 1200, 0, 137}), 1);
    EXPECT_EQ(IsDlgButtonChecked(hDlg, kTabDlgAbsolute), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(hDlg, kTabDlgRelative), static_cast<UINT>(BST_UNCHECKED));
    BOOL fOk = FALSE;
    EXPECT_EQ(GetDlgItemInt(hDlg, kTabDlgPosition, &fOk, TRUE), 1200u);
    EXPECT_EQ(GetDlgItemInt(hDlg, kTabDlgRepeat, &fOk, TRUE), 600u) << "the default repeat";
    HWND hCombo = GetDlgItem(hDlg, kTabDlgType);
    // Fatal on a wrong count, because the loop below reads eight entries by index.
    ASSERT_EQ(SendMessageA(hCombo, CB_GETCOUNT, 0, 0), 8);
    // The order on screen is not the order of the numbers, so the kind travels as the entry's item
    // data. Kind 137 stands sixth, which gives the selection index 5.
    const struct {
        BYTE bType;
        const char* pszText;
    } expected[] = {{135, "Left"}, {133, "Centre"}, {136, "Right"}, {134, "Decimal"},
                    {139, "Dot Left"}, {137, "Dot Centre"}, {140, "Dot Right"}, {138, "Dot Decimal"}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        char sz[64] = {};
        SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
        EXPECT_STREQ(sz, expected[i].pszText);
        EXPECT_EQ(SendMessageA(hCombo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0), expected[i].bType);
    }
    EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 5) << "kind 137 is selected";

    EXPECT_EQ(FmtTabSetDialogInit(hDlg, FMTTABSETDATA{TRUE, 0, 900, 135}), 1);
    EXPECT_EQ(IsDlgButtonChecked(hDlg, kTabDlgRelative), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(GetDlgItemInt(hDlg, kTabDlgRepeat, &fOk, TRUE), 900u);
    EXPECT_EQ(SendMessageA(hCombo, CB_GETCOUNT, 0, 0), 8) << "filled anew, not added to";
    DestroyWindow(hDlg);
    WresReset();
}

}  // namespace

namespace {

class CodeAheadTest : public InsTest {};

// Each call returns the code at the cursor and moves past it. The steps run on one text and depend
// on each other, so their order matters.
TEST_F(CodeAheadTest, ReadingStepsOverEachCodeWithItsFirstPacket)
{
    const WORD wId = 77;
    // The flag, the pointer and the count together give this code an id. The code built below
    // without them reads back with id 0.
    VARCODEDEF def{0xD4, 0x05, kVarFlagHasIds};
    def.pIds = &wId;
    def.nIds = 1;
    const BYTES withId = EngVarCodeMake(def);
    const BYTES plain = W(0x0AD4, 0, {1});
    BYTES all = Ch("a");
    for (const BYTES* p : {&withId, &plain})
        all.insert(all.end(), p->begin(), p->end());
    MakeTextWith(all, 0);
    const struct {
        WORD wCode, wId;
        // 0 while a code was read, 1 once the text is used up. At the end both outputs are 0 and
        // the cursor stays.
        int nEnd;
        DWORD dwCursor;
    } steps[] = {
        {'a', 0, 0, 1},
        {0x05D4, wId, 0, DWORD(1 + withId.size())},
        {0x0AD4, 0, 0, DWORD(all.size())},
        {0, 0, 1, DWORD(all.size())},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.dwCursor);
        // A start value that no step expects, so a call that leaves an output unwritten fails,
        // even where 0 is the answer.
        WORD wCode = 0xEEEE, wGot = 0xEEEE;
        EXPECT_EQ(FmtReadCodeAhead(&wCode, &wGot), s.nEnd);
        EXPECT_EQ(wCode, s.wCode);
        EXPECT_EQ(wGot, s.wId);
        EXPECT_EQ(Cursor(), s.dwCursor);
    }
    // Moves backwards only: from the end of the text to 1 here, while the 5 asked for next lies
    // ahead of the cursor and is ignored.
    FmtMoveBackTo(1);
    EXPECT_EQ(Cursor(), 1u);
    FmtMoveBackTo(5);
    EXPECT_EQ(Cursor(), 1u) << "an offset after the cursor: no move";
}

// The result is 0 when the code was kept and nonzero when it was deleted; the test does not fix
// which nonzero value comes back.
TEST_F(CodeAheadTest, SeparatorsAndBracketsAreNotDeleted)
{
    const struct {
        const char* name;
        BYTES code;
        bool fDeleted;
    } rows[] = {
        {"a bracket", Br(1), false},
        {"separator 0x01E2", W(0x01E2), false},
        {"separator 0x02E2", W(0x02E2), false},
        {"another code of the group", W(0x03E2), true},
        {"a character", Ch("x"), true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        BYTES all = r.code;
        // The b behind the code shows that a deletion takes one code and no more.
        all.push_back('b');
        MakeTextWith(all, 0);
        const WORD wGot = FmtDeleteCodeUnlessSeparator();
        EXPECT_EQ(wGot != 0, r.fDeleted);
        EXPECT_EQ(Text(), r.fDeleted ? Ch("b") : all);
    }
}

}  // namespace

namespace {

class HardBreakWalkTest : public InsTest {};

// The answer is 0 when the walk stopped at a hard break and 1 when it reached the end of the text.
TEST_F(HardBreakWalkTest, LinesAreFormattedUpToAHardBreakOrTheEnd)
{
    const auto parts = {Ch("ab"), B(0xCF), Ch("cd"), B(0xCC), Ch("e")};
    Make(parts, 0);
    EXPECT_EQ(FmtAdvanceToHardBreak(), 0);
    EXPECT_EQ(Cursor(), At(parts, 4)) << "past the soft return, after the hard one";
    EXPECT_EQ(FmtAdvanceToHardBreak(), 1) << "the end of the text";

    const auto soft = {Ch("ab"), B(0xCF), Ch("c")};
    Make(soft, 0);
    EXPECT_EQ(FmtAdvanceToHardBreak(), 1);
}

}  // namespace

namespace {

TEST(FmtCodeLists, DistinctCodesAndTheDispatchedList)
{
    // This code and the next differ in their first byte, 0xF2 against 0xF3, and carry the same
    // data, which makes them partners.
    const BYTES on = F(0xF2, {3});
    const BYTES off = F(0xF3, {3});
    const BYTES plain = W(0x05D4, 0, {1});
    const BYTES paired = W(0x06D4, 2, {1});
    // Holds the cases both walks must tell apart: a repeated character, a pair of partners, a code
    // of the paired kind, and 0x99 with a character behind it.
    const BYTES list = Txt({Ch("a"), on, plain, Ch("a"), off, paired, B(0x99), Ch("z")});
    const WORD wOn = EngCodeWordAt(on.data(), on.size());
    const WORD wOff = EngCodeWordAt(off.data(), off.size());
    ASSERT_EQ(wOff & 0xFF, 0xF3);

    std::vector<WORD> seen;
    const int cCalls = FmtForEachDistinctCode(
        list.data(), static_cast<UINT>(list.size()),
        [](WORD w, void* p) { static_cast<std::vector<WORD>*>(p)->push_back(w); }, &seen);
    // Eight codes in the list, less the second a and the 0xF3 partner, leave six calls. This walk
    // goes on past 0x99 to z.
    EXPECT_EQ(cCalls, 6);
    EXPECT_EQ(seen, (std::vector<WORD>{'a', wOn, 0x05D4, 0x06D4, 0x99, 'z'}))
        << "the second 'a' and the partner of 0xF2 are not reported again";

    std::vector<WORD> out;
    // Repeats are kept here, unlike in the walk above: a, 0xF3 for the 0xF2, 0x05D4, a and 0xF3
    // make five.
    EXPECT_EQ(FmtDispatchCodeList(static_cast<UINT>(list.size()), list.data(), &out), 5);
    EXPECT_EQ(out, (std::vector<WORD>{'a', wOff, 0x05D4, 'a', wOff}))
        << "0xF2 as its partner, the paired kind left out, 0x99 ends the walk";

    // A damaged code ends both walks.
    BYTES damaged = Ch("a");
    // These four bytes start like a 0x05D4 code but do not form a whole one, so the count stops at
    // the a before them.
    damaged.insert(damaged.end(), {0xD4, 0x05, 0xFF, 0x00});
    out.clear();
    EXPECT_EQ(FmtDispatchCodeList(static_cast<UINT>(damaged.size()), damaged.data(), &out), 1);
}

}  // namespace

namespace {

class InsertShiftMarksTest : public InsTest {};

TEST_F(InsertShiftMarksTest, TheValueGoesInAfterTheCursor)
{
    MakeTextWith(Ch("ab"), 1);
    // One marker on each side of the cursor at 1: four bytes go in at 1, so offset 2 becomes 6 and
    // offset 0 stays.
    const BYTE hAfter = MarkAt(2);
    const BYTE hBefore = MarkAt(0);
    // The value is stored low byte first, so 0x04030201 appears in the text as 1, 2, 3, 4.
    EXPECT_EQ(FmtInsertShiftMarks(0x04030201), 0);
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(MarkOffset(hAfter), 6u) << "a marker after the cursor moves with its text";
    EXPECT_EQ(MarkOffset(hBefore), 0u);
    EXPECT_EQ(Text(), Txt({Ch("a"), BYTES{1, 2, 3, 4}, Ch("b")}));
}

}  // namespace
