// viewroutines_test.cpp: scrolling a rectangle into view, the in-place object's rectangles, the
// case-conversion commands, the bookmark dialogs' launchers and controls' help records.
#include "cmdnumbers.h"
#include "core/viewroutines.h"
#include "commands/seams.h"
#include "engine/enghooks.h"

#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "objects/seams.h"
#include "platform/afx/oleinsert.h"
#include "platform/win/rect.h"
#include "platform/win/winuser.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "docwnd/cursors.h"
#include "platform/win/cursor.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "reference/wordseams.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One VwScrollDelta case: the rectangle is a corner plus an extent, and dx and dy are the signed
// distances expected, negative for a move left or up.
struct SCROLLROW {
    const char* name;
    LONG x, y, cx, cy;
    int nMode;
    LONG dx, dy;
};

TEST(VwScrollRectIntoView, DistancesByModeAndPlace)
{
    // The view shows (1000, 2000) to (1000 + 4000, 2000 + 3000).
    VIEWSTATE view{};
    view.lLeftPos = 1000;
    view.lTopPos = 2000;
    view.lVisibleWidth = 4000;
    view.lVisibleHeight = 3000;
    // Mode 1 lines up top edges, 2500 - 2000 = 500; mode 2 lower edges, 5100 - 5000 = 100; mode 3
    // middles, 2550 - 3500 = -950. In the last row mode 2 alone would give 10 + 100 - 3000 - 2000
    // = -4890, but the view starts at 2000, so the move is cut to -2000. The taller rectangle
    // expects -500 where its top edge would give -1000, which tells centring from a move to the
    // top.
    const SCROLLROW rows[] = {
        {"top", 1500, 2500, 100, 100, 1, 0, 500},
        {"bottom", 1500, 4900, 100, 200, 2, 0, 4900 + 200 - 3000 - 2000},
        {"centre", 1500, 2500, 100, 100, 3, 0, 2500 + 50 - 1500 - 2000},
        {"unknown mode", 1500, 9000, 100, 100, 7, 0, 0},
        {"auto: inside stays", 1500, 2500, 100, 100, 0, 0, 0},
        {"auto: below goes to the bottom", 1500, 6000, 100, 100, 0, 0, 6000 + 100 - 3000 - 2000},
        {"auto: shorter above goes to the top", 1500, 1500, 100, 100, 0, 0, -500},
        {"auto: taller above is centred", 1500, 1000, 100, 4000, 0, 0, 1000 + 2000 - 1500 - 2000},
        {"right of the view", 6000, 2500, 500, 100, 0, 6000 + 500 - 4000 - 1000, 0},
        {"left of the view", 200, 2500, 100, 100, 0, -800, 0},
        {"a move up to the document's top", 1500, 10, 100, 100, 1, 0, -1990},
        {"a move up stops at the document's top", 1500, 10, 100, 100, 2, 0, -2000},
    };
    for (const SCROLLROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Neither output starts at 0, so a row that expects no movement fails if VwScrollDelta
        // leaves an output unwritten.
        LONG dx = -1, dy = -1;
        VwScrollDelta(view, row.x, row.y, row.cx, row.cy, row.nMode, &dx, &dy);
        EXPECT_EQ(dx, row.dx);
        EXPECT_EQ(dy, row.dy);
    }
}

TEST(VwScrollRectIntoView, ScrollsOnlyWhenSomethingMoves)
{
    VIEWSTATE view{};
    view.ops = &VwViewOpsTemplate();
    view.lVisibleWidth = 4000;
    view.lVisibleHeight = 3000;
    view.lDocWidth = 20000;
    view.lDocHeight = 20000;
    // The rectangle spans 10 to 20 both ways, inside a view that starts at 0, so the automatic
    // mode has nothing to move.
    VwScrollRectIntoView(&view, 10, 10, 10, 10, kVwScrollAuto);
    EXPECT_EQ(view.lLeftPos, 0);
    // The right edge, 5010, lies past the view's 4000. Lining the two up puts the left position at
    // 1010; the vertical position stays 0 because 10 to 20 is already in view.
    VwScrollRectIntoView(&view, 5000, 10, 10, 10, kVwScrollAuto);
    EXPECT_EQ(view.lLeftPos, 5010 - 4000);
    EXPECT_EQ(view.lTopPos, 0);
    // A null view must be accepted: this call passes by returning.
    VwScrollRectIntoView(nullptr, 5000, 10, 10, 10, kVwScrollAuto);
}

}  // namespace

namespace {

// What the case tests' handlers saw: the product commands sent, and the selected text the
// query answers (none: the query answers no text).
std::vector<WORD> s_sent;
// Held without a terminator; AnswerSelection adds one to its own copy.
std::vector<WCHAR16> s_selection;
bool s_fAnswerText = true;

// Whether the wait cursor shows now.
bool CaseWaitCursorShown() { return VwSetMouseCursor(kVwCursorIsSystem, IDC_WAIT) != 0; }
// Whether the wait cursor showed each time a product command ran.
std::vector<bool> s_waitWhileSent;

// Takes the place of the real case commands. It samples the cursor while the command runs, because
// the test itself can look only after CmdConvertCase has returned, when the cursor is already
// back.
int RecordProduct(CQMToken* pToken)
{
    s_sent.push_back(pToken->m_wNumber);
    s_waitWhileSent.push_back(CaseWaitCursorShown());
    return 0;
}

// Answers the selected-text query with one string cell. The null answer leaves pnCount untouched,
// so the count means something only beside a non-null pointer.
TOKENPARAM* AnswerSelection(WORD, TOKENPARAM*, int, int* pnCount)
{
    if (!s_fAnswerText)
        return nullptr;
    std::vector<WCHAR16> wz = s_selection;
    wz.push_back(0);
    TOKENPARAM* p = EngParamArrayAlloc(1);
    p[0].SetString(wz.data(), 0);
    *pnCount = 1;
    return p;
}

// Widens each byte to one 16-bit unit, enough for the plain ASCII text of the rows, and adds no
// terminator.
std::vector<WCHAR16> Wz(const char* psz) { return std::vector<WCHAR16>(psz, psz + std::strlen(psz)); }

class CaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_sent.clear();
        s_selection.clear();
        s_fAnswerText = true;
        g_fRefSeamWordSelectable = TRUE;
        // The bracket starts at depth 0 with no mark, so a depth of 0 after a command means that a
        // selection it opened was closed again.
        g_eng.selBracket = {0, 0, kEngMarkNone, 0, 0};
        EngSeamCallsClear();
    }
    void TearDown() override { g_fRefSeamWordSelectable = TRUE; }
    // Calls the handler directly, so a test sees the handler's own answer; the commands it sends
    // in turn reach the test handlers below.
    static int Run(WORD wNumber)
    {
        CQMToken tok(wNumber);
        return CmdConvertCase(&tok);
    }
    // The calls of the routines these commands use, without the dispatcher's own.
    static std::vector<std::string> SeamNames()
    {
        static const std::vector<std::string> kMine = {"EdtSelectWordForCommand"};
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls()) {
            if (std::find(kMine.begin(), kMine.end(), c.pszName) != kMine.end())
                v.push_back(c.pszName);
        }
        return v;
    }
    // These handlers stand in for the three case commands and the selected-text query, so the
    // selection comes from s_selection and no document text is needed.
    CTokTestHandler m_upper{kCmdCaseUpper, RecordProduct};
    CTokTestHandler m_lower{kCmdCaseLower, RecordProduct};
    CTokTestHandler m_caps{kCmdCaseInitialCaps, RecordProduct};
    CTokTestHandler m_query{kCmdEnvSelectedText, ENVENTRY{AnswerSelection, 0, 0}};
};

TEST_F(CaseTest, ConversionsSendTheirCommandUnderTheWaitCursor)
{
    struct ROW { const char* name; WORD wNumber; WORD wSent; };
    const ROW rows[] = {
        {"initial caps", kCmdConvertCaseInitialCaps, kCmdCaseInitialCaps},
        {"lower case", kCmdConvertCaseLowercase, kCmdCaseLower},
        {"upper case", kCmdConvertCaseUppercase, kCmdCaseUpper},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_sent.clear();
        // SetUp does not empty this list, so it has to be emptied here before its contents are
        // compared.
        s_waitWhileSent.clear();
        EngSeamCallsClear();
        EXPECT_EQ(Run(row.wNumber), 0);
        EXPECT_EQ(s_sent, std::vector<WORD>{row.wSent});
        EXPECT_EQ(s_waitWhileSent, std::vector<bool>{true}) << "the command runs under the wait cursor";
        EXPECT_FALSE(CaseWaitCursorShown()) << "and the cursor comes back after it";
        EXPECT_TRUE(SeamNames().empty());
    }
    EXPECT_EQ(Run(0x8100), -93);
}

TEST_F(CaseTest, ToggleChoosesByTheFirstTwoCasedLetters)
{
    struct ROW { const char* name; const char* pszText; std::vector<WORD> sent; };
    // Lower case is sent only when a cased letter is found and neither of the first two is lower
    // case: "WORD" gives W and O, "A." only A. "12 Word" skips the digits and the space, finds W
    // and o, and goes to upper case. With no cased letter the command still answers 0.
    const ROW rows[] = {
        {"lower becomes upper", "  word", {kCmdCaseUpper}},
        {"upper becomes lower", "WORD", {kCmdCaseLower}},
        {"a capitalised word becomes upper", "12 Word", {kCmdCaseUpper}},
        {"a single upper-case letter becomes lower", "1 A.", {kCmdCaseLower}},
        {"no cased letter sends nothing", "123 !", {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_sent.clear();
        s_selection = Wz(row.pszText);
        EngSeamCallsClear();
        EXPECT_EQ(Run(kCmdCaseToggle), 0);
        EXPECT_EQ(s_sent, row.sent);
        EXPECT_TRUE(SeamNames().empty()) << "a selection is there: no word is selected";
        EXPECT_FALSE(CaseWaitCursorShown());
    }
}

TEST_F(CaseTest, ToggleSelectsTheWordAtTheCursorOnceAndEndsThatSelection)
{
    // The query answers nothing until the word is selected; then "abc".
    static int s_nQueries;
    // The count is static because only a lambda without captures converts to a plain function
    // pointer. It is set here because a static's initialiser does not run again if the test is
    // repeated.
    s_nQueries = 0;
    // Answers the query in this test in place of m_query. The first, null answer makes the toggle
    // select the word; the text of the second answer then decides the case.
    CTokTestHandler query(kCmdEnvSelectedText, ENVENTRY{[](WORD, TOKENPARAM*, int, int* pnCount) -> TOKENPARAM* {
        if (s_nQueries++ == 0)
            return nullptr;
        const WCHAR16 wz[] = {'a', 'b', 'c', 0};
        TOKENPARAM* p = EngParamArrayAlloc(1);
        p[0].SetString(wz, 0);
        *pnCount = 1;
        return p;
    }, 0, 0});
    // The selection layer anchors the word: the movement selection starts.
    static int s_nAnchors;
    s_nAnchors = 0;
    // The hook is global, so the old one is kept and put back straight after the command.
    const auto pfnKeptAnchor = g_engHooks.pfnSelectionAnchor;
    g_engHooks.pfnSelectionAnchor = [] { return ++s_nAnchors, 1; };
    EXPECT_EQ(Run(kCmdCaseToggle), 0);
    g_engHooks.pfnSelectionAnchor = pfnKeptAnchor;
    EXPECT_EQ(s_nQueries, 2);
    EXPECT_EQ(s_sent, std::vector<WORD>{kCmdCaseUpper});
    EXPECT_EQ(SeamNames(), (std::vector<std::string>{"EdtSelectWordForCommand"}));
    EXPECT_EQ(s_nAnchors, 1) << "the selection is started once";
    EXPECT_FALSE(CaseWaitCursorShown());
    EXPECT_EQ(g_eng.selBracket.cDepth, 0) << "the selection it started is ended";
    // Neither SetUp nor TearDown touches these two flags, so they are cleared by hand.
    g_eng.bSelHold = 0;
    g_eng.bSelHold2 = 0;
}

TEST_F(CaseTest, ToggleWithoutAnyTextAnswersNoText)
{
    // Two ways to end without text: first no word can be selected, then a word is selected but the
    // query still answers null. Both give -96, and both must leave the bracket at depth 0.
    s_fAnswerText = false;
    g_fRefSeamWordSelectable = FALSE;
    EXPECT_EQ(Run(kCmdCaseToggle), -96) << "no word at the cursor";
    EXPECT_EQ(g_eng.selBracket.cDepth, 0);

    g_fRefSeamWordSelectable = TRUE;
    EngSeamCallsClear();
    EXPECT_EQ(Run(kCmdCaseToggle), -96) << "a word, but still no text";
    EXPECT_EQ(g_eng.selBracket.cDepth, 0);
    EXPECT_TRUE(s_sent.empty());
    EXPECT_FALSE(CaseWaitCursorShown()) << "the wait cursor went with the failed command";
}

}  // namespace

namespace {

// A client item that notes the object record's flags while its rectangles are set.
class CFlagNotingItem : public COleClientItem {
public:
    // The flags are read during the call because the setting flag is down again once
    // VwUpdateInPlaceRects returns. m_pObj must be set first; it is used without a null check.
    BOOL SetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect) override
    {
        ++m_nCalls;
        m_dwFlagsSeen = m_pObj->dwFlags;
        return COleClientItem::SetItemRects(lpPosRect, lpClipRect);
    }
    OBJINPLACE* m_pObj = nullptr;
    int m_nCalls = 0;
    DWORD m_dwFlagsSeen = 0;
};

TEST(VwUpdateInPlaceRects, SetsTheRectanglesWithTheRecordFlaggedForTheCall)
{
    CFlagNotingItem item;
    // Flag 0x01 is set beforehand, so clearing the whole word instead of the one flag would show.
    OBJINPLACE obj{&item, 0x01, {10, 20, 110, 80}, {0, 0, 300, 200}};
    item.m_pObj = &obj;
    struct ROW { const char* name; OBJINPLACE* pObj; BYTE fLocked; int nCalls; };
    const ROW rows[] = {
        {"an object active in place", &obj, 0, 1},
        {"the view is locked", &obj, 1, 0},
        {"no object active in place", nullptr, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        item.m_nCalls = 0;
        // Emptied so that a matching rectangle can only come from this row's call.
        item.m_rectPos = RECT{};
        g_objSeams.pInPlace = row.pObj;
        g_eng.fStateOneFlag = row.fLocked;
        VwUpdateInPlaceRects(nullptr);
        EXPECT_EQ(item.m_nCalls, row.nCalls);
        EXPECT_EQ(obj.dwFlags, 0x01u) << "the flag is down again, the others kept";
        if (row.nCalls == 0)
            continue;
        EXPECT_EQ(item.m_dwFlagsSeen, 0x01u | kObjInPlaceSettingRects);
        EXPECT_TRUE(EqualRect(&item.m_rectPos, &obj.rcPos));
        EXPECT_TRUE(EqualRect(&item.m_rectClip, &obj.rcClip));
    }
    // The rows changed these globals, so they are reset for the tests that follow.
    g_eng.fStateOneFlag = 0;
    g_objSeams = OBJSEAMS{};
}

TEST(DialogLaunchers, RunTheirDialogAndAnswerOne)
{
    EngSeamCallsClear();
    EXPECT_EQ(DlgLaunchBookmark(), 1);
    EXPECT_EQ(DlgLaunchBookmarkCreate(), 1);
    // A fatal check, since the next lines index the first two entries.
    ASSERT_EQ(EngSeamCalls().size(), 2u);
    EXPECT_STREQ(EngSeamCalls()[0].pszName, "DlgRunBookmarkDlg");
    EXPECT_EQ(EngSeamCalls()[0].lValue, 68);
    EXPECT_STREQ(EngSeamCalls()[1].pszName, "DlgRunBookmarkCreateDlg");
    EngSeamCallsClear();
}

TEST(DlgControlHelpRecord, FixedRecordForControl200ElseTheTemplatesList)
{
    const HWND hDlg = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                      nullptr, nullptr);
    const HWND hOtherDlg = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                           nullptr, nullptr, nullptr);
    // For a child window the menu argument of CreateWindowExA carries the control's id, hence the
    // cast.
    auto control = [](HWND hParent, int nId, DWORD dwVisible) {
        return CreateWindowExA(0, "STATIC", "", WS_CHILD | dwVisible, 0, 0, 10, 10, hParent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), nullptr, nullptr);
    };
    // Control 200 is listed too, with topic 1200, so the rows can tell the fixed record, 4000,
    // from the listed one.
    const DLGHELPENTRY entries[] = {{7, {1107}}, {9, {1109}}, {200, {1200}}};
    g_dlgHelpSeams = DLGHELPSEAMS{hDlg, 312, entries, 3, {4000}};
    struct ROW { const char* name; HWND hControl; DWORD dwTopic; };   // 0: no record
    // The hidden control has the same id and parent as the first row's, so visibility alone makes
    // the difference. Only hDlg is known to the seams: a control of hOtherDlg gets no listed
    // record, but 200 still gets the fixed one.
    const ROW rows[] = {
        {"listed control", control(hDlg, 9, WS_VISIBLE), 1109},
        {"first listed control", control(hDlg, 7, WS_VISIBLE), 1107},
        {"control 200 has the fixed record, whatever the list says", control(hDlg, 200, WS_VISIBLE), 4000},
        {"control 200 of a dialog whose template is not known", control(hOtherDlg, 200, WS_VISIBLE), 4000},
        {"control not listed", control(hDlg, 8, WS_VISIBLE), 0},
        {"listed control of a dialog whose template is not known", control(hOtherDlg, 9, WS_VISIBLE), 0},
        {"hidden control", control(hDlg, 9, 0), 0},
        {"no control", nullptr, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const DLGHELPREC* pRec = DlgControlHelpRecord(row.hControl);
        EXPECT_EQ(pRec != nullptr ? pRec->dwTopic : 0u, row.dwTopic);
    }
    // Reset before the windows go, so the seams keep neither a dead window handle nor a pointer to
    // the local entries. Destroying each dialog also destroys its child controls.
    g_dlgHelpSeams = DLGHELPSEAMS{};
    DestroyWindow(hDlg);
    DestroyWindow(hOtherDlg);
}

}  // namespace
